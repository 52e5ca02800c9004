#pragma once
// The scene that the game's static accessors search. The game has one scene at a time; the scene
// factory sets it before building.

namespace engine {
class Scene;
}

namespace lumo {

class ActiveScene {
  public:
    static engine::Scene* Get() { return scene_; }
    static void Set(engine::Scene* scene) { scene_ = scene; }

  private:
    static inline engine::Scene* scene_ = nullptr;
};

}  // namespace lumo
