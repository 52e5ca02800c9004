/*
 * Turns a level's text into header fields and a flat board, stopping at the first problem and
 * returning a message that says where it is. Both header numbers are checked before any field is
 * written, so a bad one leaves the object as it was. A board error comes later and leaves the new
 * header with a partly filled board.
 */
#include "game/fill/fill_game_class_data.h"

#include <cstddef>

#include "game/config/text_fields.h"

namespace lumo {

std::optional<std::string> FillGameClassData::ParseFromData(std::string_view data, int width,
                                                            int height) {
    const std::vector<std::string> lines = SplitLinesDroppingCarriageReturns(data);

    constexpr std::size_t kHeaderLines = 8;
    if (lines.size() < kHeaderLines)
        return "only " + std::to_string(lines.size()) + " lines, the header needs 8";
    std::optional<int> finalColor = ParseWrittenInt(lines[0]);
    if (!finalColor) return "line 1 (final colour) is not a number: \"" + lines[0] + "\"";
    std::optional<int> steps = ParseWrittenInt(lines[1]);
    if (!steps) return "line 2 (steps) is not a number: \"" + lines[1] + "\"";
    // Checked where it is read: a budget of -2147483648 or 2147483647 overflowed the step
    // count at the first fill or the first granted retry.
    if (*steps < kMinSteps || *steps > kMaxSteps) {
        return "line 2 (steps) " + std::to_string(*steps) + " is outside " +
               std::to_string(kMinSteps) + "-" + std::to_string(kMaxSteps);
    }
    finalColorIndex = *finalColor;
    maxStep = *steps;
    startDialogueName = HeaderName(lines[2]);
    winDialogueName = HeaderName(lines[3]);
    loseDialogueName = HeaderName(lines[4]);
    bubbleDialogueNames = HeaderNames(lines[5]);
    bgmName = HeaderName(lines[6]);
    kavoObjName = HeaderName(lines[7]);

    // Widening each side before multiplying keeps the product out of int arithmetic. A
    // non-positive side gives zero cells, so the first board digit is rejected.
    const std::size_t cells =
        width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                                : 0;
    // Cells the text doesn't reach stay 0, so a short board is accepted.
    gridData.assign(cells, 0);
    std::size_t k = 0;
    // Line breaks don't start a new row: at width 3, the lines "12" and "345" put 3 in cell 2,
    // still row 0.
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
    // The negative test must precede the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(bubbleDialogueNames.size())) return {};
    return bubbleDialogueNames[static_cast<std::size_t>(index)];
}

}  // namespace lumo
