#include "game/scene/fill_game_scene.h"
#include "game/scene/scene_pictures.h"

#include <string>
#include <utility>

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
constexpr float kFramePixelsPerUnit = 72;  // the camera's layout units per world unit
constexpr engine::Vec3 kKavoPosition{6.4f, -2.4f, 0};
constexpr float kKavoHeight = 3;       // the standing figure is three cells tall
constexpr float kBackdropHeight = 10;  // the camera's whole visible height

// Sorting orders of the mode's sprites.
constexpr int kBackdropOrder = -20;
constexpr int kFrameOrder = -10;
constexpr int kHoleOrder = 1;
constexpr int kFaceOrder = 2;
constexpr int kGlossOrder = 3;   // the shine, untinted over the coloured face
constexpr int kSymbolOrder = 4;  // over the shine, so nothing dims it
constexpr int kHintOrder = 5;    // over the cells' faces and symbols
constexpr int kKavoOrder = 6;

constexpr engine::Color kHoleColor = engine::Color::Hex(0x0f0e17);
constexpr engine::Color kBackdropTint{0.32f, 0.3f, 0.4f, 1};

// The symbols are drawn this many pixels a side.
constexpr int kSymbolPixels = 64;
// The plain square a face falls back to when its picture is missing.
constexpr int kPlainFacePixels = 64;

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

// A face is one cell (or one swatch) whatever its picture's resolution; without the picture, or
// with one that does not decode, the board still shows its colours on plain squares, so damaged
// content stays playable.
engine::TexturePtr FacePicture(engine::Engine& engine) {
    if (engine::TexturePtr shipped = LoadDecoded(engine, kFillCellPicture)) return shipped;
    return engine.Textures().FromImage("fill/plainFace", RoundedSquare(kPlainFacePixels));
}

// The ring round a picked colour or a hinted cell marks by shape, so it has a stand-in too.
engine::TexturePtr RingPicture(engine::Engine& engine) {
    if (engine::TexturePtr shipped = LoadDecoded(engine, kFillRingPicture)) return shipped;
    return engine.Textures().FromImage("fill/plainRing", Ring(kPlainFacePixels));
}

engine::Object* BuildCellTemplate(engine::Scene& scene, engine::Object* parent,
                                  engine::TextureCache& textures) {
    engine::Object* cell = scene.CreateObject("cellTemplate", parent);
    cell->SetActive(false);
    auto* collider = cell->AddComponent<engine::BoxCollider2D>();
    collider->size = {1, 1};
    auto* grid = cell->AddComponent<FillGameGrid>();
    engine::Object* face = scene.CreateObject("face", cell);
    grid->vaildSprite = AddSpriteOfHeight(*face, FacePicture(scene.GetEngine()),
                                          engine::Color::White(), kFaceOrder, 1);
    // The shine lies on the face, so a hole (whose face is hidden) has none.
    engine::Object* gloss = scene.CreateObject("gloss", face);
    AddSpriteOfHeight(*gloss, textures.Load(kFillCellGlossPicture), engine::Color::White(),
                      kGlossOrder, 1);
    engine::Object* hole = scene.CreateObject("hole", cell);
    if (engine::TexturePtr recess = LoadDecoded(scene.GetEngine(), kFillHolePicture))
        grid->invalidSprite =
            AddSpriteOfHeight(*hole, std::move(recess), engine::Color::White(), kHoleOrder, 1);
    else
        grid->invalidSprite =
            AddSpriteOfHeight(*hole, FacePicture(scene.GetEngine()), kHoleColor, kHoleOrder, 1);
    engine::Object* symbol = scene.CreateObject("symbol", cell);
    // The picture is set per colour; the pixels per unit make a symbol half a cell.
    grid->symbolSprite = AddSprite(*symbol, nullptr, engine::Color::White(), kSymbolOrder,
                                   kSymbolPixels / kColourSymbolShare);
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
    if (engine::TexturePtr tray = textures.Load(kFillBoardPicture)) {
        AddSpriteOfHeight(*frame, std::move(tray), engine::Color::White(), kFrameOrder,
                          kFillTraySide);
        return;
    }
    // Without the picture a plain panel, drawn at the size it is shown so its corners keep
    // their radius.
    const int pixels = static_cast<int>(kFillTraySide * kFramePixelsPerUnit);
    AddSprite(*frame, textures.FromImage("fill/plainTray", RoundedSquare(pixels, 18)),
              palette::kPanel, kFrameOrder, kFramePixelsPerUnit);
}

