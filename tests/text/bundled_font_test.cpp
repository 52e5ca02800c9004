// The game ships its own font, cut down to the characters it shows (tools/make-font-subset). These
// tests fail when a script, level or window text uses a character the cut lacks (rerun the tool),
// and pin that the game draws with that font rather than one found on the system.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "engine/text/font.h"
#include "engine/text/utf8.h"
#include "engine/ui/font_service.h"

namespace engine {
namespace {

const std::filesystem::path kSourceRoot = LUMO_SOURCE_DIR;
const std::filesystem::path kAssets = kSourceRoot / "assets";
const std::filesystem::path kBundledFont = kAssets / "fonts/lumo_font.otf";

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every character the game may draw, with one file that uses it: the text files under
// external/ without their comment lines, and everything beyond ASCII in the game's sources.
std::map<char32_t, std::string> ShownCharacters() {
    std::map<char32_t, std::string> chars;
    auto add = [&chars](std::string_view text, const std::filesystem::path& file, bool allAscii) {
        for (char32_t c : DecodeUtf8(text))
            if (c >= 0x20 && c != 0x7F && c != 0xFEFF && (allAscii || c > 0x7E))
                chars.emplace(c, file.lexically_relative(kSourceRoot).string());
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "external")) {
        if (entry.path().extension() != ".txt") continue;
        std::istringstream lines(ReadAll(entry.path()));
        for (std::string line; std::getline(lines, line);)
            if (!line.starts_with(';')) add(line, entry.path(), true);
    }
    for (const char* folder : {"game", "app"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(kSourceRoot / folder))
            if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
                add(ReadAll(entry.path()), entry.path(), false);
    for (char32_t c = 0x20; c < 0x7F; ++c) chars.emplace(c, "printable ASCII");
    return chars;
}

TEST(BundledFont, HasAGlyphForEveryCharacterTheGameShows) {
    std::optional<Font> font = Font::FromFile(kBundledFont);
    ASSERT_TRUE(font) << kBundledFont << " is missing or not a font";
    const auto chars = ShownCharacters();
    ASSERT_GT(chars.size(), 300u);  // the story alone uses hundreds
    std::string missing;
    for (const auto& [c, file] : chars)
        if (font->FindGlyph(c) == kMissingGlyph)
            missing += "\n  '" + EncodeUtf8(std::u32string(1, c)) + "' (in " + file + ")";
    EXPECT_TRUE(missing.empty()) << "run tools/make-font-subset; the font lacks" << missing;
    EXPECT_TRUE(std::filesystem::is_regular_file(kAssets / "fonts/OFL.txt"));
}

TEST(BundledFont, IsTheOneTheGameDrawsWith) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    ResourceLoader loader(kAssets, log);
    FontService fonts(loader, {}, log);
    const Font* font = fonts.GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->FindGlyph(U'卡'), kMissingGlyph);
    EXPECT_NE(font->FindGlyph(U'沃'), kMissingGlyph);
    // No text of the game uses this character, and every full face has it: only the cut lacks it.
    EXPECT_EQ(ShownCharacters().count(U'龘'), 0u);
    EXPECT_EQ(font->FindGlyph(U'龘'), kMissingGlyph);
    EXPECT_TRUE(log.Captured().empty()) << log.Captured().front();
}

}  // namespace
}  // namespace engine
