#pragma once
// One colour-fill level as read from its text: the header lines (final colour, step budget,
// dialogue, bubble and music names, whether the character shows) and the board's colour indices
// in reading order. The board size is the scene's, not the file's, so every level of a build
// shares it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class FillGameClassData {
  public:
    // The step budgets a level may give.
    static constexpr int kMinSteps = 1;
    static constexpr int kMaxSteps = 9999;

    int finalColorIndex = 0;
    int maxStep = 0;
    std::string startDialogueName;
    std::string winDialogueName;
    std::string loseDialogueName;
    std::vector<std::string> bubbleDialogueNames;
    std::string bgmName;
    std::string kavoObjName;
    std::vector<int> gridData;  // cell index = column + row * width, row 0 at the top

    // Overwrites every field from `data` for a board of width x height cells. Returns why the
    // text cannot be played when it is malformed (too few lines, a header number that is not
    // a number, a step budget outside kMinSteps-kMaxSteps, a board character that is not a digit,
    // more cells than the board holds); the fields are then not to be used.
    std::optional<std::string> ParseFromData(std::string_view data, int width, int height);

    // The bubble script name at `index`, or the empty name outside the list.
    std::string GetBubbleDialogueName(int index) const;
};

}  // namespace lumo
