#pragma once
// The colour-fill puzzle: loads a level, lets the player flood a region with the picked colour,
// step by step, and plays the level's dialogues for a win or a loss. The director starts it and
// hears back after the last level. The level in play is a value (fill::LevelState) that moves
// change through a pure function (fill_level_state.h); this component shows that value on a
// board of cells, animates each move's spread and talks to the windows and the director.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/media/texture_cache.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"
#include "game/basic/scene_singleton.h"
#include "game/fill/fill_game_class_data.h"
#include "game/fill/fill_hint.h"
#include "game/fill/fill_history.h"
#include "game/fill/fill_level_state.h"
#include "game/fill/fill_palette.h"
#include "game/fill/fill_rules.h"

namespace engine {
class Object;
}

namespace lumo {

class FillGameGrid;

class FillGame : public SceneSingleton<FillGame> {
  public:
    // Set in the scene.
    engine::Ref<engine::Object> gridRoot;      // parent of the cells; the board is centred on it
    engine::Ref<engine::Object> gridTemplate;  // inactive cell carrying a FillGameGrid
    std::vector<engine::Color> colors;         // colour index i is drawn with colors[i]
    std::vector<engine::TexturePtr> symbols;   // colour index i wears symbols[i] (none for 0)
    // What a screen reader calls colour i and its symbol ("红色", "圆形"; none for 0).
    std::vector<std::string> colourNames, symbolNames;
    int canvasWidth = 0;
    int canvasHeight = 0;

    FillGameClassData classData;
    std::vector<std::string> dataAssets;     // level texts in play order, from the director
    std::vector<std::string> dataFiles;      // the file of each text, for the log (may be empty)
    float tweenTime = 0.5f;                  // one cell's appearing
    float tweenDelay = 0.067f;               // between the starts of two cells' appearing
    engine::Ref<engine::Object> kavoObj;     // the character by the board
    engine::Ref<engine::Object> hintMarker;  // inactive ring under gridRoot, put on a hinted cell
    int selectedColorIndex = 1;
    int classIndex = 0;
    bool freezeInput = false;   // cells appearing or a fill spreading: no board clicks, no retry
    fill::LevelState level;     // the level in play: board, colour to reach, steps left
    fill::FillHistory history;  // this attempt's fills and restarts, for undo and redo
    bool gamePause = false;     // a win or loss is being handled: the per-frame step waits
    int loseCount = 0;          // extra steps from accepted retries, added at every level load
    int hintsUsed = 0;          // hints that showed a move on this level; a restart keeps them
    // How long a hint may search within its frame.
    std::chrono::steady_clock::duration hintBound = kHintTimeBound;
    float bubbleDelay = 10;
    float bubbleInterval = 10;
    int bubbleIndex = 0;
    float bubbleTimer = 0;
    std::vector<engine::Ref<FillGameGrid>> gridList;  // reading order: gridList[k] is cell k
    int prevIndex = -1;  // the index argument of the last load that played a start dialogue

    // The question asked after a loss.
    static constexpr const char* kRetryQuestion = "看上去好像出了点问题…？\n需要累计加一步数吗？";

