// Which font labels get: the one under the assets root first, then the fallback file the engine
// was given (the game's bundled font); never one of the system's.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "engine/ui/font_service.h"
#include "tests/support/test_engine.h"

namespace lumo::test {
namespace {

using namespace engine;

bool Logged(const Log& log, const std::string& line) {
    const auto& lines = log.Captured();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct FontSearch {
    FontSearch() {
        log.SetEcho(false);
        log.SetCapture(true);
    }
    const Font* Find(const std::filesystem::path& fallback) {
        loader = std::make_unique<ResourceLoader>(root.Path(), log);
        fonts = std::make_unique<FontService>(*loader, fallback, log);
        return fonts->GetFont();
    }
    TempDir root;
    Log log;
    std::unique_ptr<ResourceLoader> loader;
    std::unique_ptr<FontService> fonts;
};

TEST(FontService, ADamagedFontUnderTheRootIsReportedAndTheFallbackServes) {
    FontSearch search;
    search.root.Write("fonts/lumo_font.ttf", "not a font at all");
    const Font* font = search.Find(BundledFontFile());
    EXPECT_TRUE(Logged(search.log, "font not readable: fonts/lumo_font.ttf"));
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyph(U'卡'), kMissingGlyph);
    // The search runs once: asking again logs nothing more.
    std::size_t lines = search.log.Captured().size();
    EXPECT_EQ(search.fonts->GetFont(), font);
    EXPECT_EQ(search.log.Captured().size(), lines);
}

TEST(FontService, TheFontUnderTheRootIsPreferredToTheFallback) {
    FontSearch search;
    std::filesystem::create_directories(search.root / "fonts");
    std::filesystem::copy_file(BundledFontFile(), search.root / "fonts/lumo_font.otf");
    // A fallback that could not serve: the root's font is taken before it is ever opened.
    const Font* font = search.Find(search.root / "no such font.otf");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyph(U'沃'), kMissingGlyph);
    EXPECT_TRUE(search.log.Captured().empty()) << search.log.Captured().front();
}

TEST(FontService, WithoutEitherFontTextIsNotDrawnAndTheLogSaysWhy) {
    struct Case {
        const char* name;
        bool damagedFallback;
        bool noFallback;
    };
    for (const Case& c :
         {Case{"missing fallback", false, false}, Case{"damaged fallback", true, false},
          Case{"no fallback named", false, true}}) {
        SCOPED_TRACE(c.name);
        FontSearch search;
        const std::filesystem::path fallback = search.root / "elsewhere/fallback.otf";
        if (c.damagedFallback) search.root.Write("elsewhere/fallback.otf", "not a font either");
        EXPECT_EQ(search.Find(c.noFallback ? std::filesystem::path() : fallback), nullptr);
        EXPECT_EQ(Logged(search.log, "fallback font not readable: " + fallback.string()),
                  !c.noFallback);
        EXPECT_TRUE(Logged(search.log, "no font found: text will not be drawn"));
    }
}

}  // namespace
}  // namespace lumo::test
