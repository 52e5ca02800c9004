/*
 * Cuts content text into lines, names and numbers for the level formats. The splitter at the top
 * does the cutting for both the line and the header functions, and the number reader works on its
 * own.
 */
#include "game/config/text_fields.h"

#include <charconv>
#include <cstddef>

#include "game/config/unicode_space.h"

namespace lumo {

// An empty text gives one empty piece, and "a," cut at the comma gives "a" and "", so the result
// is never empty.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Carriage returns go before the cut, wherever they stand: "x\r\n" gives "x" and "".
std::vector<std::string> SplitLinesDroppingCarriageReturns(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\r') kept.push_back(c);
    return SplitKeepingEmpty(kept, '\n');
}

std::string HeaderName(std::string_view line) {
    return std::string(TrimUnicodeWhiteSpace(line));
}

// A blank line gives one empty name, not an empty list.
std::vector<std::string> HeaderNames(std::string_view line) {
    std::vector<std::string> names = SplitKeepingEmpty(TrimUnicodeWhiteSpace(line), ' ');
    for (std::string& name : names) name = HeaderName(name);
    return names;
}

std::optional<int> ParseWrittenInt(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but not a plus; a lone or doubled sign stays unreadable.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too big for int, such as 2147483648, sets the error; "12a" stops at the letter,
    // short of the end.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace lumo
