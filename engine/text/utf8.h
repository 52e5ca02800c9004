#pragma once
// UTF-8 <-> code points. Text comes from content files written by people, so
// every function here accepts any bytes: damaged sequences read as U+FFFD and
// nothing ever reads past the end of the input.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point that starts at byte `pos` and moves `pos` past it.
// A malformed sequence yields U+FFFD and consumes its longest valid-looking
// start (at least one byte), so decoding always makes progress.
// Precondition: pos < text.size().
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos);

// Appends the decoded code points of `text` to `out` (not cleared first), so a
// caller that lays text out every frame can keep one buffer.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);
std::u32string DecodeUtf8(std::string_view text);

// Surrogates and values above U+10FFFF cannot be encoded; they become U+FFFD.
void AppendUtf8(char32_t codePoint, std::string& out);
std::string EncodeUtf8(std::u32string_view codePoints);

// True when every sequence is well formed (a U+FFFD written out in the text counts as well
// formed; only a broken sequence does not).
bool IsValidUtf8(std::string_view text);

// Counts code points as DecodeUtf8 would produce them.
std::size_t CountCodePoints(std::string_view text);

// Byte length of the first `count` code points (the whole text when it has
// fewer). Always a character boundary, so a typewriter effect never shows half
// a character.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t count);
std::string Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace engine
