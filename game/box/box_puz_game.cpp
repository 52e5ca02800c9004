/*
 * Runs the box-pushing game from loading a level to its win. Each frame OnUpdate turns keys and
 * touches into a direction for MovePlayer; the rules change the logical state in play_ at once,
 * and a routine then slides the drawn pieces after it. The end of a slide checks for a win, which
 * plays a dialogue and loads the next level, or else starts the next waiting press. Three flags
 * steer this: freezeInput while something is animated, moving_ while that is a slide, and gameEnd
 * from a win until the next load. Drawn boxes and logical boxes are matched by their index.
 */
#include "game/box/box_puz_game.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_wait.h"
#include "game/box/box_puz_game_ui.h"
#include "game/box/box_puz_grid.h"
#include "game/box/box_puz_player.h"
#include "game/box/box_touch_rules.h"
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

namespace lumo {

namespace {

void PlaySfx(const std::string& name) {
    if (GE* ge = GE::I()) ge->PlaySFX(name);
}

// The move a direction key pressed this frame asks for (arrows and WASD), read from the axes as
// a held key is, so a press with another direction held goes the way holding both would.
std::optional<box::Cell> PressedDirection(const engine::InputState& input) {
    using engine::Key;
    const bool pressed = input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::A) ||
                         input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::D) ||
                         input.GetKeyDown(Key::Up) || input.GetKeyDown(Key::W) ||
                         input.GetKeyDown(Key::Down) || input.GetKeyDown(Key::S);
    if (!pressed) return std::nullopt;
    // Rows count downward from the top while the vertical axis is taken as positive upward, so the
    // vertical part changes sign.
    return box::MoveDirection(static_cast<int>(input.GetAxisRaw("Horizontal")),
                              -static_cast<int>(input.GetAxisRaw("Vertical")));
}

nlohmann::json CellJson(box::Cell c) {
    return nlohmann::json::array({c.x, c.y});
}

}  // namespace

void BoxPuzGame::StartGame() {
    Init();
    if (BoxPuzGameUI* ui = BoxPuzGameUI::I()) ui->Show();
}

void BoxPuzGame::Init() {
    boxPuzClassData = BoxPuzClassData();
    LoadClass(0);
}

// Tries levels from `index` to the last one without wrapping and logs each one it skips. On
// success boxPuzClassData, board_ and start_ all belong to the returned level. On -1
// boxPuzClassData may hold a level that failed, so the caller must not build a board from it.
int BoxPuzGame::FindPlayableLevel(int index) {
    const int count = static_cast<int>(dataAssets.size());
    for (int k = index; k < count; ++k) {
        std::optional<std::string> problem =
            boxPuzClassData.ParseFromData(dataAssets[static_cast<std::size_t>(k)]);
        if (!problem) {
            box::LevelBuild build = box::BuildLevel(boxPuzClassData);
            if (build.level) {
                board_ = std::move(build.level->board);
                start_ = std::move(build.level->pieces);
                return k;
            }
            problem = build.problem;
        }
        GetEngine().GetLog().Write("box level " + std::to_string(k + 1) + " of " +
                                   std::to_string(count) + " skipped: " + *problem);
    }
    return -1;
}

void BoxPuzGame::FinishBoxGame() {
    if (GE* ge = GE::I()) ge->OnBoxPuzGameFinished();
}

