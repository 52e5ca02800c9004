#include "game/scene/fill_game_scene.h"
#include "game/scene/scene_pictures.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/director/mode_screen.h"
#include "game/fill/fill_game.h"
#include "game/fill/fill_game_grid.h"
#include "game/fill/fill_game_kavo.h"
#include "game/fill/fill_game_ui.h"
#include "game/scene/canvas_order.h"
#include "game/scene/colour_symbols.h"
#include "game/scene/drawn_pictures.h"
#include "game/scene/palette.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/scene_widgets.h"

namespace lumo {

namespace {

// World placement (one unit per cell; the scene's camera shows 10 units of height).
constexpr engine::Vec3 kBoardCentre{0.2f, -0.25f, 0};
constexpr float kBoardFrameMargin = 0.3f;
constexpr float kFramePixelsPerUnit = 72;  // the camera's layout units per world unit
constexpr engine::Vec3 kKavoPosition{6.4f, -2.4f, 0};
constexpr float kKavoHeight = 3;       // the standing figure is three cells tall
constexpr float kBackdropHeight = 10;  // the camera's whole visible height

// Sorting orders of the mode's sprites.
constexpr int kBackdropOrder = -20;
constexpr int kFrameOrder = -10;
constexpr int kHoleOrder = 1;
constexpr int kFaceOrder = 2;
constexpr int kSymbolOrder = 3;
constexpr int kHintOrder = 4;  // over the cells' faces and symbols
constexpr int kKavoOrder = 5;

constexpr engine::Color kHoleColor = engine::Color::Hex(0x0f0e17);
constexpr engine::Color kBackdropTint{0.32f, 0.3f, 0.4f, 1};

// Cell and palette pictures are drawn here rather than shipped, at this many pixels per side.
constexpr int kCellPixels = 64;
// A colour's symbol covers the middle half of its cell, swatch or button.
constexpr float kSymbolShare = 0.5f;

// The window's layout, in layout units from the top-left of the screen.
constexpr Box kScoreBox{32, 28, 280, 112};
constexpr Box kFinalSwatchBox{40, 168, 64, 64};
constexpr Box kFinalCaptionBox{120, 168, 200, 64};
constexpr Box kPaletteBox{40, 268, 252, 252};
constexpr float kSwatchSize = 68;
constexpr engine::Vec2 kSwatchSpacing{84, 84};
constexpr int kPaletteColumns = 3;
// Bottom left: the bubble column owns the top right of the screen.
constexpr Box kBestBox{32, 142, 282, 24};  // under the steps, above the win dialogue
constexpr Box kHintNoteBox{32, 522, 282, 30};
constexpr Box kHistoryButtonsBox{32, 556, 282, 56};
// With the phone controls both rows are a fingertip tall; undo and redo rise to make room.
constexpr Box kTouchHistoryButtonsBox{32, 524, 282, 82};
constexpr Box kTouchButtonsBox{32, 616, 282, 82};
constexpr Box kButtonsBox{32, 628, 282, 56};
constexpr float kButtonWidth = 86;
constexpr float kButtonGap = 12;

// A white rounded square with a transparent margin, so tinted neighbours show a seam between
// them; a soft lower edge gives the face some depth.
engine::Image CellFace(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const float d = RoundedRectDistance(size, size, 3, 9, x, y);
        const std::uint8_t shade = y > size * 0.78f ? 222 : 255;
        return Rgba{shade, shade, shade, EdgeCoverage(d)};
    });
}

// A recess with diagonal hatching: clearly not a colour of the palette.
engine::Image HoleFace(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const float d = RoundedRectDistance(size, size, 5, 7, x, y);
        const bool hatch = (x + y) % 12 < 2;
        const std::uint8_t v = hatch ? 58 : 30;
        return Rgba{v, v, static_cast<std::uint8_t>(v + 10), EdgeCoverage(d)};
    });
}

engine::Object* BuildCellTemplate(engine::Scene& scene, engine::Object* parent,
                                  engine::TextureCache& textures) {
    engine::Object* cell = scene.CreateObject("cellTemplate", parent);
    cell->SetActive(false);
    auto* collider = cell->AddComponent<engine::BoxCollider2D>();
    collider->size = {1, 1};
    auto* grid = cell->AddComponent<FillGameGrid>();
    engine::Object* face = scene.CreateObject("face", cell);
    grid->vaildSprite = AddSprite(*face, textures.FromImage("fill/cell", CellFace(kCellPixels)),
                                  engine::Color::White(), kFaceOrder, kCellPixels);
    engine::Object* hole = scene.CreateObject("hole", cell);
    grid->invalidSprite = AddSprite(*hole, textures.FromImage("fill/hole", HoleFace(kCellPixels)),
                                    engine::Color::White(), kHoleOrder, kCellPixels);
    engine::Object* symbol = scene.CreateObject("symbol", cell);
    // The picture is set per colour; the pixels per unit make any 64-pixel symbol half a cell.
    grid->symbolSprite = AddSprite(*symbol, nullptr, engine::Color::White(), kSymbolOrder,
                                   kCellPixels / kSymbolShare);
    symbol->SetActive(false);
    return cell;
}

