/*
 * Converts between UTF-8 bytes and code points, with one decoder underneath all the reading
 * functions. DecodeUtf8At advances a byte position by at least one on each call, so the loops that
 * decode, count, validate or cut a prefix all end and agree on where characters begin. The lead
 * byte picks the length and the allowed second byte; later bytes add six bits each. Encoding goes
 * the other way through AppendUtf8.
 */
#include "engine/text/utf8.h"

#include <cstdint>

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Valid second-byte range for a lead byte. Narrowing the range for E0, ED, F0
// and F4 is what rejects overlong forms, surrogates and values past U+10FFFF
// at the earliest byte, the way browsers count replacement characters.
struct LeadInfo {
    int length;  // 0: not a valid lead byte
    unsigned char secondMin, secondMax;
    char32_t initial;
};

// ED has to be tested before the E1..EF range that contains it, or surrogates would pass. Stray
// continuation bytes, C0, C1 and F5..FF match no case and return length 0.
LeadInfo ClassifyLead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF, char32_t(lead & 0x1F)};
    if (lead == 0xE0) return {3, 0xA0, 0xBF, char32_t(lead & 0x0F)};
    if (lead == 0xED) return {3, 0x80, 0x9F, char32_t(lead & 0x0F)};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF, char32_t(lead & 0x0F)};
    if (lead == 0xF0) return {4, 0x90, 0xBF, char32_t(lead & 0x07)};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF, char32_t(lead & 0x07)};
    if (lead == 0xF4) return {4, 0x80, 0x8F, char32_t(lead & 0x07)};
    return {0, 0, 0, 0};
}

}  // namespace

// Bytes E4 B8 AD start with value 4, become 0x138 after B8 and 0x4E2D after AD. Bytes C3 41 give
// U+FFFD with pos left on 41, which the next call reads as 'A'.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    ++pos;
    if (lead < 0x80) return lead;
    const LeadInfo info = ClassifyLead(lead);
    if (info.length == 0) return kReplacementCharacter;

    char32_t value = info.initial;
    for (int i = 1; i < info.length; ++i) {
        // Text cut off in the middle of a sequence gives a single U+FFFD, with pos at the end.
        if (pos >= text.size()) return kReplacementCharacter;
        const auto byte = static_cast<unsigned char>(text[pos]);
        const bool inRange =
            i == 1 ? (byte >= info.secondMin && byte <= info.secondMax) : IsContinuation(byte);
        // The offending byte is not consumed: it may start the next character.
        if (!inRange) return kReplacementCharacter;
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(DecodeUtf8At(text, pos));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string result;
    // Each code point consumes at least one byte, so the byte count is an upper bound and the
    // string never regrows.
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) result.push_back(DecodeUtf8At(text, pos));
    return result;
}

void AppendUtf8(char32_t codePoint, std::string& out) {
    // The replacement happens before the length is chosen, so a lone surrogate is written as the
    // three bytes EF BF BD.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = kReplacementCharacter;
    }
    const auto put = [&out](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC becomes E2 82 AC: the top four bits go in the lead byte, then six bits in each of
        // the other two.
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string result;
    // A lower bound only: non-ASCII characters take two to four bytes and may make the string
    // grow.
    result.reserve(codePoints.size());
    for (char32_t c : codePoints) AppendUtf8(c, result);
    return result;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        // The decoder returns the same value for damage and for a genuine U+FFFD, so the bytes it
        // consumed have to tell them apart.
        if (DecodeUtf8At(text, pos) == kReplacementCharacter) {
            // U+FFFD written out in the file is fine; only a broken sequence is not.
            if (text.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
        }
    }
    return true;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        DecodeUtf8At(text, pos);
        ++count;
    }
    return count;
}

// For bytes 61 C3 A9, a count of 1 gives 1, and a count of 2 or more gives 3. Damaged sequences
// count as one each, as in CountCodePoints.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) DecodeUtf8At(text, pos);
    return pos;
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, Utf8PrefixLength(text, count)));
}

}  // namespace engine