void BoxPuzGame::LoadClass(int index) {
    step = 0;
    gameEnd = false;
    bubbleIndex = 0;
    bubbleTimer = bubbleDelay;
    // A move or a win under way belongs to the board that is about to go.
    moveRoutine_.Stop();
    winRoutine_.Stop();
    touchStart_.reset();
    slides_.clear();
    queued_.clear();
    moving_ = false;
    slideArrives_ = false;

    const int count = static_cast<int>(dataAssets.size());
    if (count == 0) {
        GetEngine().GetLog().Write("box game has no levels");
        ClearGrid();
        FinishBoxGame();
        return;
    }
    // Any index wraps into the list, negative ones too: with 5 levels, -1 becomes 4 and 5 becomes
    // 0. The debug keys rely on this at both ends.
    classIndex = ((index % count) + count) % count;
    const int playable = FindPlayableLevel(classIndex);
    if (playable < 0) {
        ClearGrid();
        FinishBoxGame();
        return;
    }
    // Skipped levels move classIndex forward, so the level shown, the stored best and the next
    // level all follow the one really played.
    classIndex = playable;
    // This must come before CreateGrid, which reads play_ to mark the boxes that stand on goals.
    play_ = box::StartPlay(start_);
    hinter_.Reset(board_);
    hintsUsed = 0;
    ClearHint();

    // CreateGrid only appends to its lists, so the old pieces have to be gone first; otherwise the
    // indexes would no longer match the cells and the logical boxes.
    ClearGrid();
    CreateGrid();
    PlaySpawnTween();
    ShowStep();
    if (BoxPuzGameUI* ui = BoxPuzGameUI::I()) {
        ui->SetLevel(classIndex + 1, count);
        ui->HideBest();
        ui->SetHintsUsed(hintsUsed);
    }
    if (GE* ge = GE::I()) ge->PlayGameMusic(boxPuzClassData.bgmName, true);
}

void BoxPuzGame::PlaceBoard() {
    const int side = std::max(boxPuzClassData.width, boxPuzClassData.height);
    // Only boards with a side over boardFitCells shrink: if that were 10, a board 20 cells wide
    // would get scale 0.5, and one 8 cells wide would keep 1.
    const float scale = side > boardFitCells ? boardFitCells / static_cast<float>(side) : 1.0f;
    engine::Object& self = GetObject();
    self.SetLocalScale({scale, scale, 1});
    // Cell centres run from -width / 2 to width / 2 - 1, so the board's middle lies half a
    // cell left of and above the object's origin.
    self.SetLocalPosition(boardCentre + engine::Vec3{0.5f * scale, -0.5f * scale, 0});
}

void BoxPuzGame::CreateGrid() {
    engine::Object* cellTemplate = gridTemplate.Get();
    engine::Object* crateTemplate = boxTemplate.Get();
    engine::Object* pieceTemplate = playerTemplate.Get();
    // With a template missing nothing is built and player stays null, which makes moves, undo,
    // redo, hints and retries return early.
    if (!cellTemplate || !crateTemplate || !pieceTemplate) return;
    PlaceBoard();
    engine::Scene& scene = GetObject().GetScene();
    auto place = [&](engine::Object& object, int x, int y, std::string name) {
        const engine::Vec2 p = GetGridPos(x, y);
        object.SetLocalPosition({p.x, p.y, 0});
        object.SetName(std::move(name));
        object.SetActive(true);
    };
    const int width = boxPuzClassData.width;
    for (int y = 0; y < boxPuzClassData.height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char16_t c = boxPuzClassData.gridData[static_cast<std::size_t>(x + y * width)];
            engine::Object* cell = scene.Instantiate(*cellTemplate, &GetObject());
            place(*cell, x, y, "grid_" + std::to_string(x) + "_" + std::to_string(y));
            BoxPuzGrid* grid = cell->GetComponent<BoxPuzGrid>();
            if (grid) grid->Init(x, y, c);
            // The entry is added even when the component is null, so that the list keeps one entry
            // per cell in reading order and GetGrid can index it.
            gridList.emplace_back(grid);
            if (c == BoxPuzClassData::CHAR_BOX) {
                engine::Object* crate = scene.Instantiate(*crateTemplate, &GetObject());
                place(*crate, x, y, "box_" + std::to_string(boxList.size()));
                BoxPuzGrid* boxGrid = crate->GetComponent<BoxPuzGrid>();
                if (boxGrid) boxGrid->Init(x, y, BoxPuzClassData::CHAR_BOX);
                // Boxes are added in reading order, and their index must match play_.pieces.boxes:
                // GetBox, PlanSlides and ShowPlaced pair the two lists by it.
                boxList.emplace_back(boxGrid);
                // The piece is an object of its own and will leave this cell, so the cell below it
                // is set up again as plain land.
                if (grid) grid->Init(x, y, BoxPuzClassData::CHAR_LAND);
            } else if (c == BoxPuzClassData::CHAR_PLAYER) {
                engine::Object* piece = scene.Instantiate(*pieceTemplate, &GetObject());
                place(*piece, x, y, "player");
                player = piece->GetComponent<BoxPuzPlayer>();
                if (player) player->Init(x, y);
                if (grid) grid->Init(x, y, BoxPuzClassData::CHAR_LAND);
            }
        }
    }
    if (!boxList.empty()) {
        // The upper bound is exclusive, so the result is a valid index. The choice is made anew
        // each time the grid is built, on a retry as well.
        const int k = GetEngine().GetRandom().Range(0, static_cast<int>(boxList.size()));
        if (BoxPuzGrid* kavo = boxList[static_cast<std::size_t>(k)].Get()) kavo->SetAsKavoBox();
    }
    ShowPlaced();
}

