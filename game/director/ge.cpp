#include "game/director/ge.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/engine.h"
#include "engine/input/key.h"
#include "engine/prefs/preferences.h"
#include "engine/routine/custom_wait.h"
#include "game/basic/base_window.h"
#include "game/config/loading_step.h"
#include "game/config/player_settings.h"
#include "game/config/read_lines.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/history_ui.h"
#include "game/director/mode_table.h"
#include "game/menu/confirm_ui.h"
#include "game/menu/game_finish_ui.h"
#include "game/menu/menu_ui.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"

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
    // Whatever the loading runs into, the first mode starts: a game stuck on its loading
    // screen is worse than one that lacks some content.
    std::exception_ptr failure;
    try {
        engine::Routine loading = ResUtils::LoadConfigs(GetEngine(), [this](float stored) {
            musicVolume = player_settings::ChannelVolume(GetEngine().Prefs(),
                                                         player_settings::kMusicVolumeKey);
            sfxVolume =
                player_settings::ChannelVolume(GetEngine().Prefs(), player_settings::kSfxVolumeKey);
            SetVolume(stored);
        });
        co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    engine::Log& log = GetEngine().GetLog();
    if (failure) LogLoadingStepFailure(log, "loading", failure);
    // Progress is written as it changes only when it was read: sets that failed to load must
    // never be written over what the player has reached.
    if (ResUtils::unlockRecordsRead) records_.Arm(GetEngine().Prefs());
    RunLoadingStep(log, "settings hand-over", [this] { HandOverSettings(); });
    if (!RunLoadingStep(log, "first mode", [this] { GameStart(); })) {
        RunLoadingStep(log, "menu", [this] { StartMenu(); });
    }
}

void GE::HandOverSettings() {
    for (const ModeRow& mode : ModeTable()) mode.handOverSettings();
}

void GE::GameStart() {
    if (gameState == GameState::Menu) {
        // The menu's "show" animation takes the loading overlay away.
        StartMenu();
        return;
    }
    EnterMode(gameState);
    SetRootActive(loadingCanvas, false);
}

// The menu is not entered this way: it is the start, not a step of the story.
void GE::EnterMode(GameState state) {
    if (state == GameState::GameFinish)
        OnGameFinishStart();
    else if (const ModeRow* mode = FindMode(state))
        StartMode(*mode);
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
    StartMode(*FindMode(GameState::FillGame));
}

void GE::StartBoxPuzGame() {
    StartMode(*FindMode(GameState::BoxPuz));
}

void GE::StartMusicGame() {
    StartMode(*FindMode(GameState::Music));
}

void GE::OnFillGameFinished() {
    FinishMode(*FindMode(GameState::FillGame));
}

void GE::OnBoxPuzGameFinished() {
    FinishMode(*FindMode(GameState::BoxPuz));
}

void GE::OnMusicGameFinished() {
    FinishMode(*FindMode(GameState::Music));
}

void GE::StartMode(const ModeRow& mode) {
    SaveConfig::Unlock(mode.unlockWord);
    gameState = mode.state;
    ClearGameMusic();
    SetRootActive(menuRoot, false);
    StartRoutine(ModeStartRoutine(mode));
}

void GE::FinishMode(const ModeRow& mode) {
    StartRoutine(FinishRoutine(mode));
}

// A mini-game's start: its start dialogue, then its tutorial page, then its root and game.
engine::Routine GE::ModeStartRoutine(const ModeRow& mode) {
    YieldHandle dialogue = PlayDialogue(*mode.startDialogue);
    co_await engine::WaitFor(dialogue);
    YieldHandle page = TutorialUI::I() ? (TutorialUI::I()->*mode.tutorialPage)() : nullptr;
    co_await engine::WaitFor(page);
    SetRootActive(this->*mode.root, true);
    mode.startGame();
}

// The mode's scenery stays up under its end dialogue and goes only when the dialogue is over.
engine::Routine GE::FinishRoutine(const ModeRow& mode) {
    if (BubbleUI* bubbles = BubbleUI::I()) bubbles->ClearBubble();
    YieldHandle dialogue = PlayDialogue(*mode.endDialogue);
    co_await engine::WaitFor(dialogue);
    SetRootActive(this->*mode.root, false);
    EnterMode(mode.next);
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
    if (!data)
        GetEngine().GetLog().Write("dialogue missing, not played: '" + std::string(dialogueName) +
                                   "'");
    if (!data || !player) return nullptr;
    player->StartDialogue(data);
    return player->m_yieldOperationHandle;
}