// The cell's shine over a swatch, under its symbol and untouched by its tint; none without its
// picture, as an image without a picture would cover the swatch.
void AddGlossImage(engine::Scene& scene, engine::Object& swatch, engine::TextureCache& textures) {
    engine::TexturePtr shine = textures.Load(kFillCellGlossPicture);
    if (!shine) return;
    engine::Object* gloss = scene.CreateObject("gloss", &swatch);
    Stretch(*gloss);
    gloss->AddComponent<engine::UiImage>(std::move(shine), engine::Color::White(), false);
}

void BuildColorItemTemplate(engine::Scene& scene, engine::Object* paletteRoot,
                            engine::TextureCache& textures) {
    // A palette button is a cell's face, so the colour to pick looks like the cells it paints.
    engine::UiImage* swatch =
        MakeImage(scene, paletteRoot, "m_itemColor", {0, 0, kSwatchSize, kSwatchSize},
                  engine::Color::White(), FacePicture(scene.GetEngine()));
    engine::Object& item = swatch->GetObject();
    auto* button = item.AddComponent<engine::Button>();
    button->SetTargetGraphic(swatch);
    engine::Object* ring = scene.CreateObject("m_goSelected", &item);
    Stretch(*ring, -6, -6, -6, -6);
    ring->AddComponent<engine::UiImage>(RingPicture(scene.GetEngine()), palette::kText, false);
    ring->SetActive(false);
    AddGlossImage(scene, item, textures);
    AddSymbolImage(scene, item, kSwatchSize);
    // A hinted colour: a wider ring in the accent colour, outside the picked one.
    engine::Object* hint = scene.CreateObject("m_goHint", &item);
    Stretch(*hint, -12, -12, -12, -12);
    hint->AddComponent<engine::UiImage>(RingPicture(scene.GetEngine()), palette::kAccent, false);
    hint->SetActive(false);
    item.SetActive(false);
}

void BuildFillGameUI(engine::Scene& scene, engine::Object* fillGameRoot,
                     engine::TextureCache& textures, bool touch) {
    engine::Object* window = MakeWindowObject(scene, "FillGameUI", canvas_order::kModeScreens);
    engine::Object* root = MakeWindowRoot(scene, window);

    MakeStepPanel(scene, root, "计分板背景", kScoreBox, "剩余步数", "m_lblRemainStep");

    engine::UiImage* target = MakeImage(scene, root, "m_imgFinalColor", kFinalSwatchBox,
                                        engine::Color::White(), FacePicture(scene.GetEngine()));
    AddGlossImage(scene, target->GetObject(), textures);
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
    MakeHiddenLabel(scene, root, "m_lblHintNote", touch ? kBestBox : kHintNoteBox,
                    FillGameUI::kHintNoteFontSize, palette::kAccent);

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
    AddSpriteOfHeight(*hintMarker, RingPicture(scene.GetEngine()), palette::kAccent, kHintOrder, 1);
    hintMarker->SetActive(false);

    auto* game = gameObject->AddComponent<FillGame>();
    game->gridRoot = board;
    game->gridTemplate = cellTemplate;
    game->colors = FillGamePalette();
    game->symbols = ColourSymbolPictures(scene.GetEngine(), static_cast<int>(game->colors.size()));
    game->colourNames = FillGameColourNames();
    game->symbolNames = ColourSymbolNames(static_cast<int>(game->colors.size()));
    game->canvasWidth = kFillBoardWidth;
    game->canvasHeight = kFillBoardHeight;
    game->kavoObj = kavo;
    game->hintMarker = hintMarker;

    BuildFillGameUI(scene, fillGameRoot, textures, touch);
}

}  // namespace lumo
