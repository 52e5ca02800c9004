/*
 * Draws the palette's marker shapes from signed distance formulas and hands them out as names,
 * textures and a child image. A palette index k of 1 or more becomes symbol (k - 1) % 9 for names
 * and pictures alike, which keeps a spoken name and its drawing in step. Textures come from the
 * stored drawings first, and the formulas are used where a load yields nothing. Shape numbers,
 * names and stored drawings share one order, so a change to one needs the same change in the
 * others.
 */
#include "game/scene/colour_symbols.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "game/scene/drawn_pictures.h"
#include "game/scene/scene_pictures.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/scene_widgets.h"

namespace lumo {

namespace {

// Shapes as signed distances (<= 0 inside) in a square from -1 to 1, y down.
struct P {
    float x, y;
};

float Length(P p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

float Disc(P p, P centre, float radius) {
    return Length({p.x - centre.x, p.y - centre.y}) - radius;
}

// The first term measures from outside, the second is the negative depth inside. For half sides of
// 0.5, the point (0.8, 0.9) gives dx 0.3 and dy 0.4, so 0.5.
float Rect(P p, P centre, float halfW, float halfH) {
    const float dx = std::fabs(p.x - centre.x) - halfW;
    const float dy = std::fabs(p.y - centre.y) - halfH;
    return Length({std::max(dx, 0.0f), std::max(dy, 0.0f)}) + std::min(std::max(dx, dy), 0.0f);
}

// An upright equilateral triangle of circumradius about `r`, its point at the top.
float Triangle(P p, float r) {
    const float k = std::sqrt(3.0f);
    p.y = -p.y - 0.1f;  // y up, nudged down so the shape's weight sits in the middle
    p.x = std::fabs(p.x) - r;
    p.y = p.y + r / k;
    // Folds the region beyond the slanted side onto the base, so one segment test serves all three
    // sides.
    if (p.x + k * p.y > 0) p = {(p.x - k * p.y) / 2, (-k * p.x - p.y) / 2};
    p.x -= std::clamp(p.x, -2 * r, 0.0f);
    return -Length(p) * (p.y < 0 ? -1.0f : 1.0f);
}

// Turning the point instead of the shape keeps lengths, so the distances stay true.
P Rotate45(P p) {
    const float c = std::sqrt(0.5f);
    return {c * (p.x - p.y), c * (p.x + p.y)};
}

float Plus(P p) {
    return std::min(Rect(p, {0, 0}, 0.62f, 0.17f), Rect(p, {0, 0}, 0.17f, 0.62f));
}

float SymbolDistance(int symbol, P p) {
    switch (symbol) {
        case 0:  // disc
            return Disc(p, {0, 0}, 0.44f);
        case 1:  // square
            return Rect(p, {0, 0}, 0.5f, 0.5f);
        case 2:  // triangle
            return Triangle(p, 0.62f);
        case 3:  // diamond
            return Rect(Rotate45(p), {0, 0}, 0.45f, 0.45f);
        case 4:  // plus
            return Plus(p);
        case 5:  // cross
            return Plus(Rotate45(p));
        case 6:  // ring
            // A band 0.14 to either side of radius 0.47, so from 0.33 to 0.61.
            return std::fabs(Length(p) - 0.47f) - 0.14f;
        case 7:  // two bars
            return std::min(Rect(p, {0, -0.27f}, 0.6f, 0.13f), Rect(p, {0, 0.27f}, 0.6f, 0.13f));
        default:  // four dots
            return std::min(
                std::min(Disc(p, {-0.32f, -0.32f}, 0.23f), Disc(p, {0.32f, -0.32f}, 0.23f)),
                std::min(Disc(p, {-0.32f, 0.32f}, 0.23f), Disc(p, {0.32f, 0.32f}, 0.23f)));
    }
}

}  // namespace

engine::Image ColourSymbol(int symbol, int size) {
    const float half = size * 0.5f;
    return DrawPicture(size, size, [&](int x, int y) {
        // Samples pixel centres: at size 64, x = 0 maps to -0.984 and x = 63 to 0.984.
        const P p{(x + 0.5f - half) / half, (y + 0.5f - half) / half};
        // Multiplying by half turns the distance back into pixels, so the edge softness doesn't
        // grow with the size.
        return Rgba{255, 255, 255, EdgeCoverage(SymbolDistance(symbol, p) * half)};
    });
}

std::string_view ColourSymbolName(int symbol) {
    // In the order of SymbolDistance's shapes.
    constexpr std::string_view kNames[kColourSymbolCount] = {
        "圆形", "方形", "三角形", "菱形", "加号", "叉号", "圆环", "双横线", "四点"};
    // The second modulo brings negatives into range: -1 gives 8, and 9 gives 0.
    return kNames[((symbol % kColourSymbolCount) + kColourSymbolCount) % kColourSymbolCount];
}

std::vector<std::string> ColourSymbolNames(int paletteSize) {
    // A negative size would turn into a huge unsigned count, so it is raised to 0.
    std::vector<std::string> names(static_cast<std::size_t>(std::max(paletteSize, 0)));
    for (int index = 1; index < paletteSize; ++index)
        names[static_cast<std::size_t>(index)] =
            std::string(ColourSymbolName((index - 1) % kColourSymbolCount));
    return names;
}

std::vector<engine::TexturePtr> ColourSymbolPictures(engine::Engine& engine, int paletteSize) {
    static_assert(kFillSymbolPictures.size() == kColourSymbolCount);
    constexpr int kPixels = 64;  // the drawings' size
    std::vector<engine::TexturePtr> pictures(static_cast<std::size_t>(std::max(paletteSize, 0)));
    for (int index = 1; index < paletteSize; ++index) {
        const int symbol = (index - 1) % kColourSymbolCount;
        engine::TexturePtr& picture = pictures[static_cast<std::size_t>(index)];
        picture = LoadChecked(engine, kFillSymbolPictures[static_cast<std::size_t>(symbol)]);
        // The cache name depends on the symbol alone, so indices 1 and 10 ask for the same entry.
        if (!picture)
            picture = engine.Textures().FromImage("fill/symbol_" + std::to_string(symbol),
                                                  ColourSymbol(symbol, kPixels));
    }
    return pictures;
}

engine::UiImage* AddSymbolImage(engine::Scene& scene, engine::Object& swatch, float side) {
    engine::Object* symbol = scene.CreateObject("m_imgSymbol", &swatch);
    // With a side of 100 and a share of 0.5, each margin is 25.
    const float inset = side * (1 - kColourSymbolShare) / 2;
    Stretch(*symbol, inset, inset, inset, inset);
    auto* image = symbol->AddComponent<engine::UiImage>(nullptr, engine::Color::White(), false);
    symbol->SetActive(false);
    return image;
}

}  // namespace lumo
