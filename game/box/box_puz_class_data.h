#pragma once
// One box-pushing level as read from its text: the board size, the win dialogues by step range,
// how and which speech bubbles come, the music, the reference step count and the board
// characters in reading order. Also the two lookups the game makes against the step count: the
// step range that picks the win dialogue, and the bubble due at a step.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class BoxPuzClassData {
  public:
    static constexpr char16_t CHAR_PLAYER = u'p';
    static constexpr char16_t CHAR_BOX = u'b';
    static constexpr char16_t CHAR_WALL = u'o';
    static constexpr char16_t CHAR_EMPTY = u'0';
    static constexpr char16_t CHAR_LAND = u'1';
    static constexpr char16_t CHAR_GOAL = u'g';
    static constexpr const char* BUBBLE_PLAYER_TYPE_TIME = "time";
    static constexpr const char* BUBBLE_PLAYER_TYPE_STEP = "step";

    // A board bigger than this is refused rather than allocated: a mistyped size in a level
    // file must not take the game's memory with it.
    static constexpr int kMaxCells = 128 * 128;

    int width = 0;
    int height = 0;
    std::vector<std::string> winDialogues;  // by step range, fewest steps first
    std::string bubblePlayerType;
    std::vector<std::string> bubbleDialogues;
    std::string bgmName;
    int bestStep = 0;
    // Cell (x, y) at x + y * width, row 0 at the top; code 0 where no row reached. Characters
    // beyond the 16-bit range read as U+FFFD, so they can never pass for a board character.
    std::vector<char16_t> gridData;

    // Overwrites every field from a level text. Returns why the text cannot be played when it
    // is malformed (fewer than 7 lines, a header number that is not a number, a size that is
    // not positive or too big, a character beyond width x height cells); the fields are then
    // not to be used.
    std::optional<std::string> ParseFromData(std::string_view data);

    bool IsTimeType() const { return bubblePlayerType == BUBBLE_PLAYER_TYPE_TIME; }
    bool IsStepType() const { return bubblePlayerType == BUBBLE_PLAYER_TYPE_STEP; }

    // Whether the parsed level (never the live board) has `c` at (x, y); false off the board.
    bool IsChar(int x, int y, char16_t c) const;

    // The names wrap around their lists, so a level may name fewer than four win dialogues.
    // The empty name when the list is empty.
    std::string GetWinDialogue(int index) const;
    std::string GetBubbleDialogue(int index) const;

    // The step range 0 (best) to 3 of a step count against bestStep.
    int GetRangeIndex(int step) const;
    // The index into bubbleDialogues of the bubble due at exactly this step count, or none.
    // The index may lie beyond the names the level gives.
    std::optional<int> GetStepBubbleIndexByStep(int step) const;
    // The bubble name due at this step count; none when no bubble is due or the level names
    // too few bubbles for the index that is due.
    std::optional<std::string> GetStepBubbleByStep(int step) const;
};

}  // namespace lumo