void BoxPuzGame::ClearGrid() {
    engine::Scene& scene = GetObject().GetScene();
    for (auto& grid : gridList)
        if (grid) scene.Destroy(&grid->GetObject());
    gridList.clear();
    if (player) scene.Destroy(&player->GetObject());
    player = nullptr;
    for (auto& crate : boxList)
        if (crate) scene.Destroy(&crate->GetObject());
    boxList.clear();
}

void BoxPuzGame::PlaySpawnTween() {
    // An older routine left running would clear freezeInput while the new pieces are still
    // appearing.
    spawnTweenRoutine_.Stop();
    spawnTweenRoutine_ = StartRoutine(SpawnRoutine());
}

// Lets the pieces grow to their own scale one after another in random order, with input frozen
// until the last is done. The raw pointers are used only before the wait, so pieces destroyed
// during it are not touched here.
engine::Routine BoxPuzGame::SpawnRoutine() {
    freezeInput = true;
    std::vector<std::pair<engine::Object*, engine::Vec3>> pieces;
    auto record = [&pieces](engine::Component* c) {
        // The scale has to be noted before it is set to zero below, since it is the target of the
        // tween.
        if (c) pieces.emplace_back(&c->GetObject(), c->GetObject().LocalScale());
    };
    record(player.Get());
    for (auto& crate : boxList) record(crate.Get());
    for (auto& grid : gridList) record(grid.Get());
    engine::Random& random = GetEngine().GetRandom();
    const int n = static_cast<int>(pieces.size());
    // Each place swaps with a random one from itself to the end, which shuffles the list without
    // repeating or losing a piece.
    for (int i = 0; i < n; ++i)
        std::swap(pieces[static_cast<std::size_t>(i)],
                  pieces[static_cast<std::size_t>(random.Range(i, n))]);
    const double each = n > 0 ? kAppearSeconds / n : 0;
    for (int k = 0; k < n; ++k) {
        auto [object, scale] = pieces[static_cast<std::size_t>(k)];
        engine::KillTweens(*object);
        object->SetLocalScale({0, 0, 0});
        engine::TweenScale(*object, scale, kAppearEach).SetDelay(each * k);
    }
    // The last piece starts at each * (n - 1) and needs kAppearEach more, so this wait outlasts
    // the final tween by one interval. With no pieces only kAppearEach is waited.
    co_await engine::WaitSeconds(each * n + kAppearEach);
    freezeInput = false;
}

engine::Vec2 BoxPuzGame::GetGridPos(int x, int y) const {
    // On a 4 x 4 board cell (0, 0) lies at (-2, 2) and cell (3, 3) at (1, -1). PlaceBoard's
    // half-cell shift makes up for the uneven middle.
    return {-boxPuzClassData.width * 0.5f + x, boxPuzClassData.height * 0.5f - y};
}

