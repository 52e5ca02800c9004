/*
 * Splits configuration text into lines, adds the pair of each well-formed line to the caller's
 * values, and turns value text into finite floats.
 */
#include "game/config/key_value_text.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/number_text.h"
#include "game/config/unicode_space.h"

namespace lumo {

namespace {

void ParseLine(std::string_view line, ConfigValues& values) {
    // Tested on the untrimmed line: "  ;a = 1" is no comment and gives the key ";a".
    if (line.starts_with(';')) return;
    if (TrimUnicodeWhiteSpace(line).empty()) return;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    // "a = b = c" is dropped whole, while "a =" passes and stores an empty value.
    if (line.find('=', equals + 1) != std::string_view::npos) return;
    const std::string key(TrimUnicodeWhiteSpace(line.substr(0, equals)));
    values.GetOrAdd(key).emplace_back(TrimUnicodeWhiteSpace(line.substr(equals + 1)));
}

}  // namespace

void ParseKeyValueText(std::string_view text, ConfigValues& values) {
    std::size_t start = 0;
    // `start` may equal the size, where substr is still valid and gives an empty line. For "a=1"
    // without a newline, end becomes 3 and start 4, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ParseLine(text.substr(start, end - start), values);
        start = end + 1;
    }
}

float ParseConfigFloat(std::string_view text) {
    return TryParseConfigFloat(text).value_or(0.0f);
}

std::optional<float> TryParseConfigFloat(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5.
        if (text.starts_with('-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    const std::optional<float> value = engine::ParseFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return *value;
}

}  // namespace lumo
