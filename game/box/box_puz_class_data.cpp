/*
 * Turns a level's text into checked fields and answers questions about the board and the step
 * count. Parsing checks the whole header before it writes a field, so a bad header leaves the old
 * values in place, while a fault in the board rows is found after they have been overwritten. The
 * lookups only read those fields. A step count is first sorted into a range against bestStep, and
 * the bubble lookup builds on that range to find the steps in it at which a bubble falls due.
 */
#include "game/box/box_puz_class_data.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/text/utf8.h"
#include "game/config/text_fields.h"

namespace lumo {

namespace {

constexpr std::size_t kHeaderLines = 7;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A range bound: the product taken in single precision and cut toward zero. It is kept in 64
// bits and clamped far beyond any 32-bit step count, so a huge reference count cannot overflow.
std::int64_t Bound(float factor, int bestStep) {
    constexpr float kFar = 1e12f;
    return static_cast<std::int64_t>(
        std::clamp(factor * static_cast<float>(bestStep), -kFar, kFar));
}

}  // namespace

std::optional<std::string> BoxPuzClassData::ParseFromData(std::string_view data) {
    const std::vector<std::string> lines = SplitLinesDroppingCarriageReturns(data);
    if (lines.size() < kHeaderLines)
        return "only " + std::to_string(lines.size()) + " lines, the header needs 7";
    const std::optional<int> w = ParseWrittenInt(lines[0]);
    if (!w) return "line 1 (width) is not a number: " + Quoted(lines[0]);
    const std::optional<int> h = ParseWrittenInt(lines[1]);
    if (!h) return "line 2 (height) is not a number: " + Quoted(lines[1]);
    const std::optional<int> best = ParseWrittenInt(lines[6]);
    if (!best) return "line 7 (best steps) is not a number: " + Quoted(lines[6]);
    if (*w <= 0 || *h <= 0)
        return "the board size " + lines[0] + " x " + lines[1] + " is not positive";
    // The product is taken in 64 bits because two valid numbers can overflow an int: 100000 x
    // 100000 is 10000000000.
    if (static_cast<std::int64_t>(*w) * *h > kMaxCells)
        return "the board of " + std::to_string(*w) + " x " + std::to_string(*h) +
               " cells is larger than " + std::to_string(kMaxCells);

    width = *w;
    height = *h;
    winDialogues = HeaderNames(lines[2]);
    bubblePlayerType = HeaderName(lines[3]);
    bubbleDialogues = HeaderNames(lines[4]);
    bgmName = HeaderName(lines[5]);
    bestStep = *best;

    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    gridData.assign(cells, 0);
    for (std::size_t line = kHeaderLines; line < lines.size(); ++line) {
        const std::string& row = lines[line];
        const std::size_t y = line - kHeaderLines;
        std::size_t x = 0;
        // x counts characters while `at` counts bytes, so a multi-byte character still fills one
        // cell. An empty row writes nothing, so blank lines after the last row pass. On a 3 x 2
        // board, x 1 of row 1 is index 4, and index 6 is the first one refused.
        for (std::size_t at = 0; at < row.size(); ++x) {
            const char32_t c = engine::DecodeUtf8At(row, at);
            const std::size_t k = y * static_cast<std::size_t>(width) + x;
            if (k >= cells)
                return "line " + std::to_string(line + 1) + " column " + std::to_string(x + 1) +
                       ": more than " + std::to_string(cells) + " cells for the board";
            gridData[k] = c > 0xFFFF ? char16_t{0xFFFD} : static_cast<char16_t>(c);
        }
    }
    return std::nullopt;
}

bool BoxPuzClassData::IsChar(int x, int y, char16_t c) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const std::size_t k = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width;
    return k < gridData.size() && gridData[k] == c;
}

namespace {

std::string Wrapped(const std::vector<std::string>& names, int index) {
    if (names.empty()) return {};
    const int n = static_cast<int>(names.size());
    // The inner remainder is negative for a negative index, hence the added n: with 3 names, index
    // -1 gives -1, then 2, and picks the last name.
    return names[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace

std::string BoxPuzClassData::GetWinDialogue(int index) const {
    return Wrapped(winDialogues, index);
}

std::string BoxPuzClassData::GetBubbleDialogue(int index) const {
    return Wrapped(bubbleDialogues, index);
}

int BoxPuzClassData::GetRangeIndex(int step) const {
    // Each range includes its upper bound: with bestStep 10, steps up to 15 give 0, up to 20 give
    // 1, up to 25 give 2 and from 26 on give 3. Doubles and 64 bits keep a large bestStep from
    // overflowing.
    const double b = bestStep;
    if (1.5 * b >= step) return 0;
    if (2 * static_cast<std::int64_t>(bestStep) >= step) return 1;
    if (2.5 * b >= step) return 2;
    return 3;
}

std::optional<int> BoxPuzClassData::GetStepBubbleIndexByStep(int step) const {
    const int range = GetRangeIndex(step);
    std::int64_t lo = 0;
    std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    switch (range) {
        case 0:
            hi = Bound(1.5f, bestStep);
            break;
        case 1:
            lo = Bound(1.5f, bestStep);
            hi = Bound(2.0f, bestStep);
            break;
        case 2:
            lo = Bound(2.0f, bestStep);
            hi = Bound(2.5f, bestStep);
            break;
        default:
            lo = Bound(2.5f, bestStep);
            break;
    }
    // With bestStep 60 the first three ranges end at 90, 120 and 150, so bubbles 0 and 1 come at
    // steps 10 and 80, 2 and 3 at 100 and 110. When both tests fit, the first wins: with bestStep
    // 40, step 70 gives 2.
    if (step == lo + 10) return 2 * range;
    if (step == hi - 10) return 2 * range + 1;
    return std::nullopt;
}

std::optional<std::string> BoxPuzClassData::GetStepBubbleByStep(int step) const {
    const std::optional<int> index = GetStepBubbleIndexByStep(step);
    // Unlike GetBubbleDialogue this does not wrap: with 4 names, index 6 gives none.
    if (!index || *index >= static_cast<int>(bubbleDialogues.size())) return std::nullopt;
    return bubbleDialogues[static_cast<std::size_t>(*index)];
}

}  // namespace lumo
