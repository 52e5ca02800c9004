// Text layout cost per frame: a screen full of static Chinese labels, and a
// dialogue line revealed one character at a time.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace {

using namespace engine;

// Lines of the game's own story, so every character is one the bundled font cut holds.
constexpr std::u32string_view kPool =
    U"一下就推到了！第一块舞台板就位。几乎没走冤枉路。看来你小时候撞的墙没白撞。"
    U"从前有座山，山里有座塔。你好吗，我们一起走到灯塔那边。";

std::optional<Font> LoadFont(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::path(LUMO_SOURCE_DIR) / "assets" / "fonts" / "lumo_font.otf";
    std::optional<Font> font = Font::FromFile(path);
    if (!font) state.SkipWithError("the bundled font is missing");
    return font;
}

// Thirty characters cut from the pool at a different place for each label.
std::string Label(std::size_t index) {
    std::u32string text;
    for (std::size_t i = 0; i < 30; ++i) text.push_back(kPool[(index * 7 + i) % kPool.size()]);
    return EncodeUtf8(text);
}

TextStyle BodyStyle() {
    TextStyle style;
    style.pixelSize = 24;
    style.horizontalAlign = HorizontalAlign::Center;
    style.verticalAlign = VerticalAlign::Middle;
    return style;
}

void BM_LayoutFiftyStaticLabels(benchmark::State& state) {
    std::optional<Font> font = LoadFont(state);
    if (!font) return;
    GlyphAtlas atlas;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 50; ++i) texts.push_back(Label(i));
    std::vector<TextLayout> layouts(texts.size());
    const TextStyle style = BodyStyle();
    const Rect box{0, 0, 400, 120};  // wraps each label onto two lines
    for (std::size_t i = 0; i < texts.size(); ++i)
        LayoutText(atlas, *font, texts[i], style, box, layouts[i]);
    const std::size_t rasterized = atlas.RasterizedCount();

    for (auto _ : state) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            LayoutText(atlas, *font, texts[i], style, box, layouts[i]);
        }
        benchmark::DoNotOptimize(layouts.back().quads.data());
    }
    if (atlas.RasterizedCount() != rasterized)
        state.SkipWithError("static labels rasterized again");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    state.counters["lines_per_label"] = static_cast<double>(layouts[0].LineCount());
}
BENCHMARK(BM_LayoutFiftyStaticLabels);

// The typewriter: every iteration shows one more character of a long line;
// glyphs are rasterized the first time they appear and reused after that.
void BM_LayoutGrowingLabel(benchmark::State& state) {
    std::optional<Font> font = LoadFont(state);
    if (!font) return;
    GlyphAtlas atlas;
    const std::string text = EncodeUtf8(kPool);
    const std::size_t count = CountCodePoints(text);
    TextLayout layout;
    const TextStyle style = BodyStyle();
    const Rect box{0, 0, 600, 300};
    std::size_t shown = 0;
    for (auto _ : state) {
        shown = shown % count + 1;
        const std::string_view visible(text.data(), Utf8PrefixLength(text, shown));
        LayoutText(atlas, *font, visible, style, box, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
    state.counters["rasterized"] = static_cast<double>(atlas.RasterizedCount());
    state.counters["characters"] = static_cast<double>(count);
}
BENCHMARK(BM_LayoutGrowingLabel);

}  // namespace
