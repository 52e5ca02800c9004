#pragma once
// The three story windows of the game scene: the dialogue player, the bubble column and the
// dialogue history. Each builds its top-level window object (named after its class) with its
// canvas and every widget its window binds.

namespace engine {
class Scene;
}

namespace lumo {

void BuildDialogueUI(engine::Scene& scene);
void BuildBubbleUI(engine::Scene& scene);
void BuildHistoryUI(engine::Scene& scene);

}  // namespace lumo
