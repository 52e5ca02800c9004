#pragma once
// The box-pushing puzzle: loads a level onto a board of floor cells, boxes and the player,
// walks and pushes one cell per input with their sounds and animations, takes moves back, and
// plays the win dialogue chosen by the step count before the next level. The director starts it
// and hears back after the last level. The rules live in box_puz_rules.h: the level in play is
// a value (box::PlayState) that moves change, and this component shows it and animates it.

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"
#include "game/basic/scene_singleton.h"
#include "game/box/box_hint.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_color_pair.h"
#include "game/box/box_puz_rules.h"

namespace engine {
class InputState;
class Object;
}  // namespace engine

namespace lumo {

class BoxPuzGrid;
class BoxPuzPlayer;

class BoxPuzGame : public SceneSingleton<BoxPuzGame> {
  public:
    // Set in the scene.
    engine::Ref<engine::Object> gridTemplate;    // inactive floor cell carrying a BoxPuzGrid
    engine::Ref<engine::Object> boxTemplate;     // inactive box carrying a BoxPuzGrid
    engine::Ref<engine::Object> playerTemplate;  // inactive player carrying a BoxPuzPlayer
    engine::Ref<engine::Object> hintMarker;  // inactive ring on the board, put where a hint goes
    std::vector<BoxPuzColorPair> colorPairs;
    // Where the board's centre stands in the mode's root, and how many cells of it fit that
    // space; a larger board is drawn smaller so it stays on screen.
    engine::Vec3 boardCentre{0, 0, 0};
    float boardFitCells = 9;

    BoxPuzClassData boxPuzClassData;
    std::vector<std::string> dataAssets;  // level texts in play order, from the director
    std::vector<std::string> dataFiles;   // the file of each text, for best results (may be empty)
    int classIndex = 0;
    std::vector<engine::Ref<BoxPuzGrid>> gridList;  // reading order: x + y * width
    engine::Ref<BoxPuzPlayer> player;
    // The boxes in creation order: box k is box k of the rules' pieces, named "box_k".
    std::vector<engine::Ref<BoxPuzGrid>> boxList;
    bool freezeInput = false;  // pieces appearing or a move animated: no moves, no restart
    int step = 0;
    float bubbleDelay = 10;
    float bubbleInterval = 10;
    int bubbleIndex = 0;
    float bubbleTimer = 0;
    bool gameEnd = false;  // from a win until the next level load
    int hintsUsed = 0;     // hints that showed a step on this level; a restart keeps them
    // How long a hint may search within its frame.
    std::chrono::steady_clock::duration hintBound = kHintTimeBound;

    static constexpr float kAppearSeconds = 0.5f;  // the pieces start appearing over this
    static constexpr float kAppearEach = 0.175f;   // one piece's appearing
    static constexpr float kMoveSeconds = 0.25f;
    // Presses waiting for the sliding move; one more settles the board at once.
    static constexpr std::size_t kMaxQueuedMoves = 3;

    void StartGame();
    void Init();
    // Loads level `index` (wrapped: -1 is the last). A level that cannot be played is logged
    // and passed over for the next one; with none left the box game ends.
    void LoadClass(int index);
    void CreateGrid();
    void ClearGrid();
    void PlaySpawnTween();
    int MakeHash(int x, int y) const { return x + y * boxPuzClassData.width; }
    engine::Vec2 GetGridPos(int x, int y) const;
    BoxPuzGrid* GetGrid(int x, int y) const;
    // The box on cell (x, y), or null.
    BoxPuzGrid* GetBox(int x, int y) const;
    bool CanMove(int x, int y) const;
    // Starts a move by (x, y) (rows grow downward) unless input is frozen, the level is won,
    // or there is no player. While a move slides, the move waits behind it (QueueMove).
    void MovePlayer(int x, int y);
    void InputMove(int x, int y) { MovePlayer(x, y); }
    // Takes back the last move (no sounds); refused while input is frozen and after a win.
    // Returns whether a move was taken back.
    bool Undo();
    // Makes again the latest move taken back, with its sounds, as when it was first made;
    // refused like undo. Returns whether a move was made.
    bool Redo();
    // The hint button: rings the cell of the player's next step of a shortest win from the
    // position in play, or says why there is none. Refused like undo.
    void Hint();
    // The hint shown now, if any; it goes with the next move.
    const std::optional<box::BoxHint>& ShownHint() const { return shownHint_; }
    void OnMoveEnd();
    void OnWin();
    void TryNextLevel();
    // The restart button: the level from its start, a move that undo can take back. Refused
    // like undo, and when the board already stands at its start.
    void Retry();
    engine::Color GetColor(char16_t typeIndex) const;

    // The level in play as the rules see it.
    const box::Board& Board() const { return board_; }
    const box::PlayState& Play() const { return play_; }

    // The level file in play (from dataFiles), or empty when the level came without one.
    std::string LevelFile() const;

    void OnUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Adds "state": classIndex, step, freezeInput, gameEnd, bubbleIndex, player [x, y], boxes
    // (their cells [x, y] in reading order), undoDepth, redoDepth, hintsUsed and queued.
    void Dump(nlohmann::json& entry) const override;

  private:
    bool HandleDebugKeys();
    void StepBubbles();
    void HandleTouches();
    void UpdateStep();
    void ShowStep() const;
    void FinishBoxGame();
    // The first playable level from `index` on in play order, parsed into boxPuzClassData and
    // built into the rules' board, or -1 when there is none.
    int FindPlayableLevel(int index);
    void PlaceBoard();
    void ShowPlaced();
    // A won board's steps against the stored best, shown on the win.
    void RecordBest();
    void ClearHint();

    engine::Routine SpawnRoutine();
    engine::Routine MoveRoutine(box::Move move);
    engine::Routine UndoRoutine();
    engine::Routine WinRoutine();
    struct Slide {
        engine::Ref<engine::Object> object;
        engine::Vec3 from;
        engine::Vec3 to;
    };
    void PlanSlides();
    void PlaceSlides(float progress);
    engine::Routine SlideRoutine();
    void EndMove();
    void QueueMove(int x, int y);
    void StartQueuedMove();
    void SettleAtOnce();
    bool HeldTooSoon(const engine::InputState& input) const;

    box::Board board_;
    box::Pieces start_;
    box::PlayState play_;
    engine::RoutineHandle spawnTweenRoutine_;
    engine::RoutineHandle moveRoutine_;
    engine::RoutineHandle winRoutine_;
    std::optional<engine::Vec2> touchStart_;
    box::BoxHinter hinter_;
    bool moving_ = false;        // a move, or one taken back, slides
    bool slideArrives_ = false;  // the sliding move brings a box onto a goal: its sound is due
    double lastMoveAt_ = -1e9;   // game clock seconds when the latest slide began
    std::deque<box::Cell> queued_;
    std::vector<Slide> slides_;
    std::optional<box::BoxHint> shownHint_;  // layout point where a touch on the board began
};

}  // namespace lumo
