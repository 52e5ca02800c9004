#include "game/scene/box_game_scene.h"

#include <string>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_game.h"
#include "game/box/box_puz_game_ui.h"
#include "game/box/box_puz_grid.h"
#include "game/box/box_puz_player.h"
#include "game/director/mode_screen.h"
#include "game/scene/canvas_order.h"
#include "game/scene/palette.h"
#include "game/scene/piece_stand_ins.h"
#include "game/scene/scene_pictures.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/scene_widgets.h"

namespace lumo {

namespace {

// World placement: one unit per cell; the camera shows 17.8 x 10 units. The board stands right
// of the step panel, and boards of more than 9 cells a side are drawn smaller.
constexpr engine::Vec3 kBoardCentre{0.6f, -0.3f, 0};
constexpr float kBoardFitCells = 9;
constexpr float kBackdropHeight = 10;
constexpr engine::Color kBackdropTint{0.2f, 0.19f, 0.24f, 1};

// Sorting orders, back to front.
constexpr int kBackdropOrder = -20;
constexpr int kFloorOrder = 1;
constexpr int kGoalOrder = 3;
constexpr int kWallOrder = 4;
constexpr int kBoxOrder = 6;
constexpr int kBoxMarkOrder = 7;
constexpr int kHintOrder = 8;  // over a box to be pushed, under the player
constexpr int kPlayerOrder = 9;

// The pieces' pictures are drawn 128 pixels to a cell (tools/make-pictures), so they stay
// sharp on large screens.
constexpr float kCellPixels = 128;

// The window's layout, in layout units from the top-left of the screen.
constexpr Box kStepBox{32, 28, 236, 150};
constexpr Box kBestBox{32, 190, 236, 30};
constexpr Box kHintNoteBox{32, 224, 236, 60};
constexpr Box kButtonsBox{32, 492, 236, 192};
constexpr float kButtonWidth = 112;
constexpr float kButtonHeight = 56;
constexpr float kButtonGap = 12;
// With the phone controls the rows are a fingertip tall and the column rises to make room.
constexpr Box kTouchButtonsBox{32, 418, 236, 266};
constexpr float kTouchButtonHeight = 82;
constexpr float kTouchButtonGap = 10;
// The arrows are only ever shown for touch, so they are a fingertip wide.
constexpr Box kArrowsBox{1010, 418, 246, 246};
constexpr float kArrowSize = 82;

engine::Object* Part(engine::Scene& scene, engine::Object* parent, const char* name,
                     engine::TexturePtr picture, int order, float pixelsPerUnit = kCellPixels) {
    engine::Object* part = scene.CreateObject(name, parent);
    AddSprite(*part, std::move(picture), engine::Color::White(), order, pixelsPerUnit);
    return part;
}

// A cell: the floor (the grid's own sprite, hidden for empty space by its tint), with the goal
// mark and the wall over it; the floor picture carries its own seams, so no land part. Every
// piece but the crate that shows Kavo (a plain crate lies under it) has a stand-in.
engine::Object* BuildGridTemplate(engine::Scene& scene, engine::Object* parent) {
    engine::Object* cell = scene.CreateObject("gridTemplate", parent);
    cell->SetActive(false);
    auto* grid = cell->AddComponent<BoxPuzGrid>();
    grid->spriteRenderer = AddSprite(*cell, PiecePicture(scene.GetEngine(), kBoxFloorPicture),
                                     engine::Color::White(), kFloorOrder, kCellPixels);
    grid->goalObject =
        Part(scene, cell, "goal", PiecePicture(scene.GetEngine(), kBoxGoalPicture), kGoalOrder);
    grid->wallObject =
        Part(scene, cell, "wall", PiecePicture(scene.GetEngine(), kBoxWallPicture), kWallOrder);
    return cell;
}

// A box: the plain crate (the grid's own sprite); the crate that shows Kavo covers it whole,
// and the mark of a box on a goal lies over either.
engine::Object* BuildBoxTemplate(engine::Scene& scene, engine::Object* parent,
                                 engine::TextureCache& textures) {
    engine::Object* crate = scene.CreateObject("boxTemplate", parent);
    crate->SetActive(false);
    auto* grid = crate->AddComponent<BoxPuzGrid>();
    grid->spriteRenderer = AddSprite(*crate, PiecePicture(scene.GetEngine(), kBoxCratePicture),
                                     engine::Color::White(), kBoxOrder, kCellPixels);
    engine::Object* kavo =
        Part(scene, crate, "kavo", textures.Load(kBoxKavoCratePicture), kBoxMarkOrder);
    kavo->SetActive(false);
    grid->kavoBoxObject = kavo;
    engine::Object* placed =
        Part(scene, crate, "placed", PiecePicture(scene.GetEngine(), kBoxPlacedPicture),
             kBoxMarkOrder + 1);
    placed->SetActive(false);
    grid->placedObject = placed;
    return crate;
}

engine::Object* BuildPlayerTemplate(engine::Scene& scene, engine::Object* parent) {
    engine::Object* piece = scene.CreateObject("playerTemplate", parent);
    piece->SetActive(false);
    piece->AddComponent<BoxPuzPlayer>();
    AddSprite(*piece, PiecePicture(scene.GetEngine(), kBoxPlayerPicture), engine::Color::White(),
              kPlayerOrder, kCellPixels);
    return piece;
}

void BuildBoxPuzGameUI(engine::Scene& scene, engine::Object* boxPuzGameRoot, bool touch) {
    engine::Object* window = MakeWindowObject(scene, "BoxPuzGameUI", canvas_order::kModeScreens);
    engine::Object* root = MakeWindowRoot(scene, window);

    engine::Object* panel = MakeStepPanel(scene, root, "Image", kStepBox, "步数", "m_lblStep");
    MakeLabel(scene, panel, "m_lblLevel", {16, 108, 204, 30}, "", 22, palette::kTextSoft);

    // The best result, under the step count, from a win until the next level.
    MakeHiddenLabel(scene, root, "m_lblBest", kBestBox, 20, palette::kText);
    MakeHiddenLabel(scene, root, "m_lblHintNote", kHintNoteBox, BoxPuzGameUI::kHintNoteFontSize,
                    palette::kAccent);

    engine::Object* buttons =
        MakeRect(scene, root, "buttons", touch ? kTouchButtonsBox : kButtonsBox);
    const float height = touch ? kTouchButtonHeight : kButtonHeight;
    const float gap = touch ? kTouchButtonGap : kButtonGap;
    // Undo and redo side by side in the middle row.
    MakeButtonGrid(scene, buttons,
                   {{"m_btnRestart", "重来"},
                    {"m_btnHelp", "帮助"},
                    {"m_btnUndo", "撤销"},
                    {"m_btnRedo", "重做"},
                    {"m_btnSetting", "设置"},
                    {"m_btnHint", "提示"}},
                   2, {kButtonWidth, height}, {kButtonGap, gap});

    // A cross of arrows at the bottom right, below the bubble column.
    engine::Object* arrows = MakeRect(scene, root, "m_goMobileRoot", kArrowsBox);
    struct Arrow {
        const char* name;
        const char* caption;
        float column, row;
    };
    for (const Arrow& a : {Arrow{"m_btnUp", "↑", 1, 0}, Arrow{"m_btnLeft", "←", 0, 1},
                           Arrow{"m_btnRight", "→", 2, 1}, Arrow{"m_btnDown", "↓", 1, 2}})
        MakeButton(scene, arrows, a.name,
                   {a.column * kArrowSize, a.row * kArrowSize, kArrowSize, kArrowSize}, a.caption,
                   ButtonKind::Normal);

    window->AddComponent<BoxPuzGameUI>();
    window->AddComponent<ModeScreen>(boxPuzGameRoot);
}

}  // namespace

std::vector<BoxPuzColorPair> BoxBoardColors() {
    return {
        // The pictures carry their own colours: every character shows them as drawn, and
        // empty space shows no floor.
        {BoxPuzClassData::CHAR_LAND, engine::Color::White()},
        {BoxPuzClassData::CHAR_GOAL, engine::Color::White()},
        {BoxPuzClassData::CHAR_WALL, engine::Color::White()},
        {BoxPuzClassData::CHAR_EMPTY, engine::Color::Hex(0x000000, 0)},
        {BoxPuzClassData::CHAR_BOX, engine::Color::White()},
    };
}

void BuildBoxPuzGameMode(engine::Scene& scene, engine::Object* boxPuzGameRoot, bool touch) {
    engine::TextureCache& textures = scene.GetEngine().Textures();
    engine::Object* backdrop = scene.CreateObject("backdrop", boxPuzGameRoot);
    AddSpriteOfHeight(*backdrop, textures.Load("external/images/bg/warehouse"), kBackdropTint,
                      kBackdropOrder, kBackdropHeight);

    engine::Object* gameObject = scene.CreateObject("BoxPuzGame", boxPuzGameRoot);
    engine::Object* templates = scene.CreateObject("templates", boxPuzGameRoot);
    auto* game = gameObject->AddComponent<BoxPuzGame>();
    game->gridTemplate = BuildGridTemplate(scene, templates);
    game->boxTemplate = BuildBoxTemplate(scene, templates, textures);
    game->playerTemplate = BuildPlayerTemplate(scene, templates);
    engine::Object* hintMarker = scene.CreateObject("hintMarker", gameObject);
    AddSprite(*hintMarker, PiecePicture(scene.GetEngine(), kBoxHintPicture), engine::Color::White(),
              kHintOrder, kCellPixels);
    hintMarker->SetActive(false);
    game->hintMarker = hintMarker;
    game->colorPairs = BoxBoardColors();
    game->boardCentre = kBoardCentre;
    game->boardFitCells = kBoardFitCells;

    BuildBoxPuzGameUI(scene, boxPuzGameRoot, touch);
}

}  // namespace lumo
