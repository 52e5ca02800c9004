#include "game/fill/fill_game_class_data.h"

#include <charconv>
#include <cstddef>

namespace lumo {

namespace {

// The header lines come from hand-edited files, so blanks around a number and a written plus
// sign are accepted; anything else around the digits makes the level unreadable.
std::optional<int> ParseHeaderInt(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace

std::optional<std::string> FillGameClassData::ParseFromData(std::string_view data, int width,
                                                            int height) {
    std::string text;
    text.reserve(data.size());
    for (char c : data)
        if (c != '\r') text.push_back(c);
    const std::vector<std::string> lines = SplitKeepingEmpty(text, '\n');

    constexpr std::size_t kHeaderLines = 8;
    if (lines.size() < kHeaderLines)
        return "only " + std::to_string(lines.size()) + " lines, the header needs 8";
    std::optional<int> finalColor = ParseHeaderInt(lines[0]);
    if (!finalColor) return "line 1 (final colour) is not a number: \"" + lines[0] + "\"";
    std::optional<int> steps = ParseHeaderInt(lines[1]);
    if (!steps) return "line 2 (steps) is not a number: \"" + lines[1] + "\"";
    finalColorIndex = *finalColor;
    maxStep = *steps;
    startDialogueName = lines[2];
    winDialogueName = lines[3];
    loseDialogueName = lines[4];
    bubbleDialogueNames = SplitKeepingEmpty(lines[5], ' ');
    bgmName = lines[6];
    kavoObjName = lines[7];

    const std::size_t cells =
        width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                                : 0;
    gridData.assign(cells, 0);
    std::size_t k = 0;
    for (std::size_t line = kHeaderLines; line < lines.size(); ++line) {
        for (std::size_t column = 0; column < lines[line].size(); ++column) {
            char c = lines[line][column];
            std::string where =
                "line " + std::to_string(line + 1) + " column " + std::to_string(column + 1);
            if (c < '0' || c > '9')
                return where + ": board character '" + std::string(1, c) + "' is not a digit";
            if (k >= cells)
                return where + ": more than " + std::to_string(cells) + " cells for the board";
            gridData[k++] = c - '0';
        }
    }
    return std::nullopt;
}

std::string FillGameClassData::GetBubbleDialogueName(int index) const {
    if (index < 0 || index >= static_cast<int>(bubbleDialogueNames.size())) return {};
    return bubbleDialogueNames[static_cast<std::size_t>(index)];
}

}  // namespace lumo
