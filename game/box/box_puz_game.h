#pragma once
// The box-pushing puzzle: loads a level onto a board of floor cells, boxes and the player,
// walks and pushes one cell per input with their sounds and animations, takes moves back, and
// plays the win dialogue chosen by the step count before the next level. The director starts it
// and hears back after the last level. The rules live in box_puz_rules.h: the level in play is
// a value (box::PlayState) that moves change, and this component shows it and animates it.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"
#include "game/basic/scene_singleton.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_color_pair.h"
#include "game/box/box_puz_rules.h"

namespace engine {
class Object;
}

namespace lumo {

class BoxPuzGrid;
class BoxPuzPlayer;

class BoxPuzGame : public SceneSingleton<BoxPuzGame> {
  public:
    // Set in the scene.
    engine::Ref<engine::Object> gridTemplate;    // inactive floor cell carrying a BoxPuzGrid
    engine::Ref<engine::Object> boxTemplate;     // inactive box carrying a BoxPuzGrid
    engine::Ref<engine::Object> playerTemplate;  // inactive player carrying a BoxPuzPlayer
    std::vector<BoxPuzColorPair> colorPairs;
    // Where the board's centre stands in the mode's root, and how many cells of it fit that
    // space; a larger board is drawn smaller so it stays on screen.
    engine::Vec3 boardCentre{0, 0, 0};
    float boardFitCells = 9;

    BoxPuzClassData boxPuzClassData;
    std::vector<std::string> dataAssets;  // level texts in play order, from the director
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

    static constexpr float kAppearSeconds = 0.5f;  // the pieces start appearing over this
    static constexpr float kAppearEach = 0.175f;   // one piece's appearing
    static constexpr float kMoveSeconds = 0.25f;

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
    // or there is no player.
    void MovePlayer(int x, int y);
    void InputMove(int x, int y) { MovePlayer(x, y); }
    // Takes back the last move (no sounds); refused while input is frozen and after a win.
    // Returns whether a move was taken back.
    bool Undo();
    // Makes again the latest move taken back, with its sounds, as when it was first made;
    // refused like undo. Returns whether a move was made.
    bool Redo();
    void OnMoveEnd();
    void OnWin();
    void TryNextLevel();
    void Retry();
    engine::Color GetColor(char16_t typeIndex) const;

    // The level in play as the rules see it.
    const box::Board& Board() const { return board_; }
    const box::PlayState& Play() const { return play_; }

    void OnUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Adds "state": classIndex, step, freezeInput, gameEnd, bubbleIndex, player [x, y], boxes
    // (their cells [x, y] in reading order), undoDepth and redoDepth.
    void Dump(nlohmann::json& entry) const override;

  private:
    bool HandleDebugKeys();
    void StepBubbles();
    void HandleUndoKeys();
    void HandleTouches();
    void UpdateStep();
    void ShowStep() const;
    void FinishBoxGame();
    // The first playable level from `index` on in play order, parsed into boxPuzClassData and
    // built into the rules' board, or -1 when there is none.
    int FindPlayableLevel(int index);
    void PlaceBoard();
    void ShowPlaced();

    engine::Routine SpawnRoutine();
    engine::Routine MoveRoutine(box::Move move);
    engine::Routine UndoRoutine(box::Move move);
    engine::Routine WinRoutine();
    void AnimatePieces(const box::Move& move, bool backwards);

    box::Board board_;
    box::Pieces start_;
    box::PlayState play_;
    engine::RoutineHandle spawnTweenRoutine_;
    engine::RoutineHandle moveRoutine_;
    engine::RoutineHandle winRoutine_;
    std::optional<engine::Vec2> touchStart_;  // layout point where a touch on the board began
};

}  // namespace lumo
