#include "game/scene/game_scene.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace lumo {

void BuildGameScene(engine::Scene& scene) {
    engine::Object* camera = scene.CreateObject("Main Camera");
    camera->SetLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->orthographicSize = 5;
}

}  // namespace lumo
