/*
 * Turns chart text into a flat row of slots and the length of one slot. ParseFromData clears the
 * old chart first, cuts the text at the first LF, gives the head to ReadChartInteger and walks the
 * rest by code point to fill beats. The slot lengths are worked out last, once the first line is
 * known to be at least 1, so the division never meets a zero frame.
 */
#include "game/music/music_game_data.h"

#include <charconv>
#include <cstddef>

#include "engine/text/utf8.h"

namespace lumo {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\n' || c == '\r';
}

std::string WithoutCarriageReturns(std::string_view data) {
    std::string text;
    text.reserve(data.size());
    for (char c : data)
        if (c != '\r') text.push_back(c);
    return text;
}

}  // namespace

std::optional<int> ReadChartInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars accepts a minus sign itself, so without this digit check "+-5" would lose its
    // plus and be read as -5.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stopping before the end means leftover characters, as in "12.5"; a number too long for 64
    // bits comes back as an error.
    if (error != std::errc() || stop != end) return std::nullopt;
    if (negative) value = -value;
    // Checked after the sign is applied, so "-2147483648" passes while "2147483648" does not.
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> MusicGameData::ParseFromData(std::string_view data) {
    frame = 0;
    beats.clear();
    beatItval = 0;
    halfBeatItval = 0;
    if (data.empty()) return "the chart text is missing";

    const std::string text = WithoutCarriageReturns(data);
    const std::size_t firstBreak = text.find('\n');
    const std::string_view firstLine = std::string_view(text).substr(0, firstBreak);
    const std::optional<int> slotsPerSecond = ReadChartInteger(firstLine);
    if (!slotsPerSecond)
        return "the first line \"" + std::string(firstLine) + "\" is not a whole number";
    if (*slotsPerSecond < 1)
        return "the first line gives " + std::to_string(*slotsPerSecond) +
               " slots per second, fewer than 1";

    frame = *slotsPerSecond;
    if (firstBreak != std::string::npos) {
        // The further lines joined with nothing between them, tabs dropped: only line breaks
        // and tabs take no time.
        // A character is a code point, so a full-width digit is one empty slot, not three.
        const std::string_view slots = std::string_view(text).substr(firstBreak + 1);
        // The loop has no step of its own and relies on DecodeUtf8At moving `at` forward.
        for (std::size_t at = 0; at < slots.size();) {
            const char32_t c = engine::DecodeUtf8At(slots, at);
            if (c == U'\n' || c == U'\t') continue;
            beats.push_back(c == U'1');
        }
    }
    // For the lines "4", "10" and "01" the slots are 1, 0, 0, 1, each 0.25 s long, with a half of
    // 0.125 s.
    beatItval = 1.0f / static_cast<float>(frame);
    halfBeatItval = beatItval * 0.5f;
    return std::nullopt;
}

}  // namespace lumo