    void Init();
    void StartGame();
    // Loads level `index` (wrapped: -1 is the last). A level that cannot be played is logged
    // and passed over for the next one; with none left the fill game ends.
    void LoadClass(int index);
    void CreateGrid();
    void ClearGrid();
    void DoGridBirthTween();
    void DoGridColorTween(FillGameGrid& grid, int colorIndex, float duration);
    engine::Color GetColor(int index) const;
    // The symbol of colour `index`, or nullptr.
    engine::TexturePtr GetSymbol(int index) const;
    // The caption a screen reader reads for colour `index`: its name, its symbol's while
    // symbols are shown, and that it is picked when `picked` ("红色，圆形，已选中"); empty for a
    // colour without a name.
    std::string ColourCaption(int index, bool picked) const;
    // Whether the player asked for symbols on the colours (stored with the preferences).
    bool SymbolsShown() const;
    // Shows or hides the symbols on the cells, the palette and the target swatch after the
    // setting changed.
    void RefreshSymbols();
    // Puts colour `index`'s symbol, tinted to stand out on `face`, on `graphic` (a sprite or a
    // UI image) and shows it; hides it when symbols are off or the colour has none (a hole).
    template <class Graphic>
    void ShowSymbolOn(Graphic& graphic, int index, engine::Color face) const {
        engine::TexturePtr picture = GetSymbol(index);
        const bool shown = picture && SymbolsShown();
        if (shown) {
            graphic.SetPicture(std::move(picture));
            graphic.SetColor(fill::SymbolTint(face));
        }
        graphic.GetObject().SetActive(shown);
    }
    void SetSelectedColor(int index) { selectedColorIndex = index; }
    void OnClickGrid(FillGameGrid& grid);
    void OnFillEnd();
    void DoWin();
    void DoLose();
    void TryNextLevel();
    void Retry();
    // The restart button: the level from its start, a move that undo can take back.
    void Restart();
    // Take back the latest fill or restart, or make again the latest one taken back. Like a
    // click on the board, neither works while cells appear, a fill spreads or a win or loss
    // is handled.
    void Undo();
    void Redo();
    // The hint button: shows the next fill of a shortest win from the board in play (its cell
    // ringed, its colour ringed on the palette), or says why there is none. Refused like undo.
    void Hint();
    // The hint shown now, if any; it goes with the next change of the board.
    const std::optional<fill::FillHint>& ShownHint() const { return shownHint_; }
    // Shows a move's spread wave by wave, or all at once under the instant-moves setting; the
    // level already holds its result.
    engine::Routine SpreadColorRoutine(std::vector<std::vector<int>> waves, int color);
    std::vector<FillGameGrid*> GetNeiborGrid(const FillGameGrid& grid) const;

    // The level file in play (from dataFiles), or empty when the level came without one.
    std::string LevelFile() const;
    // Fills spent in this attempt: the steps the level started with less the steps left.
    int StepsTaken() const { return stepsAtStart_ - level.remainStep; }

    // The colour indices the cells show, in reading order (holes are 0): the level's board,
    // except while a spread is still reaching its cells. Empty when no board is up.
    const std::vector<int>& BoardColors() const { return shownBoard_; }

    void OnUpdate() override;
    // Adds "state": classIndex, remainStep, selectedColorIndex, loseCount, freezeInput,
    // gamePause, bubbleIndex, undoDepth, redoDepth, hintsUsed and "board", the colour indices in
    // reading order.
    void Dump(nlohmann::json& entry) const override;

  private:
    bool HandleDebugKeys();
    bool HistoryLocked() const { return freezeInput || gamePause; }
    // Shows `level` on the board and the step counter at once, without a spread.
    void ShowLevel();
    void StepBubbles();
    void ClickBoardUnderPointer();
    // The first playable level from `index` on in play order, wrapping past the last level,
    // with its text parsed into classData, or -1 when there is none.
    int FindPlayableLevel(int index);
    // Why level `index` cannot be played, parsing it into `into`; nothing when it can.
    std::optional<std::string> LevelProblem(int index, FillGameClassData& into) const;
    bool PlayableLevelAfter(int index) const;
    bool AppearingCutShort();
    void FinishAppearing();
    void FinishFillGame();

    engine::Routine BirthRoutine();
    engine::Routine WinRoutine();
    engine::Routine LoseRoutine();

    // A won board's steps against the stored best, shown on the win.
    void RecordBest();
    void ClearHint();
    void ShowSpreadAtOnce(const std::vector<std::vector<int>>& waves, int color);
    void ShowHintsUsed();

    engine::RoutineHandle birthRoutine_;
    int stepsAtStart_ = 0;
    std::optional<fill::FillHint> shownHint_;
    bool appearing_ = false;  // the board's appearing routine runs
    bool coveredLastFrame_ = false;
    engine::RoutineHandle spreadRoutine_;
    fill::SpreadScratch spreadScratch_;
    std::vector<int> shownBoard_;
};

}  // namespace lumo
