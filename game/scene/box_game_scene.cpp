#include "game/scene/box_game_scene.h"

#include "engine/scene/scene.h"
#include "game/box/box_puz_game.h"
#include "game/scene/mode_placeholder_scene.h"

namespace lumo {

void BuildBoxPuzGameMode(engine::Scene& scene, engine::Object* boxPuzGameRoot) {
    BuildModePlaceholder(scene, boxPuzGameRoot, "推箱子");
    scene.CreateObject("BoxPuzGame", boxPuzGameRoot)->AddComponent<BoxPuzGame>();
}

}  // namespace lumo
