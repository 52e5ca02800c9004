#include "game/scene/music_game_scene.h"

#include "engine/scene/scene.h"
#include "game/music/music_game.h"
#include "game/scene/mode_placeholder_scene.h"

namespace lumo {

void BuildMusicGameMode(engine::Scene& scene, engine::Object* musicGameRoot) {
    BuildModePlaceholder(scene, musicGameRoot, "节拍");
    scene.CreateObject("MusicGame", musicGameRoot)->AddComponent<MusicGame>();
}

}  // namespace lumo