BoxPuzGrid* BoxPuzGame::GetGrid(int x, int y) const {
    // The board test comes first because an index alone can't tell a column past the right edge
    // from a cell of another row. The size test below covers a grid that was never built.
    if (!board_.Inside({x, y})) return nullptr;
    const auto k = static_cast<std::size_t>(MakeHash(x, y));
    return k < gridList.size() ? gridList[k].Get() : nullptr;
}

BoxPuzGrid* BoxPuzGame::GetBox(int x, int y) const {
    // The lookup goes by the logical cells, so during a slide a box is already found at its
    // destination.
    const int k = box::BoxAt(play_.pieces, {x, y});
    return k >= 0 && static_cast<std::size_t>(k) < boxList.size()
               ? boxList[static_cast<std::size_t>(k)].Get()
               : nullptr;
}

bool BoxPuzGame::CanMove(int x, int y) const {
    return box::CanMove(board_, play_.pieces, {x, y});
}

engine::Color BoxPuzGame::GetColor(char16_t typeIndex) const {
    return ColorOfCharacter(colorPairs, typeIndex);
}

void BoxPuzGame::MovePlayer(int x, int y) {
    // After a win the board waits for the win dialogue: a move now (an on-screen arrow can
    // still be pressed) could push again and start a second win, skipping a level.
    if (!player || gameEnd) return;
    // This must be tested before freezeInput, which a slide sets too: the other way round, presses
    // during a slide would be dropped instead of queued. While the board is appearing only
    // freezeInput is set, and the press is dropped.
    if (moving_) {
        QueueMove(x, y);
        return;
    }
    if (freezeInput) return;
    // On success play_ already holds the new cells and step count; the routine only has to show
    // them.
    const box::Move move = box::TryMove(board_, play_, x, y);
    if (!move.Accepted()) return;  // nothing moved: the next input is taken at once
    // A hint belongs to the position it was asked for, which has just changed.
    ClearHint();
    moveRoutine_ = StartRoutine(MoveRoutine(move));
}

void BoxPuzGame::UpdateStep() {
    step = play_.step;
    ShowStep();
    if (!boxPuzClassData.IsStepType()) return;
    // The index is asked for separately from the name to tell a step with no bubble due, which is
    // normal, from a due bubble the level has no name for, which is logged.
    const std::optional<int> index = boxPuzClassData.GetStepBubbleIndexByStep(step);
    if (!index) return;
    const std::optional<std::string> name = boxPuzClassData.GetStepBubbleByStep(step);
    if (!name) {
        GetEngine().GetLog().Write("box level " + std::to_string(classIndex + 1) +
                                   ": no bubble name for step bubble " + std::to_string(*index) +
                                   " at step " + std::to_string(step));
        return;
    }
    if (BubbleUI* bubbles = BubbleUI::I())
        bubbles->StartBubble(ResUtils::LoadBubbleDialogue(*name));
}

void BoxPuzGame::ShowStep() const {
    if (BoxPuzGameUI* ui = BoxPuzGameUI::I()) {
        ui->SetStep(step);
        ui->SetUndoable(play_.UndoDepth() > 0);
        ui->SetRedoable(play_.RedoDepth() > 0);
    }
}

// The rules have already moved the pieces: every piece whose cell changed slides to its new
// one, so a step, a push and a restart taken back or made again all show the same way.
void BoxPuzGame::PlanSlides() {
    slides_.clear();
    auto slide = [this](engine::Object& object, box::Cell to) {
        const engine::Vec2 p = GetGridPos(to.x, to.y);
        slides_.push_back({&object, object.LocalPosition(), {p.x, p.y, 0}});
    };
    const box::Cell playerCell = play_.pieces.player;
    if (BoxPuzPlayer* piece = player.Get()) {
        // The piece takes its new cell before the slide begins, so from here on a tap is measured
        // from where the player is going. Its slide is added even when the cell is unchanged and
        // then has equal ends.
        piece->Init(playerCell.x, playerCell.y);
        slide(piece->GetObject(), playerCell);
    }
    for (std::size_t k = 0; k < boxList.size() && k < play_.pieces.boxes.size(); ++k) {
        BoxPuzGrid* crate = boxList[k].Get();
        const box::Cell boxCell = play_.pieces.boxes[k];
        if (!crate || (crate->x == boxCell.x && crate->y == boxCell.y)) continue;
        crate->x = boxCell.x;
        crate->y = boxCell.y;
        slide(crate->GetObject(), boxCell);
    }
}

