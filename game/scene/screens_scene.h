#pragma once
// The gallery, tutorial and ending windows of the game scene.

namespace engine {
class Scene;
}

namespace lumo {

void BuildCatalogyUI(engine::Scene& scene);
void BuildTutorialUI(engine::Scene& scene);
void BuildGameFinishUI(engine::Scene& scene);

}  // namespace lumo
