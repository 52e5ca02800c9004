#include "game/scene/box_game_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
#include "game/scene/drawn_pictures.h"
#include "game/scene/palette.h"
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
constexpr int kLandOrder = 2;
constexpr int kGoalOrder = 3;
constexpr int kWallOrder = 4;
constexpr int kBoxOrder = 6;
constexpr int kBoxMarkOrder = 7;
constexpr int kPlayerOrder = 9;

constexpr int kCellPixels = 64;

// The board's own colours (the tints of the characters are in BoxBoardColors).
constexpr Rgba kSeam{60, 44, 30, 70};
constexpr Rgba kGoalInk{168, 92, 30, 255};
constexpr Rgba kGoalEdge{70, 40, 20, 255};
constexpr Rgba kBrick{104, 108, 138, 255};
constexpr Rgba kBrickDark{58, 60, 82, 255};
constexpr Rgba kMortar{34, 34, 48, 255};
constexpr Rgba kPlank{92, 56, 24, 255};
constexpr Rgba kCheck{255, 255, 255, 255};
constexpr Rgba kCheckDisc{46, 140, 90, 255};
constexpr Rgba kPlayerBody{34, 118, 150, 255};
constexpr Rgba kPlayerEdge{12, 34, 48, 255};
constexpr Rgba kNone{0, 0, 0, 0};

// The window's layout, in layout units from the top-left of the screen.
constexpr Box kStepBox{32, 28, 236, 150};
constexpr Box kButtonsBox{32, 492, 236, 192};
constexpr float kButtonWidth = 112;
constexpr float kButtonHeight = 56;
constexpr float kButtonGap = 12;
constexpr Box kArrowsBox{1040, 448, 216, 216};
constexpr float kArrowSize = 72;

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distance of pixel (x, y) from a disc of `radius` around the picture's centre.
float DiscDistance(int size, float radius, int x, int y) {
    return Length(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f) - radius;
}

Rgba WithAlpha(Rgba c, std::uint8_t a) {
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(c.a * a / 255)};
}

// Over `under`, `over` at its coverage.
Rgba Over(Rgba under, Rgba over) {
    const float a = over.a / 255.0f;
    const float b = under.a / 255.0f;
    const float out = a + b * (1 - a);
    if (out <= 0) return kNone;
    auto mix = [&](std::uint8_t o, std::uint8_t u) {
        return static_cast<std::uint8_t>((o * a + u * b * (1 - a)) / out);
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b),
            static_cast<std::uint8_t>(out * 255)};
}

// The floor under every enterable cell: a flat square, tinted by its character.
engine::Image FloorBase(int size) {
    return DrawPicture(size, size, [](int, int) { return Rgba{255, 255, 255, 255}; });
}

// Land: the seams of a tiled floor, so floor reads as floor beside empty space.
engine::Image LandTiles(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
        return edge ? kSeam : kNone;
    });
}

// A goal: a thick ring round the cell's edge with a diamond in the middle. The ring is wider
// than a box, so a box standing on a goal still shows it around itself.
engine::Image GoalMark(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const float r = DiscDistance(size, size * 0.44f, x, y);
        const float inner = DiscDistance(size, size * 0.34f, x, y);
        const float ring = std::max(r, -inner);
        const float cx = std::fabs(x + 0.5f - size * 0.5f);
        const float cy = std::fabs(y + 0.5f - size * 0.5f);
        const float diamond = cx + cy - size * 0.14f;
        Rgba c = WithAlpha(kGoalEdge, EdgeCoverage(std::min(ring, diamond) - 2));
        c = Over(c, WithAlpha(kGoalInk, EdgeCoverage(std::min(ring, diamond))));
        return c;
    });
}

// A wall: a block of bricks in staggered rows with dark mortar and a lit top edge.
engine::Image WallBricks(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const int rowHeight = size / 4;
        const int row = y / rowHeight;
        const int offset = (row % 2) * (size / 4);
        const bool mortar = y % rowHeight < 3 || (x + offset) % (size / 2) < 3;
        if (mortar) return kMortar;
        return y % rowHeight < 6 ? kBrick : kBrickDark;
    });
}

// The body of a box, tinted by the box character: a rounded square inset from the cell.
engine::Image CrateBody(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const float d = RoundedRectDistance(size, size, size * 0.11f, 6, x, y);
        const std::uint8_t shade = y > size * 0.72f ? 214 : 255;
        return Rgba{shade, shade, shade, EdgeCoverage(d)};
    });
}