void BoxPuzGame::PlaceSlides(float progress) {
    const float eased = engine::EaseValue(engine::kDefaultEase, progress);
    for (const Slide& s : slides_)
        if (engine::Object* object = s.object.Get())
            object->SetLocalPosition(s.from + (s.to - s.from) * eased);
}

// A move's slide takes kMoveSeconds, less for every move queued behind it, so that queued
// presses catch up with the player instead of waiting a whole slide each.
engine::Routine BoxPuzGame::SlideRoutine() {
    lastMoveAt_ = GetEngine().GetTime().Now(engine::TimeClock::Game);
    double elapsed = 0;
    const bool instant = player_settings::InstantMoves(GetEngine().Prefs());
    for (;;) {
        // The time is worked out again each frame, so a press speeds up the slide under way. With
        // one move waiting it is half of kMoveSeconds: a slide that was halfway is then finished
        // on its next pass.
        const double seconds = kMoveSeconds / static_cast<double>(1 + queued_.size());
        // Instant moves reach full progress on the first pass, so the routine ends without waiting
        // a frame.
        const float progress =
            instant ? 1.0f : static_cast<float>(std::min(1.0, elapsed / seconds));
        PlaceSlides(progress);
        if (progress >= 1) break;
        co_await engine::NextFrame();
        elapsed += GetEngine().GetTime().deltaTime;
    }
    slides_.clear();
}

void BoxPuzGame::ShowPlaced() {
    for (std::size_t k = 0; k < boxList.size() && k < play_.pieces.boxes.size(); ++k)
        if (BoxPuzGrid* crate = boxList[k].Get()) {
            const box::Cell c = play_.pieces.boxes[k];
            // Goals are read from the parsed level, because that text keeps its goal characters
            // whatever stands on them. The mark changes only when a move ends, so a box does not
            // light up before it arrives.
            crate->SetPlaced(boxPuzClassData.IsChar(c.x, c.y, BoxPuzClassData::CHAR_GOAL));
        }
}

engine::Routine BoxPuzGame::MoveRoutine(box::Move move) {
    freezeInput = true;
    moving_ = true;
    // The counter and any step bubble come at the start of the slide, as play_ has already counted
    // the step.
    UpdateStep();
    PlaySfx(BoxPuzGameConfig::move_sfx_name);
    if (move.kind == box::MoveKind::Push) PlaySfx(BoxPuzGameConfig::push_sfx_name);
    PlanSlides();
    // Kept in a member rather than in this routine, so that SettleAtOnce can still play the
    // arrival sound after stopping the routine halfway.
    slideArrives_ = move.arrives;
    co_await SlideRoutine();
    if (std::exchange(slideArrives_, false)) PlaySfx(BoxPuzGameConfig::arrive_sfx_name);
    EndMove();
}

void BoxPuzGame::EndMove() {
    ShowPlaced();
    // Both flags must be cleared before the next move is started, or MovePlayer would put it back
    // in the queue. The win check comes first so that a won board does not take the presses still
    // waiting.
    moving_ = false;
    freezeInput = false;
    OnMoveEnd();
    StartQueuedMove();
}

void BoxPuzGame::StartQueuedMove() {
    // A refused direction starts no slide and leaves input free, so the loop goes straight on to
    // the next one. Once a slide has set freezeInput the rest wait for its EndMove.
    while (!queued_.empty() && !freezeInput && !gameEnd) {
        const box::Cell direction = queued_.front();
        queued_.pop_front();
        MovePlayer(direction.x, direction.y);
    }
    if (gameEnd) queued_.clear();
}

