// The fill game's hint through the real scene counts the steps left: a win that needs more fills
// than are left is no win, so the hint then rings no cell, counts no hint and says the board can
// no longer be won from here; with enough steps it shows the next fill. Either note stays in its
// box.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/basic/hint_search.h"
#include "game/basic/text_fit.h"
#include "game/fill/fill_game_ui.h"
#include "tests/fill/fill_scene_fixture.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

struct StepsLeftCase {
    std::string name;
    int budget;
    std::vector<std::pair<int, int>> fills;  // (colour, cell) poured before the hint
    HintStatus status;
    bool mobileInput = false;  // the phone's layout puts the note under the steps left
};
void PrintTo(const StepsLeftCase& c, std::ostream* os) {
    *os << c.name;
}

struct FillHintStepsLeft : FillSceneFixture, ::testing::WithParamInterface<StepsLeftCase> {
    FillHintStepsLeft() : FillSceneFixture(SceneOptions{.mobileInput = GetParam().mobileInput}) {}
    // The palette position of `color`.
    int PaletteOf(int color) {
        const std::vector<int>& palette = FillGameUI::I()->m_colorList;
        return static_cast<int>(std::find(palette.begin(), palette.end(), color) - palette.begin());
    }
};

TEST_P(FillHintStepsLeft, TheHintShowsOnlyAWinWithinTheStepsLeft) {
    const StepsLeftCase& c = GetParam();
    // Cells 1 2 3 4 to end all 4: three fills at the fewest, each wrong colour one of its own.
    const std::string level = FillLevel(4, c.budget, "1234");
    StartFill({level, level});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    for (const auto& [color, cell] : c.fills) {
        ASSERT_TRUE(Pick(PaletteOf(color)));
        ASSERT_TRUE(ClickCell(cell));
        ASSERT_TRUE(WaitForBoard());
    }
    ASSERT_FALSE(Game().gamePause) << "the level ended before the hint";
    run.Click("FillGameUI/root/history/m_btnHint");
    ASSERT_TRUE(Game().ShownHint());
    EXPECT_EQ(Game().ShownHint()->status, c.status);
    const bool found = c.status == HintStatus::Found;
    EXPECT_EQ(Game().hintMarker->ActiveSelf(), found);
    EXPECT_EQ(FillState()["hintsUsed"], found ? 1 : 0);
    engine::Label& label = *FillGameUI::I()->m_lblHintNote;
    if (found)
        EXPECT_NE(label.Text(), kHintCannotWinNote);
    else
        EXPECT_EQ(label.Text(), kHintCannotWinNote);
    // The words stay in their box, clear of the buttons under it.
    const engine::Vec2 needed = NeededSize(label, label.FontSize());
    const engine::Rect box = label.GetObject().GetComponent<engine::RectTransform>()->LayoutRect();
    EXPECT_GT(needed.y, 0) << "no font to measure with";
    EXPECT_LE(needed.y, box.h) << label.Text() << " at " << label.FontSize();
    EXPECT_LE(needed.x, box.w) << label.Text() << " at " << label.FontSize();
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, FillHintStepsLeft,
    testing::Values(
        StepsLeftCase{"three steps for three fills", 3, {}, HintStatus::Found},
        StepsLeftCase{"two steps for three fills", 2, {}, HintStatus::CannotWin},
        // 1 2 3 4 becomes 2 2 3 4: two fills, two steps left.
        StepsLeftCase{"a good fill spent", 3, {{2, 0}}, HintStatus::Found},
        // 1 2 3 4 becomes 1 2 3 1: still three fills, two steps left.
        StepsLeftCase{"a wasted fill spent", 3, {{1, 3}}, HintStatus::CannotWin},
        StepsLeftCase{"two steps for three fills on a phone", 2, {}, HintStatus::CannotWin, true}),
    ByCaseName{});

}  // namespace
}  // namespace lumo::test
