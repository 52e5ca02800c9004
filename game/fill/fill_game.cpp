/*
 * Runs the colour-fill puzzle from the loading of a level to its win or loss. LoadClass parses a
 * level text into classData, derives a fresh LevelState from it, then builds the cells and fills
 * the windows. A click goes from OnUpdate through ClickBoardUnderPointer to OnClickGrid, which
 * puts the move's result in `level` at once; the spread routine then lets the cells catch up and
 * asks OnFillEnd for the verdict. Win and loss are routines that wait on a dialogue before the
 * next load or the report to the director. Two flags hold input back: freezeInput while cells
 * animate, gamePause while a verdict is handled.
 */
#include "game/fill/fill_game.h"

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/routine/custom_wait.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/level_optima.h"
#include "game/config/player_settings.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/timed_bubbles.h"
#include "game/director/ge.h"
#include "game/director/history_keys.h"
#include "game/director/level_debug_keys.h"
#include "game/director/puzzle_best_result.h"
#include "game/fill/fill_game_grid.h"
#include "game/fill/fill_game_ui.h"
#include "game/fill/fill_palette.h"
#include "game/menu/confirm_ui.h"

namespace lumo {

namespace {

// Sounds go through the director; in a scene without one they are dropped and play goes on.
void PlaySfx(const std::string& name) {
    if (GE* ge = GE::I()) ge->PlaySFX(name);
}

constexpr float kBirthSettle = 0.5f;  // after the last cell starts appearing, before play
constexpr engine::Vec3 kPunch{0.1f, 0.1f, 0.1f};
constexpr float kPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 10;
constexpr float kFillPop = 1.2f;  // a recoloured cell starts this large and settles to 1

}  // namespace

void FillGame::Init() {
    classData = FillGameClassData();
    if (FillGameUI* ui = FillGameUI::I()) ui->Show();
}

// classIndex is not reset here, so the game starts at whatever level it holds.
void FillGame::StartGame() {
    Init();
    LoadClass(classIndex);
}

// The index must lie within dataAssets, as it is not checked here. `into` is written to even when
// a problem comes back, so after a failure its contents are not a level to play.
std::optional<std::string> FillGame::LevelProblem(int index, FillGameClassData& into) const {
    std::optional<std::string> problem =
        into.ParseFromData(dataAssets[static_cast<std::size_t>(index)], canvasWidth, canvasHeight);
    // The rules check needs a parsed level, so it runs only when parsing reported nothing. The
    // number of colours is passed along because a level is judged against the palette set in the
    // scene.
    if (!problem) problem = fill::UnplayableReason(into, static_cast<int>(colors.size()));
    return problem;
}

// Passing over unplayable levels wraps as the level keys do, so stepping on from the last good
// level reaches the first one rather than the end of the game.
int FillGame::FindPlayableLevel(int index) {
    const int count = static_cast<int>(dataAssets.size());
    for (int step = 0; step < count; ++step) {
        // With 5 levels and a start at 3, the order tried is 3, 4, 0, 1, 2, so one round visits
        // each level once and the loop ends even when none can be played.
        const int k = fill::WrapLevelIndex(index + step, count);
        // Parsing goes straight into classData, so on success the level found is already in place
        // for LoadClass.
        std::optional<std::string> problem = LevelProblem(k, classData);
        if (!problem) return k;
        // The file is named too: a content author looks for the file, not its number.
        const std::string file = static_cast<std::size_t>(k) < dataFiles.size()
                                     ? " (" + dataFiles[static_cast<std::size_t>(k)] + ")"
                                     : "";
        GetEngine().GetLog().Write("fill level " + std::to_string(k + 1) + " of " +
                                   std::to_string(count) + " skipped: " + *problem + file);
    }
    return -1;
}

bool FillGame::PlayableLevelAfter(int index) const {
    // A scratch copy takes the parsing, because classData still belongs to the level in play.
    // Unlike FindPlayableLevel, this search stops at the last level instead of wrapping.
    FillGameClassData scratch;
    for (int k = index + 1; k < static_cast<int>(dataAssets.size()); ++k)
        if (!LevelProblem(k, scratch)) return true;
    return false;
}

void FillGame::FinishFillGame() {
    if (GE* ge = GE::I()) ge->OnFillGameFinished();
}

// The steps below depend on their order: classData must be parsed before StartState reads it,
// `level` must be set before CreateGrid colours the cells from it, and the cells must exist before
// the appearing can animate them.
void FillGame::LoadClass(int index) {
    gamePause = false;
    bubbleIndex = 0;
    bubbleTimer = bubbleDelay;
    spreadRoutine_.Stop();  // its cells are about to go

    const int count = static_cast<int>(dataAssets.size());
    if (count == 0) {
        GetEngine().GetLog().Write("fill game has no levels");
        ClearGrid();
        FinishFillGame();
        return;
    }
    // Stored wrapped, before the search, so that the comparison below can tell whether a level was
    // passed over.
    classIndex = fill::WrapLevelIndex(index, count);
    const int playable = FindPlayableLevel(classIndex);
    if (playable < 0) {
        ClearGrid();
        FinishFillGame();
        return;
    }
    // A passed-over level moves the load on to a new level, which plays its own start dialogue.
    const int dialogueIndex = playable == classIndex ? index : playable;
    classIndex = playable;

    level = fill::StartState(classData, canvasWidth, canvasHeight, loseCount);
    // Taken after StartState, so extra steps from accepted retries are included: a start of 11
    // steps with 5 left counts as 6 taken.
    stepsAtStart_ = level.remainStep;
    history = {};
    hintsUsed = 0;
    ClearHint();
    ClearGrid();
    CreateGrid();
    DoGridBirthTween();

    if (FillGameUI* ui = FillGameUI::I()) {
        ui->CreateColorItemFromStage(classData);
        ui->SetRemainStep(level.remainStep);
        ui->SetFinalColor(classData.finalColorIndex);
        ui->HideBest();
        ui->SetHintsUsed(hintsUsed);
    }
    // A retry passes the same index again and so skips the start dialogue. If level 2 was passed
    // over for level 3, the value kept is 3, and a retry of level 3 stays quiet too.
    if (dialogueIndex != prevIndex) {
        prevIndex = dialogueIndex;
        if (DialogueUI* dialogue = DialogueUI::I())
            dialogue->StartDialogue(ResUtils::LoadDialogue(classData.startDialogueName));
    }
    if (GE* ge = GE::I()) ge->PlayGameMusic(classData.bgmName, true);
    if (engine::Object* kavo = kavoObj.Get()) {
        if (classData.kavoObjName == "kavo") {
            kavo->SetActive(true);
            if (!player_settings::ReduceMotion(GetEngine()))
                engine::TweenPunchScale(*kavo, kPunch, kPunchSeconds, kPunchVibrato,
                                        kPunchElasticity);
        } else {
            // Any other name in the level data, an empty one included, hides the character.
            kavo->SetActive(false);
        }
    }
}

// Reads `level.board` without a bounds check, so the board must hold canvasWidth times
// canvasHeight entries. Without a root or a template no cells are made and gridList stays empty.
void FillGame::CreateGrid() {
    engine::Object* root = gridRoot.Get();
    engine::Object* cellTemplate = gridTemplate.Get();
    if (!root || !cellTemplate) return;
    engine::Scene& scene = GetObject().GetScene();
    for (int i = 0; i < canvasHeight; ++i) {
        for (int j = 0; j < canvasWidth; ++j) {
            const int index = j + i * canvasWidth;
            engine::Object* cell = scene.Instantiate(*cellTemplate, root);
            cell->SetName("cell_" + std::to_string(index));
            // Centres the board on the root with cells one unit apart, the first row on top. With
            // a width of 4 the columns stand at -1.5, -0.5, 0.5 and 1.5.
            cell->SetLocalPosition(
                {-canvasWidth * 0.5f + j + 0.5f, canvasHeight * 0.5f - i - 0.5f, 0});
            // The template is kept inactive, so the copy has to be switched on.
            cell->SetActive(true);
            FillGameGrid* grid = cell->GetComponent<FillGameGrid>();
            if (grid) grid->Init(index, level.board[static_cast<std::size_t>(index)]);
            // A cell without the component still takes an empty slot; otherwise later cells would
            // no longer sit at their own index. This is why the loops over gridList test each
            // entry.
            gridList.emplace_back(grid);
        }
    }
    shownBoard_ = level.board;
}

// Cells are destroyed through their references, and one that is already gone is skipped. The shown
// colours go as well, so BoardColors reports an empty board.
void FillGame::ClearGrid() {
    engine::Scene& scene = GetObject().GetScene();
    for (auto& grid : gridList)
        if (grid) scene.Destroy(&grid->GetObject());
    gridList.clear();
    shownBoard_.clear();
}

void FillGame::DoGridBirthTween() {
    // An appearing left over from the previous board would otherwise clear freezeInput in the
    // middle of the new one.
    birthRoutine_.Stop();
    // The cells spring up one by one with an overshoot; with less motion they all stand at once.
    if (player_settings::ReduceMotion(GetEngine())) {
        FinishAppearing();
        return;
    }
    birthRoutine_ = StartRoutine(BirthRoutine());
}

engine::Routine FillGame::BirthRoutine() {
    freezeInput = true;
    appearing_ = true;
    for (std::size_t k = 0; k < gridList.size(); ++k) {
        if (!gridList[k]) continue;
        engine::Object& cell = gridList[k]->GetObject();
        engine::KillTweens(cell);
        // Every cell is shrunk before the first wait, so those whose turn comes late stay unseen
        // until their delay has passed.
        cell.SetLocalScale({0, 0, 0});
        engine::TweenScale(cell, {1, 1, 1}, tweenTime)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(tweenDelay * static_cast<double>(k));
    }
    // With the default times and 10 cells, the last one starts at 0.603 s and is full size at
    // 1.103 s, while the wait ends at 1.17 s. A longer tweenTime needs a longer settle, or clicks
    // are taken while cells still grow.
    co_await engine::WaitSeconds(tweenDelay * static_cast<double>(gridList.size()) + kBirthSettle);
    freezeInput = false;
    appearing_ = false;
}

// A player who has seen the board appear before may cut it short: every cell stands at once
// and the board takes clicks from the next one on.
void FillGame::FinishAppearing() {
    // The routine is stopped before its end, so the two flags it would have cleared are cleared
    // below.
    birthRoutine_.Stop();
    for (auto& grid : gridList) {
        if (!grid) continue;
        engine::Object& cell = grid->GetObject();
        engine::KillTweens(cell);
        cell.SetLocalScale({1, 1, 1});
    }
    freezeInput = false;
    appearing_ = false;
}

// A click on the game or a key, while nothing covers the board and the game is not paused.
// Escape opens the settings; and the frame after a dialogue closes, its own click or key is
// not taken for one meant for the board.
bool FillGame::AppearingCutShort() {
    engine::Engine& engine = GetEngine();
    DialogueUI* dialogue = DialogueUI::I();
    const bool covered = (dialogue && dialogue->IsShown()) || engine.GetTime().timeScale <= 0;
    const bool wasCovered = coveredLastFrame_;
    // Updated before any return, so the memory of the last frame stays right even when nothing is
    // appearing.
    coveredLastFrame_ = covered;
    if (!appearing_ || covered || wasCovered) return false;
    const engine::InputState& input = engine.Input();
    const bool key = input.AnyKeyDown() && !input.GetKeyDown(engine::Key::Escape);
    return key || GE::IsMouseDown();
}

void FillGame::DoGridColorTween(FillGameGrid& grid, int colorIndex, float duration) {
    if (engine::SpriteRenderer* face = grid.vaildSprite.Get())
        engine::TweenColor(*face, GetColor(colorIndex), duration);
    // The symbol changes at once, while the colour behind it is still turning.
    grid.ShowSymbol(colorIndex);
    if (player_settings::ReduceMotion(GetEngine())) return;  // the colour turns without a pop
    engine::Object& cell = grid.GetObject();
    cell.SetLocalScale({kFillPop, kFillPop, kFillPop});
    engine::TweenScale(cell, {1, 1, 1}, duration).SetEase(engine::Ease::OutBack);
}

engine::Color FillGame::GetColor(int index) const {
    return fill::PaletteColor(colors, index);
}

engine::TexturePtr FillGame::GetSymbol(int index) const {
    // The symbol list may be shorter than the colours; an index outside it simply has no symbol.
    if (index < 0 || index >= static_cast<int>(symbols.size())) return nullptr;
    return symbols[static_cast<std::size_t>(index)];
}

bool FillGame::SymbolsShown() const {
    return player_settings::Switch(GetEngine().Prefs(), player_settings::kColorSymbolsKey);
}

std::string FillGame::ColourCaption(int index, bool picked) const {
    const auto nameIn = [index](const std::vector<std::string>& names) -> std::string {
        if (index < 0 || index >= static_cast<int>(names.size())) return {};
        return names[static_cast<std::size_t>(index)];
    };
    std::string caption = nameIn(colourNames);
    const std::string symbol = SymbolsShown() ? nameIn(symbolNames) : std::string();
    // Without a name the caption stays empty even if a symbol or the picked mark applies, so it
    // never begins with a comma.
    if (caption.empty()) return caption;
    if (!symbol.empty()) caption += "，" + symbol;
    // The picked swatch looks brighter and ringed; a listener hears it instead.
    if (picked) caption += "，已选中";
    return caption;
}

void FillGame::RefreshSymbols() {
    // Uses the colour each cell wears now rather than `level.board`, which is ahead of the cells
    // during a spread.
    for (const engine::Ref<FillGameGrid>& grid : gridList)
        if (FillGameGrid* cell = grid.Get()) cell->ShowSymbol(cell->typeIndex);
    if (FillGameUI* ui = FillGameUI::I()) ui->RefreshSymbols();
}

// Entries can be null where a cell is gone or has no component, so a caller must test each one.
std::vector<FillGameGrid*> FillGame::GetNeiborGrid(const FillGameGrid& grid) const {
    std::vector<FillGameGrid*> out;
    for (int n : fill::NeighbourCells(grid.index, canvasWidth, canvasHeight))
        if (static_cast<std::size_t>(n) < gridList.size())
            out.push_back(gridList[static_cast<std::size_t>(n)].Get());
    return out;
}

void FillGame::OnClickGrid(FillGameGrid& grid) {
    PlaySfx(FillGameConfig::click_board_sfx_name);
    fill::MoveResult move =
        fill::ApplyMove(level, {grid.index, selectedColorIndex}, spreadScratch_);
    // An unspent move leaves the level, the history and the shown hint alone; only the click sound
    // is heard.
    if (!move.spent) return;
    ClearHint();
    // The state before the move has to be recorded here, as the next line overwrites it.
    fill::RecordMove(history, level);
    level = std::move(move.after);
    spreadRoutine_ = StartRoutine(SpreadColorRoutine(std::move(move.waves), selectedColorIndex));
    if (FillGameUI* ui = FillGameUI::I()) ui->SetRemainStep(level.remainStep);
}

// Both parameters are taken by value because the routine outlives the call that starts it; a
// reference to the waves would dangle after the first wait.
engine::Routine FillGame::SpreadColorRoutine(std::vector<std::vector<int>> waves, int color) {
    if (player_settings::InstantMoves(GetEngine().Prefs())) {
        ShowSpreadAtOnce(waves, color);
        OnFillEnd();
        co_return;
    }
    freezeInput = true;
    double currentDuration = fill::kFirstWaveSeconds;
    // Each wave is due when the one before has had its full time on the game clock, so the
    // spread keeps its pace instead of losing up to a frame at every wave.
    engine::Seconds due = GetEngine().GetTime().Now(engine::TimeClock::Game);
    for (const std::vector<int>& wave : waves) {
        for (int index : wave) {
            const auto at = static_cast<std::size_t>(index);
            // Written before the cell is looked up, so the reported board is right even where no
            // cell component stands.
            if (at < shownBoard_.size()) shownBoard_[at] = color;
            FillGameGrid* grid = at < gridList.size() ? gridList[at].Get() : nullptr;
            if (!grid) continue;
            grid->typeIndex = color;
            DoGridColorTween(*grid, color, static_cast<float>(currentDuration));
        }
        PlaySfx(FillGameConfig::spread_sfx_name);
        due += currentDuration;
        co_await engine::WaitUntilTime(engine::TimeClock::Game, due);
        currentDuration = fill::NextWaveSeconds(currentDuration);
    }
    // Must come before the verdict: a loss can lead to Retry, which refuses to run while input is
    // frozen.
    freezeInput = false;
    OnFillEnd();
}

// Puts the final colours on without tweens, with one spread sound for the whole move instead of
// one per wave.
void FillGame::ShowSpreadAtOnce(const std::vector<std::vector<int>>& waves, int color) {
    for (const std::vector<int>& wave : waves)
        for (int index : wave) {
            const auto at = static_cast<std::size_t>(index);
            if (at < shownBoard_.size()) shownBoard_[at] = color;
            FillGameGrid* grid = at < gridList.size() ? gridList[at].Get() : nullptr;
            if (!grid) continue;
            engine::KillTweens(grid->GetObject());
            grid->GetObject().SetLocalScale({1, 1, 1});
            grid->Init(static_cast<int>(at), color);
        }
    PlaySfx(FillGameConfig::spread_sfx_name);
}

void FillGame::OnFillEnd() {
    // Judges `level`, which has held the final board since the click, not the colours on the
    // cells.
    switch (fill::Judge(level)) {
        case fill::FillOutcome::Win:
            DoWin();
            break;
        case fill::FillOutcome::Lose:
            DoLose();
            break;
        case fill::FillOutcome::Continue:
            break;
    }
}

void FillGame::DoWin() {
    PlaySfx(FillGameConfig::win_sfx_name);
    StartRoutine(WinRoutine());
}

std::string FillGame::LevelFile() const {
    return LevelFileAt(dataFiles, classIndex);
}

// Only a board really won counts: the cheat key's win would store a best of no steps.
void FillGame::RecordBest() {
    if (fill::Judge(level) != fill::FillOutcome::Win) return;
    // Has to run before the next load, which replaces the level, its file and the step count. No
    // caption comes back for a level without a file, and then nothing is shown.
    const std::optional<std::string> caption =
        RecordBestResult(GetEngine().Prefs(), LevelFile(), StepsTaken(), FillBoardKey(classData));
    if (FillGameUI* ui = FillGameUI::I(); ui && caption) ui->ShowBest(*caption);
}

engine::Routine FillGame::WinRoutine() {
    // Extra steps belong to the level they were granted on, so they are dropped before the next
    // one loads.
    loseCount = 0;
    gamePause = true;
    ClearHint();
    RecordBest();
    GE* ge = GE::I();
    YieldHandle dialogue = ge ? ge->PlayDialogue(classData.winDialogueName) : nullptr;
    co_await engine::WaitFor(dialogue);
    // Cleared here because the story may end without another LoadClass, which would otherwise do
    // it.
    gamePause = false;
    TryNextLevel();
}

// The story moves on only forwards: after the last playable level the fill game is over, even
// when unplayable levels follow it.
void FillGame::TryNextLevel() {
    // The next index itself may be unplayable; LoadClass then moves on to the playable level this
    // test has found.
    if (PlayableLevelAfter(classIndex))
        LoadClass(classIndex + 1);
    else
        FinishFillGame();
}

void FillGame::DoLose() {
    PlaySfx(FillGameConfig::lose_sfx_name);
    StartRoutine(LoseRoutine());
}

engine::Routine FillGame::LoseRoutine() {
    gamePause = true;
    GE* ge = GE::I();
    YieldHandle dialogue = ge ? ge->PlayDialogue(classData.loseDialogueName) : nullptr;
    co_await engine::WaitFor(dialogue);
    // The answer may come long after this routine has ended, so the callbacks hold a reference
    // they can test instead of a bare `this`.
    engine::Ref<FillGame> self = this;
    auto accept = [self] {
        if (!self) return;
        self->gamePause = false;
        // Raised before Retry, because the load reads it: a second accepted offer in a row starts
        // the level with two extra steps. Declining sets it back to 0 and also restarts the level.
        ++self->loseCount;
        self->Retry();
    };
    auto decline = [self] {
        if (!self) return;
        self->loseCount = 0;
        self->gamePause = false;
        self->Retry();
    };
    if (ConfirmUI* confirm = ConfirmUI::I()) {
        confirm->Show(kRetryQuestion, accept, decline);
    } else {
        // Without the question window the level would stay paused for good; take the offer.
        GetEngine().GetLog().Write("fill game: no confirmation window, retrying with a step more");
        accept();
    }
}

void FillGame::Retry() {
    if (freezeInput) return;
    if (BubbleUI* bubbles = BubbleUI::I()) bubbles->ClearBubble();
    LoadClass(classIndex);
}

void FillGame::Restart() {
    // Tested here although Retry tests it too: if Retry were the one to refuse, the history would
    // already have been moved out and lost.
    if (freezeInput) return;
    fill::LevelState before = level;
    // The load empties the history and the hint count, so both are set aside and put back
    // afterwards.
    fill::FillHistory kept = std::move(history);
    const int index = classIndex;
    const int hints = hintsUsed;
    Retry();
    // The restart stays undoable only when it reloaded the same level (a level can no longer
    // be passed over once it has been played).
    if (classIndex != index) return;
    history = std::move(kept);
    hintsUsed = hints;
    ShowHintsUsed();
    // Restarting an untouched level changes nothing, so it adds no undo step that would seem to do
    // nothing.
    if (!(before == level)) fill::RecordMove(history, std::move(before));
}

void FillGame::ShowLevel() {
    for (std::size_t k = 0; k < gridList.size() && k < level.board.size(); ++k) {
        FillGameGrid* grid = gridList[k].Get();
        if (!grid) continue;
        // A tween still running would go on changing the cell after its state has been set.
        engine::KillTweens(grid->GetObject());
        grid->GetObject().SetLocalScale({1, 1, 1});
        grid->Init(static_cast<int>(k), level.board[k]);
    }
    shownBoard_ = level.board;
    if (FillGameUI* ui = FillGameUI::I()) ui->SetRemainStep(level.remainStep);
}

void FillGame::Undo() {
    if (HistoryLocked()) return;
    // The current level is handed over as well, so that redo can return to it. The state that
    // comes back carries its own step count, which is how an undone fill returns its step.
    std::optional<fill::LevelState> back = fill::UndoMove(history, level);
    if (!back) return;
    level = std::move(*back);
    ClearHint();
    ShowLevel();
}

void FillGame::Redo() {
    if (HistoryLocked()) return;
    std::optional<fill::LevelState> again = fill::RedoMove(history, level);
    if (!again) return;
    level = std::move(*again);
    // No verdict here: a state kept for redo was one in which play went on.
    ClearHint();
    ShowLevel();
}

void FillGame::Hint() {
    if (HistoryLocked() || gridList.empty()) return;
    FillGameUI* ui = FillGameUI::I();
    // Taken from the level's starting grid rather than the board in play, so a colour already
    // filled away still counts as one to pick.
    const std::vector<int> palette = fill::PaletteFromGrid(classData.gridData);
    shownHint_ = fill::NextFillHint(level, palette, hintBound);
    const bool found = shownHint_->status == HintStatus::Found;
    // Only a hint that shows a move counts; a search that found none leaves the number as it was.
    if (found) ++hintsUsed;
    ShowHintsUsed();
    engine::Object* marker = hintMarker.Get();
    // A negative cell turns into a huge number here and fails the size test below, so no marker is
    // placed.
    const auto cell = static_cast<std::size_t>(shownHint_->move.cell);
    if (marker && found && cell < gridList.size() && gridList[cell]) {
        marker->SetLocalPosition(gridList[cell]->GetObject().LocalPosition());
        marker->SetActive(true);
    }
    // Passed on even when no move was found, so the window can tell the player why.
    if (ui) ui->ShowHint(*shownHint_);
}

void FillGame::ClearHint() {
    shownHint_.reset();
    if (engine::Object* marker = hintMarker.Get()) marker->SetActive(false);
    if (FillGameUI* ui = FillGameUI::I()) ui->HideHint();
}

void FillGame::ShowHintsUsed() {
    if (FillGameUI* ui = FillGameUI::I()) ui->SetHintsUsed(hintsUsed);
}

bool FillGame::HandleDebugKeys() {
    // Next and previous may step outside the list; LoadClass wraps them. Win and lose start the
    // same routines as a real verdict without touching the board.
    return HandleLevelDebugKeys({.next = [this] { LoadClass(classIndex + 1); },
                                 .previous = [this] { LoadClass(classIndex - 1); },
                                 .win = [this] { DoWin(); },
                                 .lose = [this] { DoLose(); }});
}

// The countdown and the bubble's place live in bubbleTimer and bubbleIndex, which LoadClass
// resets, so a retry begins the bubbles anew after bubbleDelay.
void FillGame::StepBubbles() {
    StepTimedBubbles(bubbleTimer, bubbleIndex,
                     static_cast<int>(classData.bubbleDialogueNames.size()), bubbleInterval,
                     GetEngine().GetTime().deltaTime,
                     [this](int index) { return classData.GetBubbleDialogueName(index); });
}

// Goes from the pointer to a world point to the collider there; a hit on something that is not a
// cell is ignored.
void FillGame::ClickBoardUnderPointer() {
    engine::Engine& engine = GetEngine();
    engine::Camera* camera = engine.MainCamera();
    if (!camera) return;
    engine::Vec3 world = camera->ScreenToWorld(engine.Input().PointerPosition());
    engine::BoxCollider2D* hit = engine::OverlapPoint(GetObject().GetScene(), world.xy());
    if (!hit) return;
    if (FillGameGrid* grid = hit->GetObject().GetComponent<FillGameGrid>()) OnClickGrid(*grid);
}

void FillGame::OnUpdate() {
    const bool debugKey = HandleDebugKeys();
    if (gamePause) return;
    StepBubbles();
    // AppearingCutShort stands first so that it runs, and notes whether the board is covered, even
    // when a level key was pressed. That key must not also cut short the appearing of the level it
    // has just loaded.
    if (AppearingCutShort() && !debugKey) {
        FinishAppearing();
        return;  // the click that cut the appearing short is spent on it
    }
    // The settings window stops the clock over the board: no fill, undo or redo until it runs.
    if (freezeInput || GE::GamePaused()) return;
    HandleHistoryKeys(
        GetEngine().Input(), [this] { Undo(); }, [this] { Redo(); });
    if (freezeInput || gamePause || !GE::IsMouseDown()) return;
    ClickBoardUnderPointer();
}

void FillGame::Dump(nlohmann::json& entry) const {
    // During a spread remainStep already counts the move, while the board still lists the colours
    // the waves have reached so far.
    entry["state"] = {{"classIndex", classIndex},
                      {"remainStep", level.remainStep},
                      {"selectedColorIndex", selectedColorIndex},
                      {"loseCount", loseCount},
                      {"freezeInput", freezeInput},
                      {"gamePause", gamePause},
                      {"bubbleIndex", bubbleIndex},
                      {"undoDepth", history.undo.size()},
                      {"redoDepth", history.redo.size()},
                      {"hintsUsed", hintsUsed},
                      {"board", BoardColors()}};
}

}  // namespace lumo