// The planks of a plain box: a frame and a cross brace.
engine::Image CrateBraces(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const float frame = std::max(RoundedRectDistance(size, size, size * 0.11f, 6, x, y),
                                     -RoundedRectDistance(size, size, size * 0.2f, 3, x, y));
        const float u = x + 0.5f - size * 0.5f;
        const float v = y + 0.5f - size * 0.5f;
        const float inside = RoundedRectDistance(size, size, size * 0.2f, 3, x, y);
        const float cross =
            std::max(std::min(std::fabs(u - v), std::fabs(u + v)) / 1.414f - 2.5f, inside);
        return WithAlpha(kPlank, EdgeCoverage(std::min(frame, cross)));
    });
}

// The mark of a box on a goal: a white tick on a green disc in the box's top-right corner.
engine::Image PlacedTick(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const float cx = size * 0.72f, cy = size * 0.28f, radius = size * 0.2f;
        const float disc = Length(x + 0.5f - cx, y + 0.5f - cy) - radius;
        // The tick: two strokes, short down-right then long up-right.
        auto segment = [&](float ax, float ay, float bx, float by) {
            const float px = x + 0.5f - ax, py = y + 0.5f - ay;
            const float dx = bx - ax, dy = by - ay;
            const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            return Length(px - t * dx, py - t * dy) - size * 0.035f;
        };
        const float tick =
            std::min(segment(cx - radius * 0.5f, cy, cx - radius * 0.1f, cy + radius * 0.45f),
                     segment(cx - radius * 0.1f, cy + radius * 0.45f, cx + radius * 0.55f,
                             cy - radius * 0.45f));
        Rgba c = WithAlpha(kPlayerEdge, EdgeCoverage(disc - 1.5f));
        c = Over(c, WithAlpha(kCheckDisc, EdgeCoverage(disc)));
        return Over(c, WithAlpha(kCheck, EdgeCoverage(tick)));
    });
}

// The player: a dark round token with two white eyes, the only round piece on the board.
engine::Image PlayerToken(int size) {
    return DrawPicture(size, size, [size](int x, int y) {
        const float body = DiscDistance(size, size * 0.36f, x, y);
        Rgba c = WithAlpha(kPlayerEdge, EdgeCoverage(body - 2.5f));
        c = Over(c, WithAlpha(kPlayerBody, EdgeCoverage(body)));
        for (float ex : {0.39f, 0.61f}) {
            const float eye = Length(x + 0.5f - size * ex, y + 0.5f - size * 0.44f) - size * 0.06f;
            c = Over(c, WithAlpha(kCheck, EdgeCoverage(eye)));
        }
        return c;
    });
}

engine::Object* Part(engine::Scene& scene, engine::Object* parent, const char* name,
                     engine::TexturePtr picture, int order, float pixelsPerUnit = kCellPixels) {
    engine::Object* part = scene.CreateObject(name, parent);
    AddSprite(*part, std::move(picture), engine::Color::White(), order, pixelsPerUnit);
    return part;
}

engine::Object* BuildGridTemplate(engine::Scene& scene, engine::Object* parent,
                                  engine::TextureCache& textures) {
    engine::Object* cell = scene.CreateObject("gridTemplate", parent);
    cell->SetActive(false);
    auto* grid = cell->AddComponent<BoxPuzGrid>();
    grid->spriteRenderer = AddSprite(*cell, textures.FromImage("box/floor", FloorBase(kCellPixels)),
                                     engine::Color::White(), kFloorOrder, kCellPixels);
    grid->landObject = Part(scene, cell, "land",
                            textures.FromImage("box/land", LandTiles(kCellPixels)), kLandOrder);
    grid->goalObject = Part(scene, cell, "goal",
                            textures.FromImage("box/goal", GoalMark(kCellPixels)), kGoalOrder);
    grid->wallObject = Part(scene, cell, "wall",
                            textures.FromImage("box/wall", WallBricks(kCellPixels)), kWallOrder);
    return cell;
}

