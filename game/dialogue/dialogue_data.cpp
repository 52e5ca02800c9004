/*
 * Turns script text into word lists with one splitter used twice, first at newlines, then at
 * spaces. The two readers take such a list and accept an index past its end, giving empty text.
 */
#include "game/dialogue/dialogue_data.h"

#include "game/config/unicode_space.h"

namespace lumo {

namespace {

// The pieces are views into `text`, so it must outlive them. There is always at least one: "a  b"
// split at spaces gives "a", "" and "b".
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::vector<ScriptInstruction> ParseScriptInstructions(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text)
        if (c != '\r') clean.push_back(c);

    std::vector<ScriptInstruction> instructions;
    for (const std::string_view line : SplitAt(clean, '\n')) {
        // The comment test looks at the raw line: a blank before ";" makes it an instruction.
        if (line.starts_with(';')) continue;
        // Only this test trims: " say hi" is split with its indent, so its first word is empty.
        if (TrimUnicodeWhiteSpace(line).empty()) continue;
        ScriptInstruction words;
        for (const std::string_view word : SplitAt(line, ' ')) words.emplace_back(word);
        instructions.push_back(std::move(words));
    }
    return instructions;
}

std::string RestOfLine(const ScriptInstruction& words, std::size_t first) {
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first) text.push_back(' ');
        text += words[i];
    }
    return text;
}

const std::string& WordAt(const ScriptInstruction& words, std::size_t index) {
    // Static, so the returned reference stays valid after the call.
    static const std::string kEmpty;
    return index < words.size() ? words[index] : kEmpty;
}

}  // namespace lumo