engine::Object* BuildKavo(engine::Scene& scene, engine::Object* parent,
                          engine::TextureCache& textures) {
    engine::Object* kavo = scene.CreateObject("kavo", parent);
    kavo->SetLocalPosition(kKavoPosition);
    engine::SpriteRenderer* figure = AddSpriteOfHeight(
        *kavo, textures.Load(kFillFigurePicture), engine::Color::White(), kKavoOrder, kKavoHeight);
    auto* collider = kavo->AddComponent<engine::BoxCollider2D>();
    engine::Vec2 size = figure->LocalSize();
    collider->size = size.x > 0 ? size : engine::Vec2{1.5f, 3};
    kavo->AddComponent<FillGameKavo>();
    kavo->SetActive(false);  // each level shows it or not
    return kavo;
}

void BuildScenery(engine::Scene& scene, engine::Object* root, engine::TextureCache& textures) {
    engine::Object* backdrop = scene.CreateObject("backdrop", root);
    // The workshop picture over the camera's 17.8 x 10 units.
    AddSpriteOfHeight(*backdrop, textures.Load(kFillBackdropPicture), kBackdropTint, kBackdropOrder,
                      kBackdropHeight);
    engine::Object* frame = scene.CreateObject("boardFrame", root);
    frame->SetLocalPosition(kBoardCentre);
    // Drawn at the size it is shown (square boards), so its corners keep their radius.
    const float side = std::max(kFillBoardWidth, kFillBoardHeight) + 2 * kBoardFrameMargin;
    const int pixels = static_cast<int>(side * kFramePixelsPerUnit);
    AddSprite(*frame, textures.FromImage("fill/frame", RoundedSquare(pixels, 18)), palette::kPanel,
              kFrameOrder, kFramePixelsPerUnit);
}

// The symbol over a swatch of `side` layout units, hidden until a colour and the setting show it.
void AddSymbolImage(engine::Scene& scene, engine::Object& swatch, float side) {
    engine::Object* symbol = scene.CreateObject("m_imgSymbol", &swatch);
    const float inset = side * (1 - kSymbolShare) / 2;
    Stretch(*symbol, inset, inset, inset, inset);
    symbol->AddComponent<engine::UiImage>(nullptr, engine::Color::White(), false);
    symbol->SetActive(false);
}

void BuildColorItemTemplate(engine::Scene& scene, engine::Object* paletteRoot,
                            engine::TextureCache& textures) {
    engine::UiImage* swatch = MakeImage(
        scene, paletteRoot, "m_itemColor", {0, 0, kSwatchSize, kSwatchSize}, engine::Color::White(),
        textures.FromImage("fill/swatch", RoundedSquare(kCellPixels)));
    engine::Object& item = swatch->GetObject();
    auto* button = item.AddComponent<engine::Button>();
    button->SetTargetGraphic(swatch);
    engine::Object* ring = scene.CreateObject("m_goSelected", &item);
    Stretch(*ring, -6, -6, -6, -6);
    auto* ringImage = ring->AddComponent<engine::UiImage>(
        textures.FromImage("fill/ring", Ring(kCellPixels)), palette::kText, false);
    (void)ringImage;
    ring->SetActive(false);
    AddSymbolImage(scene, item, kSwatchSize);
    // A hinted colour: a wider ring in the accent colour, outside the picked one.
    engine::Object* hint = scene.CreateObject("m_goHint", &item);
    Stretch(*hint, -12, -12, -12, -12);
    hint->AddComponent<engine::UiImage>(textures.FromImage("fill/ring", Ring(kCellPixels)),
                                        palette::kAccent, false);
    hint->SetActive(false);
    item.SetActive(false);
}

