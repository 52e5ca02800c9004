/*
 * Tells white space from other code points and trims a text in one forward pass over its UTF-8.
 */
#include "game/config/unicode_space.h"

#include <cstddef>

#include "engine/text/utf8.h"

namespace lumo {

bool IsUnicodeWhiteSpace(char32_t c) {
    switch (c) {
        case U'\u0009':
        case U'\u000A':
        case U'\u000B':
        case U'\u000C':
        case U'\u000D':
        case U'\u0020':
        case U'\u0085':
        case U'\u00A0':
        case U'\u1680':
        case U'\u2028':
        case U'\u2029':
        case U'\u202F':
        case U'\u205F':
        case U'\u3000':
            return true;
        default:
            return c >= U'\u2000' && c <= U'\u200A';
    }
}

std::string_view TrimUnicodeWhiteSpace(std::string_view text) {
    std::size_t first = text.size();
    std::size_t last = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = engine::DecodeUtf8At(text, pos);
        if (IsUnicodeWhiteSpace(c)) continue;
        // `first` equal to the text's size means nothing visible was found yet. For " a b " the
        // loop ends with first 1 and last 4, giving "a b": inner spaces stay, as `last` moves only
        // past visible characters.
        if (first == text.size()) first = start;
        last = pos;
    }
    if (first == text.size()) return {};
    return text.substr(first, last - first);
}

}  // namespace lumo
