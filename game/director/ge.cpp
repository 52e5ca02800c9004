#include "game/director/ge.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/input/key.h"
#include "engine/prefs/preferences.h"
#include "engine/routine/custom_wait.h"
#include "game/basic/base_window.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/history_ui.h"
#include "game/fill/fill_game.h"
#include "game/menu/game_finish_ui.h"
#include "game/menu/menu_ui.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"
#include "game/minigames/box_puz_game.h"
#include "game/minigames/music_game.h"

namespace lumo {

namespace {

constexpr std::string_view kShowState = "show";

void PlayShow(const engine::Ref<engine::Animator>& animator) {
    if (animator) animator->Play(kShowState);
}

}  // namespace

void GE::OnCreate() {
    SetRootActive(loadingCanvas, true);
    InitWindows();
    GetEngine().GetTime().targetFrameRate = 60;
    StartRoutine(InitRoutine());
}

// Every window starts bound and hidden, whatever state the scene left it in.
void GE::InitWindows() {
    for (BaseWindow* window : GetObject().GetScene().FindObjectsOfType<BaseWindow>(true)) {
        window->Init();
        window->GetObject().SetActive(false);
    }
}

void GE::Init() {
    StartRoutine(InitRoutine());
}

engine::Routine GE::InitRoutine() {
    engine::Routine loading =
        ResUtils::LoadConfigs(GetEngine(), [this](float stored) { SetVolume(stored); });
    co_await std::move(loading);
    HandOverSettings();
    GameStart();
}

void GE::HandOverSettings() {
    if (FillGame* fill = FillGame::I()) {
        fill->bubbleDelay = FillGameConfig::bubble_delay;
        fill->bubbleInterval = FillGameConfig::bubble_itval;
        fill->dataAssets = FillGameConfig::classes_text;
    }
    if (BoxPuzGame* box = BoxPuzGame::I()) {
        box->bubbleDelay = BoxPuzGameConfig::bubble_delay;
        box->bubbleInterval = BoxPuzGameConfig::bubble_itval;
        box->dataAssets = BoxPuzGameConfig::classes_text;
    }
    if (MusicGame* music = MusicGame::I()) {
        music->dialogueName = MusicGameConfig::dialogue_name;
        music->dialogueMusic = MusicGameConfig::dialogue_music;
        music->class1Text = MusicGameConfig::class_1_text;
        music->class2Text = MusicGameConfig::class_2_text;
        music->music1 = MusicGameConfig::class_1_music;
        music->music2 = MusicGameConfig::class_2_music;
    }
}

void GE::GameStart() {
    switch (gameState) {
        case GameState::Menu:
            // The menu's "show" animation takes the loading overlay away.
            StartMenu();
            return;
        case GameState::FillGame:
            StartFillGame();
            break;
        case GameState::BoxPuz:
            StartBoxPuzGame();
            break;
        case GameState::Music:
            StartMusicGame();
            break;
        case GameState::GameFinish:
            OnGameFinishStart();
            break;
        default:
            break;
    }
    SetRootActive(loadingCanvas, false);
}

void GE::StartScene(GameState state) {
    gameState = state;
    GameStart();
    SetRootActive(menuRoot, false);
}

void GE::StartMenu() {
    gameState = GameState::Menu;
    SetRootActive(menuRoot, true);
    if (MenuUI* menu = MenuUI::I()) menu->Show();
    PlayGameMusic(GameSettingConfig::menu_bgm_name, true);
    PlayShow(menuAnimator);
    PlayShow(menuAnimator2);
}

void GE::StartFillGame() {
    SaveConfig::Unlock("fill_game");
    gameState = GameState::FillGame;
    ClearGameMusic();
    SetRootActive(menuRoot, false);  // only the fill game leaves the menu itself
    StartRoutine(ModeStartRoutine(FillGameConfig::start_dialogue_name, &TutorialUI::ShowFillGame,
                                  fillGameRoot, [] {
                                      if (FillGame* fill = FillGame::I()) fill->StartGame();
                                  }));
}

engine::Routine GE::ModeStartRoutine(std::string startDialogue,
                                     YieldHandle (TutorialUI::*tutorial)(),
                                     engine::Ref<engine::Object> root, void (*startGame)()) {
    YieldHandle dialogue = PlayDialogue(startDialogue);
    co_await engine::WaitFor(dialogue);
    YieldHandle page = TutorialUI::I() ? (TutorialUI::I()->*tutorial)() : nullptr;
    co_await engine::WaitFor(page);
    SetRootActive(root, true);
    startGame();
}

void GE::StartBoxPuzGame() {
    SaveConfig::Unlock("box_puz");
    gameState = GameState::BoxPuz;
    ClearGameMusic();
    StartRoutine(ModeStartRoutine(BoxPuzGameConfig::start_dialogue_name, &TutorialUI::ShowBoxGame,
                                  boxPuzGameRoot, [] {
                                      if (BoxPuzGame* box = BoxPuzGame::I()) box->StartGame();
                                  }));
}

void GE::StartMusicGame() {
    SaveConfig::Unlock("music_game");
    gameState = GameState::Music;
    ClearGameMusic();
    StartRoutine(ModeStartRoutine(MusicGameConfig::start_dialogue_name, &TutorialUI::ShowMusicGame,
                                  musicGameRoot, [] {
                                      if (MusicGame* music = MusicGame::I()) music->StartGame();
                                  }));
}

void GE::OnFillGameFinished() {
    StartRoutine(FinishRoutine(FillGameConfig::end_dialogue_name, fillGameRoot, GameState::BoxPuz));
}

void GE::OnBoxPuzGameFinished() {
    StartRoutine(
        FinishRoutine(BoxPuzGameConfig::end_dialogue_name, boxPuzGameRoot, GameState::Music));
}

void GE::OnMusicGameFinished() {
    StartRoutine(
        FinishRoutine(MusicGameConfig::end_dialogue_name, musicGameRoot, GameState::GameFinish));
}

// The mode's scenery stays up under its end dialogue and goes only when the dialogue is over.
engine::Routine GE::FinishRoutine(std::string endDialogue, engine::Ref<engine::Object> root,
                                  GameState next) {
    if (BubbleUI* bubbles = BubbleUI::I()) bubbles->ClearBubble();
    YieldHandle dialogue = PlayDialogue(endDialogue);
    co_await engine::WaitFor(dialogue);
    SetRootActive(root, false);
    switch (next) {
        case GameState::BoxPuz:
            StartBoxPuzGame();
            break;
        case GameState::Music:
            StartMusicGame();
            break;
        case GameState::GameFinish:
            OnGameFinishStart();
            break;
        default:
            break;
    }
}

void GE::OnGameFinishStart() {
    SaveConfig::Unlock("thanks");
    gameState = GameState::GameFinish;
    SetRootActive(gameFinishRoot, true);
    if (GameFinishUI* ending = GameFinishUI::I()) ending->Show();
    PlayGameMusic(GameSettingConfig::game_end_bgm_name, true);
}

YieldHandle GE::PlayDialogue(std::string_view dialogueName) {
    auto data = ResUtils::LoadDialogue(dialogueName);
    DialogueUI* player = DialogueUI::I();
    if (!data || !player) return nullptr;
    player->StartDialogue(data);
    return player->m_yieldOperationHandle;
}

YieldHandle GE::PlayBubble(std::string_view bubbleName) {
    auto data = ResUtils::LoadBubbleDialogue(bubbleName);
    BubbleUI* player = BubbleUI::I();
    if (!data || !player) return nullptr;
    player->StartBubble(data);
    return player->m_yieldOperationHandle;
}

bool GE::IsMouseDown() {
    engine::Scene* scene = ActiveScene::Get();
    if (!scene) return false;
    engine::Engine& engine = scene->GetEngine();
    if (engine.IsPointerOverWidget()) return false;
    return engine.Input().GetMouseButtonDown(0);
}

void GE::OnUpdate() {
    const engine::InputState& input = GetEngine().Input();
    if (input.GetKeyDown(engine::Key::Escape)) {
        TutorialUI* tutorial = TutorialUI::I();
        HistoryUI* history = HistoryUI::I();
        // No pause in the rhythm game: the chart and its music must not drift apart.
        bool blocked = (tutorial && tutorial->IsShown()) || (history && history->IsShown()) ||
                       gameState == GameState::Music;
        if (SettingUI* settings = SettingUI::I(); settings && !blocked) {
            if (settings->IsShown())
                settings->Close();
            else
                settings->Show();
        }
    }
    if (input.GetKeyDown(engine::Key::F12)) {
        CatalogyConfig::imgUnlocked.clear();
        SaveConfig::unlocked.clear();
    }
}

void GE::StoreRecords() {
    engine::Preferences& prefs = GetEngine().Prefs();
    prefs.SetFloat("volume", volume);
    CatalogyConfig::SaveUnlocked(prefs);
    SaveConfig::Save(prefs);
}

void GE::OnApplicationQuit() {
    StoreRecords();
}

// A phone may end a backgrounded app without a quit, so the records are written now, the
// chapter set included (a quit leaves that write to the engine's last save).
void GE::OnApplicationBackground() {
    StoreRecords();
    GetEngine().Prefs().Save();
}

void GE::SetRootActive(const engine::Ref<engine::Object>& root, bool active) {
    if (root) root->SetActive(active);
}

void GE::RemapRefs(const engine::RefRemap& remap) {
    remap(musicSource);
    remap(galMusicSource);
    remap(sfxTemplate);
    remap(menuRoot);
    remap(fillGameRoot);
    remap(boxPuzGameRoot);
    remap(musicGameRoot);
    remap(gameFinishRoot);
    remap(menuAnimator);
    remap(menuAnimator2);
    remap(loadingCanvas);
    remap(m_rectFade);
}

void GE::Dump(nlohmann::json& entry) const {
    entry["state"] = {{"gameState", std::string(GameStateName(gameState))},
                      {"volume", volume},
                      {"cheatMode", cheatMode},
                      {"mobileInput", mobileInput}};
}

}  // namespace lumo