void BuildFillGameUI(engine::Scene& scene, engine::Object* fillGameRoot,
                     engine::TextureCache& textures, bool touch) {
    engine::Object* window = MakeWindowObject(scene, "FillGameUI", canvas_order::kModeScreens);
    engine::Object* root = MakeWindowRoot(scene, window);

    MakeStepPanel(scene, root, "计分板背景", kScoreBox, "剩余步数", "m_lblRemainStep");

    engine::UiImage* target =
        MakeImage(scene, root, "m_imgFinalColor", kFinalSwatchBox, engine::Color::White(),
                  textures.FromImage("fill/target", RoundedSquare(kCellPixels)));
    AddSymbolImage(scene, target->GetObject(), kFinalSwatchBox.w);
    MakeLabel(scene, root, "finalCaption", kFinalCaptionBox, "目标颜色", 24, palette::kText,
              engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);

    engine::Object* paletteRoot = MakeRect(scene, root, "m_tfRoot", kPaletteBox);
    BuildColorItemTemplate(scene, paletteRoot, textures);

    const Box buttonsBox = touch ? kTouchButtonsBox : kButtonsBox;
    const Box historyBox = touch ? kTouchHistoryButtonsBox : kHistoryButtonsBox;
    engine::Object* buttons = MakeRect(scene, root, "buttons", buttonsBox);
    MakeButtonGrid(scene, buttons,
                   {{"m_btnRestart", "重来"}, {"m_btnHelp", "帮助"}, {"m_btnSetting", "设置"}}, 3,
                   {kButtonWidth, buttonsBox.h}, {kButtonGap, 0});

    // The best result, under the steps left, from a win until the next level.
    MakeHiddenLabel(scene, root, "m_lblBest", kBestBox, 18, palette::kText);
    // What a hint says, under the palette; with the taller touch buttons there, under the steps
    // left, where the best result is shown only once a hint has gone with the winning fill.
    MakeHiddenLabel(scene, root, "m_lblHintNote", touch ? kBestBox : kHintNoteBox, 18,
                    palette::kAccent);

    engine::Object* history = MakeRect(scene, root, "history", historyBox);
    MakeButtonGrid(scene, history,
                   {{"m_btnUndo", "撤销"}, {"m_btnRedo", "重做"}, {"m_btnHint", "提示"}}, 3,
                   {kButtonWidth, historyBox.h}, {kButtonGap, 0});

    auto* ui = window->AddComponent<FillGameUI>();
    ui->paletteColumns = kPaletteColumns;
    ui->paletteSpacing = kSwatchSpacing;
    window->AddComponent<ModeScreen>(fillGameRoot);
}

}  // namespace

std::vector<engine::Color> FillGamePalette() {
    return {
        kHoleColor,
        // Lightness (CIE L*) climbs by about 10.3 from one to the next, so that every two stay
        // at least 10 apart in greyscale and to every kind of colour blindness the content
        // checker simulates.
        engine::Color::Hex(0x241755),  // 1 indigo, the darkest
        engine::Color::Hex(0x6e1234),  // 2 wine
        engine::Color::Hex(0x045195),  // 3 blue
        engine::Color::Hex(0xbd3c11),  // 4 vermilion
        engine::Color::Hex(0x1e9564),  // 5 green
        engine::Color::Hex(0xe47dad),  // 6 pink
        engine::Color::Hex(0x64c6e7),  // 7 sky
        engine::Color::Hex(0xf1d64e),  // 8 yellow
        engine::Color::Hex(0xf7f3e2),  // 9 cream, the lightest
    };
}

std::vector<std::string> FillGameColourNames() {
    return {"", "靛蓝色", "酒红色", "蓝色", "朱红色", "绿色", "粉色", "天蓝色", "黄色", "米白色"};
}

void BuildFillGameMode(engine::Scene& scene, engine::Object* fillGameRoot, bool touch) {
    engine::TextureCache& textures = scene.GetEngine().Textures();
    BuildScenery(scene, fillGameRoot, textures);

    engine::Object* gameObject = scene.CreateObject("FillGame", fillGameRoot);
    engine::Object* board = scene.CreateObject("board", gameObject);
    board->SetLocalPosition(kBoardCentre);
    engine::Object* cellTemplate = BuildCellTemplate(scene, gameObject, textures);
    engine::Object* kavo = BuildKavo(scene, gameObject, textures);
    engine::Object* hintMarker = scene.CreateObject("hintMarker", board);
    AddSprite(*hintMarker, textures.FromImage("fill/hintRing", Ring(kCellPixels)), palette::kAccent,
              kHintOrder, kCellPixels);
    hintMarker->SetActive(false);

    auto* game = gameObject->AddComponent<FillGame>();
    game->gridRoot = board;
    game->gridTemplate = cellTemplate;
    game->colors = FillGamePalette();
    game->symbols = ColourSymbolPictures(textures, static_cast<int>(game->colors.size()));
    game->colourNames = FillGameColourNames();
    game->symbolNames = ColourSymbolNames(static_cast<int>(game->colors.size()));
    game->canvasWidth = kFillBoardWidth;
    game->canvasHeight = kFillBoardHeight;
    game->kavoObj = kavo;
    game->hintMarker = hintMarker;

    BuildFillGameUI(scene, fillGameRoot, textures, touch);
}

}  // namespace lumo
