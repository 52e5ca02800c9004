#include "tools/check/content.h"

#include <fstream>
#include <sstream>

#include "game/config/config_values.h"
#include "game/config/key_value_text.h"
#include "game/config/lumo_config.h"
#include "game/dialogue/dialogue_data.h"

namespace lumo::check {
namespace {

// The text's lines as the game splits them (at line feeds), numbered from 1.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    int number = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        visit(text.substr(start, end - start), number);
        ++number;
        start = end + 1;
    }
}

}  // namespace

std::vector<KeyValueLine> ReadKeyValueLines(std::string_view text) {
    std::vector<KeyValueLine> lines;
    // Both parsers treat a line on its own, so feeding them one line at a time gives exactly
    // what they make of the whole file, with the line number kept.
    ForEachLine(text, [&](std::string_view line, int number) {
        ConfigValues values;
        ParseKeyValueText(line, values);
        for (const auto& [key, list] : values)
            for (const std::string& value : list) lines.push_back({key, value, number});
    });
    return lines;
}

std::vector<ScriptLine> ReadScriptLines(std::string_view text) {
    std::vector<ScriptLine> lines;
    ForEachLine(text, [&](std::string_view line, int number) {
        for (auto& words : ParseScriptInstructions(line))
            lines.push_back({std::move(words), number});
    });
    return lines;
}

Content::Content(std::filesystem::path root, Diagnostics& out, CheckOptions options)
    : root_(std::move(root)), out_(out), options_(options), loader_(root_, log_) {
    log_.SetEcho(false);
    log_.SetCapture(true);
}

std::optional<std::string> Content::FileOf(std::string_view resource,
                                           engine::ResourceKind kind) const {
    auto path = loader_.Find(resource, kind);
    if (!path) return std::nullopt;
    std::error_code error;
    const auto canonicalRoot = std::filesystem::weakly_canonical(root_, error);
    auto relative = std::filesystem::relative(*path, canonicalRoot, error);
    if (error || relative.empty()) relative = std::filesystem::relative(*path, root_, error);
    return relative.generic_string();
}

std::optional<std::string> Content::FileOfValue(std::string_view value,
                                                engine::ResourceKind kind) const {
    const std::string name = LumoConfig::QuitFileExtensionPath(value);
    if (name.empty()) return std::nullopt;
    return FileOf("external/" + name, kind);
}

std::optional<std::string> Content::ReadText(const std::string& file) const {
    std::ifstream in(root_ / file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // The loader drops a byte order mark; so does the checker, so line 1 reads the same.
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
    return s;
}

}  // namespace lumo::check