// A press while a move slides waits its turn; one press too many settles the board at once:
// the slide ends where it is going, the waiting moves are made without sliding, and the new
// press is the next move.
void BoxPuzGame::QueueMove(int x, int y) {
    const std::optional<box::Cell> direction = box::MoveDirection(x, y);
    if (!direction) return;
    if (queued_.size() < kMaxQueuedMoves) {
        queued_.push_back(*direction);
        return;
    }
    SettleAtOnce();
    if (!gameEnd) MovePlayer(direction->x, direction->y);
}

void BoxPuzGame::SettleAtOnce() {
    // The routine must stop before the pieces are put in place, or it would go on writing
    // positions and call EndMove a second time.
    moveRoutine_.Stop();
    PlaceSlides(1);
    slides_.clear();
    // The stopped slide's own box arrives now too.
    bool arrives = std::exchange(slideArrives_, false);
    // The loop stops at a win, so presses behind the winning one are dropped and do not add to its
    // step count.
    while (!queued_.empty() && !box::IsWon(board_, play_.pieces)) {
        const box::Cell direction = queued_.front();
        queued_.pop_front();
        const box::Move move = box::TryMove(board_, play_, direction.x, direction.y);
        if (!move.Accepted()) continue;
        arrives = arrives || move.arrives;
        // Called for each move rather than once at the end, because a step bubble is due at one
        // exact count and would be missed if the counter jumped over it.
        UpdateStep();
        PlanSlides();
        PlaceSlides(1);
    }
    queued_.clear();
    slides_.clear();
    // One move sound stands for the whole batch, and one arrival sound if any of its boxes
    // arrived.
    PlaySfx(BoxPuzGameConfig::move_sfx_name);
    if (arrives) PlaySfx(BoxPuzGameConfig::arrive_sfx_name);
    // Does the closing work the stopped routine can no longer do: freeing input, marking the boxes
    // and checking for a win.
    EndMove();
}

bool BoxPuzGame::Undo() {
    // During a slide an undo is refused, not queued as a direction is.
    if (!player || freezeInput || gameEnd) return false;
    if (!box::Undo(play_)) return false;
    ClearHint();
    moveRoutine_ = StartRoutine(UndoRoutine());
    return true;
}

bool BoxPuzGame::Redo() {
    if (!player || freezeInput || gameEnd) return false;
    const std::optional<box::Move> move = box::Redo(play_);
    if (!move) return false;
    ClearHint();
    // A move made again runs as a fresh one, with its sounds, its step bubble and the win check at
    // its end.
    moveRoutine_ = StartRoutine(MoveRoutine(*move));
    return true;
}

engine::Routine BoxPuzGame::UndoRoutine() {
    freezeInput = true;
    moving_ = true;
    // Sets the counter directly instead of through UpdateStep, so going back to a step does not
    // start its bubble again.
    step = play_.step;
    ShowStep();
    PlanSlides();
    co_await SlideRoutine();
    EndMove();
}

void BoxPuzGame::Hint() {
    if (!player || freezeInput || gameEnd) return;
    shownHint_ = hinter_.Next(play_.pieces, hintBound);
    const bool found = shownHint_->status == HintStatus::Found;
    // Only an answer with a direction counts as a used hint. Asking again in the same position
    // counts again.
    if (found) ++hintsUsed;
    if (engine::Object* marker = hintMarker.Get(); marker && found) {
        // The marker goes on the cell next to the player in the hinted direction.
        const box::Cell to = play_.pieces.player + shownHint_->direction;
        const engine::Vec2 p = GetGridPos(to.x, to.y);
        marker->SetLocalPosition({p.x, p.y, 0});
        marker->SetActive(true);
    }
    if (BoxPuzGameUI* ui = BoxPuzGameUI::I()) {
        ui->SetHintsUsed(hintsUsed);
        ui->ShowHint(*shownHint_);
    }
}

void BoxPuzGame::ClearHint() {
    shownHint_.reset();
    if (engine::Object* marker = hintMarker.Get()) marker->SetActive(false);
    if (BoxPuzGameUI* ui = BoxPuzGameUI::I()) ui->HideHint();
}

