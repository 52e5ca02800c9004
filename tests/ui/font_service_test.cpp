// Which font labels get: the bundled one under the assets root first, then the system's.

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

TEST(FontService, ADamagedBundledFontIsReportedAndTheSystemFontServes) {
    TempDir root;
    root.Write("fonts/lumo_font.ttf", "not a font at all");
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    ResourceLoader loader(root.Path(), log);
    FontService fonts(loader, log);
    const Font* font = fonts.GetFont();
    EXPECT_TRUE(Logged(log, "font not readable: fonts/lumo_font.ttf"));
    if (!FindSystemCjkFont()) {
        EXPECT_EQ(font, nullptr);
        EXPECT_TRUE(Logged(log, "no font found: text will not be drawn"));
        return;
    }
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyph(U'你'), kMissingGlyph);
    // The search runs once: asking again logs nothing more.
    std::size_t lines = log.Captured().size();
    EXPECT_EQ(fonts.GetFont(), font);
    EXPECT_EQ(log.Captured().size(), lines);
}

TEST(FontService, ABundledFontIsPreferred) {
    auto system = FindSystemCjkFont();
    if (!system) GTEST_SKIP() << "no font to bundle";
    TempDir root;
    std::filesystem::create_directories(root / "fonts");
    // A collection read as a plain font opens its first face, which is not the one the system
    // search picks: the glyph ids of the two differ for the same character.
    std::filesystem::create_symlink(*system, root / "fonts/lumo_font.otf");
    Log log;
    log.SetEcho(false);
    ResourceLoader loader(root.Path(), log);
    FontService bundled(loader, log);
    ResourceLoader empty(root / "none", log);
    FontService fallback(empty, log);
    ASSERT_NE(bundled.GetFont(), nullptr);
    ASSERT_NE(fallback.GetFont(), nullptr);
    EXPECT_NE(bundled.GetFont()->FindGlyph(U'骨'), fallback.GetFont()->FindGlyph(U'骨'));
}

}  // namespace
}  // namespace lumo::test
