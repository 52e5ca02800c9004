/*
 * Assembles the whole scene by calling one builder after another in a fixed order. The mode roots
 * come first because the director, the three modes and the menu are all built on them; the windows
 * follow, and the passes that work on finished objects come near the end. The director is made
 * early but gets its two animators only later, from the menu and from the loading overlay.
 */
#include "game/scene/game_scene.h"

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/basic/active_scene.h"
#include "game/basic/text_scale.h"
#include "game/config/stores_dump.h"
#include "game/dialogue/bubble_ui.h"
#include "game/director/ge.h"
#include "game/fill/fill_game.h"
#include "game/scene/box_game_scene.h"
#include "game/scene/dialogue_windows_scene.h"
#include "game/scene/director_scene.h"
#include "game/scene/fill_game_scene.h"
#include "game/scene/menu_windows_scene.h"
#include "game/scene/music_game_scene.h"
#include "game/scene/screens_scene.h"
#include "game/scene/setting_window_scene.h"
#include "game/scene/touch_targets.h"

namespace lumo {

void BuildGameScene(engine::Scene& scene, const SceneOptions& options) {
    ActiveScene::Set(&scene);
    RegisterStoresDump(scene.GetEngine());
    BuildCamera(scene);
    ModeRoots roots = BuildModeRoots(scene);
    GE* director = BuildDirector(scene, options, roots);
    BuildFillGameMode(scene, roots.fillGame, options.mobileInput);
    BuildBoxPuzGameMode(scene, roots.boxPuzGame, options.mobileInput);
    BuildMusicGameMode(scene, roots.musicGame, options);

    director->menuAnimator = BuildMenuUI(scene, roots.menu, options.mobileInput);
    BuildBubbleUI(scene);
    BuildDialogueUI(scene, options);
    BuildTutorialUI(scene);
    BuildCatalogyUI(scene);
    BuildAboutUI(scene);
    BuildSettingUI(scene, options);
    BuildHistoryUI(scene);
    BuildConfirmUI(scene);
    BuildGameFinishUI(scene);

    // The bubbles keep clear of the character by the fill board.
    if (engine::Object* bubbles = scene.Find("BubbleUI"))
        if (auto* player = bubbles->GetComponent<BubbleUI>())
            if (FillGame* fill = FillGame::I()) player->keepClearOf = fill->kavoObj;

    if (options.mobileInput) GrowTouchTargets(scene);
    // Before any window changes a size: the text scale starts from the sizes the scene gives.
    RecordSceneTextSizes(scene);
    BuildWipe(scene, *director);
    director->menuAnimator2 = BuildLoadingOverlay(scene, *director);
}

std::function<void(engine::Scene&)> GameSceneFactory(SceneOptions options) {
    // The lambda owns its copy of the options, and `mutable` lets it change that copy after the
    // first build. A copy of the function taken before that build would carry its own unchanged
    // options and enter the chosen mode once more.
    return [options](engine::Scene& scene) mutable {
        BuildGameScene(scene, options);
        options.firstMode = GameState::Menu;
    };
}

}  // namespace lumo