void BoxPuzGame::OnMoveEnd() {
    if (box::IsWon(board_, play_.pieces)) OnWin();
}

void BoxPuzGame::OnWin() {
    if (gameEnd) return;  // one win routine per level
    winRoutine_ = StartRoutine(WinRoutine());
}

std::string BoxPuzGame::LevelFile() const {
    return LevelFileAt(dataFiles, classIndex);
}

// Only a board really won counts: the cheat key's win would store a best of no steps.
void BoxPuzGame::RecordBest() {
    if (!box::IsWon(board_, play_.pieces)) return;
    const std::optional<std::string> caption =
        RecordBestResult(GetEngine().Prefs(), LevelFile(), step, BoxBoardKey(boxPuzClassData));
    if (BoxPuzGameUI* ui = BoxPuzGameUI::I(); ui && caption) ui->ShowBest(*caption);
}

engine::Routine BoxPuzGame::WinRoutine() {
    // Set before anything else, so that no move, undo or second win can start while the dialogue
    // plays.
    gameEnd = true;
    RecordBest();
    PlaySfx(BoxPuzGameConfig::win_sfx_name);
    // The range, 0 for the fewest steps, is the index of the win dialogue; GetWinDialogue wraps it
    // when the level names fewer than four.
    const int range = boxPuzClassData.GetRangeIndex(step);
    GE* ge = GE::I();
    YieldHandle dialogue = ge ? ge->PlayDialogue(boxPuzClassData.GetWinDialogue(range)) : nullptr;
    if (dialogue)
        co_await engine::WaitFor(dialogue);
    else
        co_await engine::NextFrame();
    TryNextLevel();
}

void BoxPuzGame::TryNextLevel() {
    // The last level ends the game here instead of letting LoadClass wrap around to the first.
    if (classIndex + 1 < static_cast<int>(dataAssets.size()))
        LoadClass(classIndex + 1);
    else
        FinishBoxGame();
}

// The board comes back as it was at the level's start, appearing again; undo brings back what
// the restart left.
void BoxPuzGame::Retry() {
    if (!player || freezeInput || gameEnd) return;
    // When there is nothing to restart the board is left as it is. Otherwise play_ is back at the
    // start before CreateGrid draws the same position from the level text. The count of used hints
    // stays, unlike in LoadClass.
    if (!box::Restart(play_)) return;
    ClearHint();
    step = 0;
    bubbleIndex = 0;
    bubbleTimer = bubbleDelay;
    touchStart_.reset();
    ClearGrid();
    CreateGrid();
    PlaySpawnTween();
    ShowStep();
}

bool BoxPuzGame::HandleDebugKeys() {
    return HandleLevelDebugKeys({.next = [this] { LoadClass(classIndex + 1); },
                                 .previous = [this] { LoadClass(classIndex - 1); },
                                 .win = [this] { OnWin(); },
                                 .lose = {}});  // there is no losing a box level
}

void BoxPuzGame::StepBubbles() {
    // Timed bubbles and the step bubbles of UpdateStep exclude each other by the level's type; a
    // level of neither type gets none from either.
    if (!boxPuzClassData.IsTimeType()) return;
    StepTimedBubbles(bubbleTimer, bubbleIndex,
                     static_cast<int>(boxPuzClassData.bubbleDialogues.size()), bubbleInterval,
                     GetEngine().GetTime().deltaTime,
                     [this](int index) { return boxPuzClassData.GetBubbleDialogue(index); });
}