YieldHandle GE::PlayBubble(std::string_view bubbleName) {
    auto data = ResUtils::LoadBubbleDialogue(bubbleName);
    BubbleUI* player = BubbleUI::I();
    if (!data)
        GetEngine().GetLog().Write("bubble script missing, not played: '" +
                                   std::string(bubbleName) + "'");
    if (!data || !player) return nullptr;
    player->StartBubble(data);
    return player->m_yieldOperationHandle;
}

bool GE::IsMouseDown() {
    engine::Scene* scene = ActiveScene::Get();
    if (!scene) return false;
    engine::Engine& engine = scene->GetEngine();
    // The press first: asking for the widget under the pointer walks every window's widgets,
    // and the fill game asks this every frame.
    return engine.Input().GetMouseButtonDown(0) && !engine.IsPointerOverWidget();
}

bool GE::GamePaused() {
    engine::Scene* scene = ActiveScene::Get();
    return scene && scene->GetEngine().GetTime().timeScale <= 0;
}

// Escape opens the settings before this frame's click is routed, so that click meets them as
// every later one will and never reaches the screen they cover.
void GE::OnKeysDown() {
    if (!GetEngine().Input().GetKeyDown(engine::Key::Escape)) return;
    SettingUI* settings = SettingUI::I();
    if (!settings || settings->IsShown() || EscapeBlocked()) return;
    settings->Show();
    settingsOpenedInFrame_ = GetEngine().GetTime().frameCount;
}

void GE::OnUpdate() {
    const engine::InputState& input = GetEngine().Input();
    // Escape closes them only after the click was routed: a click that came with it was aimed at
    // the window still shown, not at the screen it uncovers.
    const bool openedNow = settingsOpenedInFrame_ == GetEngine().GetTime().frameCount;
    if (input.GetKeyDown(engine::Key::Escape) && !openedNow) {
        if (SettingUI* settings = SettingUI::I();
            settings && settings->IsShown() && !EscapeBlocked())
            settings->Close();
    }
    if (input.GetKeyDown(engine::Key::F12)) {
        CatalogyConfig::imgUnlocked.clear();
        SaveConfig::unlocked.clear();
    }
    const bool written = records_.StoreIfChanged(GetEngine().Prefs(), volume);
    StoreReadLines(GetEngine().Prefs(), written);
}

// Escape opens the settings only where they can be seen and answered: not in the rhythm game
// (the chart and its music must not drift apart), not over the tutorial, the history or a
// question waiting for its answer, and not under the loading overlay, which covers them.
bool GE::EscapeBlocked() const {
    auto shown = [](const auto* window) { return window && window->IsShown(); };
    return gameState == GameState::Music || shown(TutorialUI::I()) || shown(HistoryUI::I()) ||
           shown(ConfirmUI::I()) || (loadingCanvas && loadingCanvas->ActiveInHierarchy());
}

// The volume and both sets, set together; the one write follows (the engine's own write right
// after the quit hooks, or the background handler's).
void GE::StoreRecords() {
    engine::Preferences& prefs = GetEngine().Prefs();
    if (records_.Armed())
        SetProgress(prefs, volume);
    else
        prefs.SetFloat("volume", volume);
}

void GE::OnApplicationQuit() {
    StoreRecords();
}

// A phone may end a backgrounded app without a quit, so everything is written now, in one write
// (a quit leaves it to the engine's write after the quit hooks).
void GE::OnApplicationBackground() {
    StoreRecords();
    GetEngine().Prefs().Save();
}

void GE::SetRootActive(const engine::Ref<engine::Object>& root, bool active) {
    if (root) root->SetActive(active);
}

void GE::Dump(nlohmann::json& entry) const {
    entry["state"] = {{"gameState", std::string(GameStateName(gameState))},
                      {"volume", volume},
                      {"musicVolume", musicVolume},
                      {"sfxVolume", sfxVolume},
                      {"cheatMode", cheatMode},
                      {"mobileInput", mobileInput}};
}

}  // namespace lumo
