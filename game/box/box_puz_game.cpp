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
#include "engine/tween/tween_wait.h"
#include "game/box/box_puz_game_ui.h"
#include "game/box/box_puz_grid.h"
#include "game/box/box_puz_player.h"
#include "game/box/box_touch_rules.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/timed_bubbles.h"
#include "game/director/ge.h"
#include "game/director/level_debug_keys.h"

namespace lumo {

namespace {

void PlaySfx(const std::string& name) {
    if (GE* ge = GE::I()) ge->PlaySFX(name);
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

    const int count = static_cast<int>(dataAssets.size());
    if (count == 0) {
        GetEngine().GetLog().Write("box game has no levels");
        ClearGrid();
        FinishBoxGame();
        return;
    }
    classIndex = ((index % count) + count) % count;
    const int playable = FindPlayableLevel(classIndex);
    if (playable < 0) {
        ClearGrid();
        FinishBoxGame();
        return;
    }
    classIndex = playable;
    play_ = box::StartPlay(start_);

    ClearGrid();
    CreateGrid();
    PlaySpawnTween();
    ShowStep();
    if (BoxPuzGameUI* ui = BoxPuzGameUI::I()) ui->SetLevel(classIndex + 1, count);
    if (GE* ge = GE::I()) ge->PlayGameMusic(boxPuzClassData.bgmName, true);
}

void BoxPuzGame::PlaceBoard() {
    const int side = std::max(boxPuzClassData.width, boxPuzClassData.height);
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
            gridList.emplace_back(grid);
            if (c == BoxPuzClassData::CHAR_BOX) {
                engine::Object* crate = scene.Instantiate(*crateTemplate, &GetObject());
                place(*crate, x, y, "box_" + std::to_string(boxList.size()));
                BoxPuzGrid* boxGrid = crate->GetComponent<BoxPuzGrid>();
                if (boxGrid) boxGrid->Init(x, y, BoxPuzClassData::CHAR_BOX);
                boxList.emplace_back(boxGrid);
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
    spawnTweenRoutine_.Stop();
    spawnTweenRoutine_ = StartRoutine(SpawnRoutine());
}

engine::Routine BoxPuzGame::SpawnRoutine() {
    freezeInput = true;
    std::vector<std::pair<engine::Object*, engine::Vec3>> pieces;
    auto record = [&pieces](engine::Component* c) {
        if (c) pieces.emplace_back(&c->GetObject(), c->GetObject().LocalScale());
    };
    record(player.Get());
    for (auto& crate : boxList) record(crate.Get());
    for (auto& grid : gridList) record(grid.Get());
    engine::Random& random = GetEngine().GetRandom();
    const int n = static_cast<int>(pieces.size());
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
    co_await engine::WaitSeconds(each * n + kAppearEach);
    freezeInput = false;
}

engine::Vec2 BoxPuzGame::GetGridPos(int x, int y) const {
    return {-boxPuzClassData.width * 0.5f + x, boxPuzClassData.height * 0.5f - y};
}

BoxPuzGrid* BoxPuzGame::GetGrid(int x, int y) const {
    if (!board_.Inside({x, y})) return nullptr;
    const auto k = static_cast<std::size_t>(MakeHash(x, y));
    return k < gridList.size() ? gridList[k].Get() : nullptr;
}

BoxPuzGrid* BoxPuzGame::GetBox(int x, int y) const {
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
    if (!player || freezeInput || gameEnd) return;
    const box::Move move = box::TryMove(board_, play_, x, y);
    if (!move.Accepted()) return;  // nothing moved: the next input is taken at once
    moveRoutine_ = StartRoutine(MoveRoutine(move));
}

void BoxPuzGame::UpdateStep() {
    step = play_.step;
    ShowStep();
    if (!boxPuzClassData.IsStepType()) return;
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

void BoxPuzGame::AnimatePieces(const box::Move& move, bool backwards) {
    const box::Cell playerCell = backwards ? move.playerFrom : move.playerTo;
    if (BoxPuzPlayer* piece = player.Get()) {
        piece->Init(playerCell.x, playerCell.y);
        const engine::Vec2 p = GetGridPos(playerCell.x, playerCell.y);
        engine::TweenLocalMove(piece->GetObject(), {p.x, p.y, 0}, kMoveSeconds);
    }
    if (move.kind != box::MoveKind::Push) return;
    const box::Cell boxCell = backwards ? move.boxFrom : move.boxTo;
    if (BoxPuzGrid* crate = boxList[static_cast<std::size_t>(move.box)].Get()) {
        crate->x = boxCell.x;
        crate->y = boxCell.y;
        const engine::Vec2 p = GetGridPos(boxCell.x, boxCell.y);
        engine::TweenLocalMove(crate->GetObject(), {p.x, p.y, 0}, kMoveSeconds);
    }
}

void BoxPuzGame::ShowPlaced() {
    for (std::size_t k = 0; k < boxList.size() && k < play_.pieces.boxes.size(); ++k)
        if (BoxPuzGrid* crate = boxList[k].Get()) {
            const box::Cell c = play_.pieces.boxes[k];
            crate->SetPlaced(boxPuzClassData.IsChar(c.x, c.y, BoxPuzClassData::CHAR_GOAL));
        }
}

engine::Routine BoxPuzGame::MoveRoutine(box::Move move) {
    freezeInput = true;
    UpdateStep();
    PlaySfx(BoxPuzGameConfig::move_sfx_name);
    if (move.kind == box::MoveKind::Push) PlaySfx(BoxPuzGameConfig::push_sfx_name);
    AnimatePieces(move, false);
    co_await engine::WaitSeconds(kMoveSeconds);
    if (move.arrives) PlaySfx(BoxPuzGameConfig::arrive_sfx_name);
    ShowPlaced();
    freezeInput = false;
    OnMoveEnd();
}

bool BoxPuzGame::Undo() {
    if (!player || freezeInput || gameEnd) return false;
    const std::optional<box::Move> move = box::Undo(play_);
    if (!move) return false;
    moveRoutine_ = StartRoutine(UndoRoutine(*move));
    return true;
}

bool BoxPuzGame::Redo() {
    if (!player || freezeInput || gameEnd) return false;
    const std::optional<box::Move> move = box::Redo(play_);
    if (!move) return false;
    moveRoutine_ = StartRoutine(MoveRoutine(*move));
    return true;
}

engine::Routine BoxPuzGame::UndoRoutine(box::Move move) {
    freezeInput = true;
    step = play_.step;
    ShowStep();
    AnimatePieces(move, true);
    co_await engine::WaitSeconds(kMoveSeconds);
    ShowPlaced();
    freezeInput = false;
}

void BoxPuzGame::OnMoveEnd() {
    if (box::IsWon(board_, play_.pieces)) OnWin();
}

void BoxPuzGame::OnWin() {
    if (gameEnd) return;  // one win routine per level
    winRoutine_ = StartRoutine(WinRoutine());
}

engine::Routine BoxPuzGame::WinRoutine() {
    gameEnd = true;
    PlaySfx(BoxPuzGameConfig::win_sfx_name);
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
    if (classIndex + 1 < static_cast<int>(dataAssets.size()))
        LoadClass(classIndex + 1);
    else
        FinishBoxGame();
}

void BoxPuzGame::Retry() {
    if (freezeInput) return;
    LoadClass(classIndex);
}

bool BoxPuzGame::HandleDebugKeys() {
    switch (PressedLevelDebugKey()) {
        case LevelDebugKey::Next:
            LoadClass(classIndex + 1);
            return true;
        case LevelDebugKey::Previous:
            LoadClass(classIndex - 1);
            return true;
        case LevelDebugKey::Win:
            OnWin();
            return true;
        case LevelDebugKey::Lose:  // there is no losing a box level
        case LevelDebugKey::None:
            break;
    }
    return false;
}

void BoxPuzGame::StepBubbles() {
    if (!boxPuzClassData.IsTimeType()) return;
    StepTimedBubbles(bubbleTimer, bubbleIndex,
                     static_cast<int>(boxPuzClassData.bubbleDialogues.size()), bubbleInterval,
                     GetEngine().GetTime().deltaTime,
                     [this](int index) { return boxPuzClassData.GetBubbleDialogue(index); });
}

void BoxPuzGame::HandleUndoKeys() {
    const engine::InputState& input = GetEngine().Input();
    using engine::Key;
    // Shift+Z and Y make again what Z and Backspace took back.
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    if (input.GetKeyDown(Key::Y) || (shift && input.GetKeyDown(Key::Z)))
        Redo();
    else if (input.GetKeyDown(Key::Z) || input.GetKeyDown(Key::Backspace))
        Undo();
}

void BoxPuzGame::HandleTouches() {
    engine::Engine& engine = GetEngine();
    const engine::InputState& input = engine.Input();
    if (GE::IsMouseDown() && input.PointerIsTouch()) touchStart_ = input.PointerPosition();
    if (!touchStart_ || !input.GetMouseButtonUp(0)) return;
    const engine::Vec2 down = *touchStart_;
    const engine::Vec2 up = input.PointerPosition();
    touchStart_.reset();
    if (auto direction = box::SwipeDirection({down.x, down.y}, {up.x, up.y})) {
        MovePlayer(direction->x, direction->y);
        return;
    }
    engine::Camera* camera = engine.MainCamera();
    BoxPuzPlayer* piece = player.Get();
    if (!camera || !piece) return;
    const engine::Vec3 local = GetObject().WorldToLocal(camera->ScreenToWorld(up));
    const box::Cell tapped =
        box::CellAtBoardPoint(local.x, local.y, boxPuzClassData.width, boxPuzClassData.height);
    if (auto direction = box::TapDirection({piece->x, piece->y}, tapped))
        MovePlayer(direction->x, direction->y);
}

void BoxPuzGame::OnUpdate() {
    HandleDebugKeys();
    if (gameEnd) return;
    StepBubbles();
    // The settings window stops the clock over the board: no move, undo or redo until it runs.
    const bool paused = GE::GamePaused();
    if (!paused) HandleUndoKeys();
    if (freezeInput || paused) {
        touchStart_.reset();  // a touch during an animation or a pause is not a move afterwards
        return;
    }
    const engine::InputState& input = GetEngine().Input();
    const int h = static_cast<int>(input.GetAxisRaw("Horizontal"));
    const int v = static_cast<int>(input.GetAxisRaw("Vertical"));
    if (h != 0 || v != 0) {
        MovePlayer(h, -v);
        return;
    }
    HandleTouches();
}

void BoxPuzGame::RemapRefs(const engine::RefRemap& remap) {
    remap(gridTemplate);
    remap(boxTemplate);
    remap(playerTemplate);
    remap(gridList);
    remap(player);
    remap(boxList);
}

void BoxPuzGame::Dump(nlohmann::json& entry) const {
    nlohmann::json boxes = nlohmann::json::array();
    for (box::Cell c : box::SortedBoxes(play_.pieces)) boxes.push_back(CellJson(c));
    entry["state"] = {{"classIndex", classIndex},
                      {"step", step},
                      {"freezeInput", freezeInput},
                      {"gameEnd", gameEnd},
                      {"bubbleIndex", bubbleIndex},
                      {"player", CellJson(play_.pieces.player)},
                      {"boxes", boxes},
                      {"undoDepth", play_.UndoDepth()},
                      {"redoDepth", play_.RedoDepth()}};
}

}  // namespace lumo