void BoxPuzGame::HandleTouches() {
    engine::Engine& engine = GetEngine();
    const engine::InputState& input = engine.Input();
    // Only a touch sets the start point, so a mouse click never moves the player. A release
    // without a start is ignored below.
    if (GE::IsMouseDown() && input.PointerIsTouch()) touchStart_ = input.PointerPosition();
    if (!touchStart_ || !input.GetMouseButtonUp(0)) return;
    const engine::Vec2 down = *touchStart_;
    const engine::Vec2 up = input.PointerPosition();
    touchStart_.reset();
    // A swipe is tried first; a gesture that is not one falls through and is taken as a tap at the
    // point of release.
    if (auto direction = box::SwipeDirection({down.x, down.y}, {up.x, up.y})) {
        MovePlayer(direction->x, direction->y);
        return;
    }
    engine::Camera* camera = engine.MainCamera();
    BoxPuzPlayer* piece = player.Get();
    if (!camera || !piece) return;
    // Going to local space undoes the scale and shift from PlaceBoard, so the point is in cell
    // units whatever the board's size.
    const engine::Vec3 local = GetObject().WorldToLocal(camera->ScreenToWorld(up));
    const box::Cell tapped =
        box::CellAtBoardPoint(local.x, local.y, boxPuzClassData.width, boxPuzClassData.height);
    if (auto direction = box::TapDirection({piece->x, piece->y}, tapped))
        MovePlayer(direction->x, direction->y);
}

void BoxPuzGame::OnUpdate() {
    // Comes before the gameEnd test, so the level keys also work while a win dialogue is showing.
    HandleDebugKeys();
    if (gameEnd) return;
    StepBubbles();
    // The settings window stops the clock over the board: no move, undo or redo until it runs.
    const bool paused = GE::GamePaused();
    // History keys come before directions. An undo started here freezes input, so a direction
    // pressed in the same frame is queued behind it by the branch below.
    if (!paused)
        HandleHistoryKeys(
            GetEngine().Input(), [this] { Undo(); }, [this] { Redo(); });
    if (freezeInput || paused) {
        // A direction pressed while a move slides is queued; one held down is not, so holding
        // a key still walks one cell per slide.
        if (moving_ && !paused)
            if (std::optional<box::Cell> pressed = PressedDirection(GetEngine().Input()))
                QueueMove(pressed->x, pressed->y);
        touchStart_.reset();  // a touch during an animation or a pause is not a move afterwards
        return;
    }
    const engine::InputState& input = GetEngine().Input();
    const int h = static_cast<int>(input.GetAxisRaw("Horizontal"));
    const int v = static_cast<int>(input.GetAxisRaw("Vertical"));
    if ((h != 0 || v != 0) && !HeldTooSoon(input)) {
        MovePlayer(h, -v);
        return;
    }
    HandleTouches();
}

// Moves shown at once leave no slide to wait for: a key held down still walks one cell per
// slide's time, while a new press moves at once.
bool BoxPuzGame::HeldTooSoon(const engine::InputState& input) const {
    if (PressedDirection(input)) return false;
    const double now = GetEngine().GetTime().Now(engine::TimeClock::Game);
    // If kMoveSeconds were 0.2 and the last slide began at 5.0, a held key would wait at 5.1 and
    // walk on at 5.25.
    return now - lastMoveAt_ < kMoveSeconds;
}

void BoxPuzGame::RemapRefs(const engine::RefRemap& remap) {
    remap(gridTemplate);
    remap(boxTemplate);
    remap(playerTemplate);
    remap(hintMarker);
    remap(gridList);
    remap(player);
    remap(boxList);
}

void BoxPuzGame::Dump(nlohmann::json& entry) const {
    nlohmann::json boxes = nlohmann::json::array();
    // The boxes are written sorted, so the output depends on which cells are taken and not on
    // which box stands where.
    for (box::Cell c : box::SortedBoxes(play_.pieces)) boxes.push_back(CellJson(c));
    entry["state"] = {{"classIndex", classIndex},
                      {"step", step},
                      {"freezeInput", freezeInput},
                      {"gameEnd", gameEnd},
                      {"bubbleIndex", bubbleIndex},
                      {"player", CellJson(play_.pieces.player)},
                      {"boxes", boxes},
                      {"undoDepth", play_.UndoDepth()},
                      {"redoDepth", play_.RedoDepth()},
                      {"hintsUsed", hintsUsed},
                      {"queued", queued_.size()}};
}

}  // namespace lumo
