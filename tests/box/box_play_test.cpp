// The box chapter from its start to the rhythm game's start, played through the real input
// path on two fixture levels: the first by keyboard, the second by the on-screen arrows with
// one undo on the way. Each win plays the dialogue its step count earns.

#include <gtest/gtest.h>

#include "game/config/unlock_records.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/director/ge.h"
#include "game/menu/tutorial_ui.h"
#include "tests/box/box_scene_fixture.h"

namespace lumo::test {
namespace {

struct BoxPlayTest : BoxSceneTest {
    BoxPlayTest()
        : BoxSceneTest(SceneOptions{.firstMode = GameState::BoxPuz, .mobileInput = true}) {}

    std::string ShownLine() {
        DialogueUI* dialogue = DialogueUI::I();
        return dialogue && dialogue->m_lblContent ? dialogue->m_lblContent->Text() : "";
    }
};

TEST_F(BoxPlayTest, StartToRhythmGameByKeyboardThenArrowsWithAnUndo) {
    run.Boot();
    // The box game's start dialogue, then its tutorial page.
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 10));
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([] { return TutorialUI::I() && TutorialUI::I()->IsShown(); }, 10));
    run.Click("TutorialUI/root/bg/m_btnClose");
    ASSERT_TRUE(run.StepUntil([this] { return Game().player.Get() != nullptr; }, 5));
    EXPECT_TRUE(SaveConfig::IsUnlocked("box_puz"));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["classIndex"], 0);
    EXPECT_EQ(BoxState()["player"], CellAt(1, 2));

    // Level 1 the long way round: up, right, down, then the push onto the goal. Four steps
    // against a best of two is the second step range.
    for (engine::Key key : {engine::Key::Up, engine::Key::Right, engine::Key::Down})
        ASSERT_TRUE(Press(key));
    EXPECT_EQ(BoxState()["step"], 3);
    EXPECT_EQ(BoxState()["player"], CellAt(2, 2));
    run.D().PressKey(engine::Key::Right);
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 3));
    EXPECT_TRUE(BoxState()["gameEnd"].get<bool>());
    EXPECT_EQ(BoxState()["step"], 4);
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(4, 2)}));
    EXPECT_EQ(ShownLine(), "过关，第 1 档。");
    ASSERT_TRUE(run.FinishDialogue());

    // Level 2 by the arrows: right, a push, take the push back, then push twice to the goal.
    ASSERT_TRUE(run.StepUntil([this] { return BoxState()["classIndex"] == 1; }, 3));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["step"], 0);
    ASSERT_TRUE(run.Active("BoxPuzGameUI/root/m_goMobileRoot"));
    ASSERT_TRUE(Arrow("m_btnRight"));
    ASSERT_TRUE(Arrow("m_btnRight"));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(4, 1)}));
    EXPECT_EQ(BoxState()["undoDepth"], 2);
    run.Click(std::string(kBoxButtons) + "m_btnUndo");
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(BoxState()["step"], 1);
    EXPECT_EQ(BoxState()["undoDepth"], 1);
    EXPECT_EQ(BoxState()["player"], CellAt(2, 1));
    EXPECT_EQ(BoxState()["boxes"], nlohmann::json::array({CellAt(3, 1)}));
    ASSERT_TRUE(Arrow("m_btnRight"));
    ASSERT_TRUE(run.D().Click(std::string_view(std::string(kBoxArrows) + "m_btnRight")));
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 3));
    EXPECT_EQ(BoxState()["step"], 3);  // the best: the first step range
    EXPECT_EQ(ShownLine(), "过关，第 0 档。");
    ASSERT_TRUE(run.FinishDialogue());

    // After the last level: the box game's end dialogue, then the rhythm game's start.
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 3));
    EXPECT_EQ(ShownLine(), "推箱子结束。");
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil([] { return GE::I()->gameState == GameState::Music; }, 3));
    EXPECT_FALSE(run.Find("BoxPuzGameRoot")->ActiveSelf());
    ASSERT_TRUE(run.StepUntil([] { return GameRun::DialogueShown(); }, 3));
    EXPECT_EQ(ShownLine(), "节奏游戏开始。");
    EXPECT_EQ(run.CountLog("skipped"), 0);
}

}  // namespace
}  // namespace lumo::test