engine::Object* BuildBoxTemplate(engine::Scene& scene, engine::Object* parent,
                                 engine::TextureCache& textures) {
    engine::Object* crate = scene.CreateObject("boxTemplate", parent);
    crate->SetActive(false);
    auto* grid = crate->AddComponent<BoxPuzGrid>();
    grid->spriteRenderer =
        AddSprite(*crate, textures.FromImage("box/crate", CrateBody(kCellPixels)),
                  engine::Color::White(), kBoxOrder, kCellPixels);
    grid->boxObject =
        Part(scene, crate, "braces", textures.FromImage("box/braces", CrateBraces(kCellPixels)),
             kBoxMarkOrder);
    // The character's round avatar on the box it rides, at half a cell across.
    engine::Object* kavo = scene.CreateObject("kavo", crate);
    AddSpriteOfHeight(*kavo, textures.Load("external/images/avatar/kavo"), engine::Color::White(),
                      kBoxMarkOrder, 0.56f);
    kavo->SetActive(false);
    grid->kavoBoxObject = kavo;
    engine::Object* placed =
        Part(scene, crate, "placed", textures.FromImage("box/placed", PlacedTick(kCellPixels)),
             kBoxMarkOrder + 1);
    placed->SetActive(false);
    grid->placedObject = placed;
    return crate;
}

engine::Object* BuildPlayerTemplate(engine::Scene& scene, engine::Object* parent,
                                    engine::TextureCache& textures) {
    engine::Object* piece = scene.CreateObject("playerTemplate", parent);
    piece->SetActive(false);
    piece->AddComponent<BoxPuzPlayer>();
    AddSprite(*piece, textures.FromImage("box/player", PlayerToken(kCellPixels)),
              engine::Color::White(), kPlayerOrder, kCellPixels);
    return piece;
}

void BuildBoxPuzGameUI(engine::Scene& scene, engine::Object* boxPuzGameRoot) {
    engine::Object* window = MakeWindowObject(scene, "BoxPuzGameUI", canvas_order::kModeScreens);
    engine::Object* root = MakeWindowRoot(scene, window);

    engine::UiImage* panel = MakeImage(scene, root, "Image", kStepBox, palette::kPanel);
    engine::Object* panelObject = &panel->GetObject();
    MakeLabel(scene, panelObject, "caption", {16, 10, 204, 30}, "步数", 22, palette::kTextSoft);
    MakeLabel(scene, panelObject, "m_lblStep", {16, 38, 204, 66}, "0", 52, palette::kText,
              engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    MakeLabel(scene, panelObject, "m_lblLevel", {16, 108, 204, 30}, "", 22, palette::kTextSoft);

    engine::Object* buttons = MakeRect(scene, root, "buttons", kButtonsBox);
    // Undo and redo side by side in the middle row.
    const char* captions[] = {"重来", "帮助", "撤销", "前进", "设置"};
    const char* names[] = {"m_btnRestart", "m_btnHelp", "m_btnUndo", "m_btnRedo", "m_btnSetting"};
    for (int i = 0; i < 5; ++i)
        MakeButton(scene, buttons, names[i],
                   {(i % 2) * (kButtonWidth + kButtonGap), (i / 2) * (kButtonHeight + kButtonGap),
                    kButtonWidth, kButtonHeight},
                   captions[i], ButtonKind::Small);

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
        {BoxPuzClassData::CHAR_LAND, engine::Color::Hex(0xd8c3a0)},
        {BoxPuzClassData::CHAR_GOAL, engine::Color::Hex(0xd8c3a0)},
        {BoxPuzClassData::CHAR_WALL, engine::Color::Hex(0x2b2d42)},
        {BoxPuzClassData::CHAR_EMPTY, engine::Color::Hex(0x000000, 0)},
        {BoxPuzClassData::CHAR_BOX, engine::Color::Hex(0xc98a4b)},
    };
}

void BuildBoxPuzGameMode(engine::Scene& scene, engine::Object* boxPuzGameRoot) {
    engine::TextureCache& textures = scene.GetEngine().Textures();
    engine::Object* backdrop = scene.CreateObject("backdrop", boxPuzGameRoot);
    AddSpriteOfHeight(*backdrop, textures.Load("external/images/bg/warehouse"), kBackdropTint,
                      kBackdropOrder, kBackdropHeight);

    engine::Object* gameObject = scene.CreateObject("BoxPuzGame", boxPuzGameRoot);
    engine::Object* templates = scene.CreateObject("templates", boxPuzGameRoot);
    auto* game = gameObject->AddComponent<BoxPuzGame>();
    game->gridTemplate = BuildGridTemplate(scene, templates, textures);
    game->boxTemplate = BuildBoxTemplate(scene, templates, textures);
    game->playerTemplate = BuildPlayerTemplate(scene, templates, textures);
    game->colorPairs = BoxBoardColors();
    game->boardCentre = kBoardCentre;
    game->boardFitCells = kBoardFitCells;

    BuildBoxPuzGameUI(scene, boxPuzGameRoot);
}

}  // namespace lumo
