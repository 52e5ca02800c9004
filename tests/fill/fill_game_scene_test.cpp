// The fill game in the game scene: loading and skipping levels, clicks that cost no step, the
// spread's waves over time, retries and their steps, wrapping, bubbles, the palette buttons
// and the character.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/tween/component_tweens.h"
#include "game/dialogue/bubble_ui.h"
#include "game/fill/fill_game_kavo.h"
#include "game/fill/fill_game_ui.h"
#include "game/fill/fill_palette.h"
#include "game/menu/confirm_ui.h"
#include "tests/fill/fill_scene_fixture.h"

namespace lumo::test {
namespace {

using FillGameInScene = FillSceneFixture;

TEST_F(FillGameInScene, BoardIsBuiltCellForCellAndNamedByIndex) {
    StartFill({FillLevel(2, 3, "1203")});
    ASSERT_EQ(Game().gridList.size(), static_cast<std::size_t>(kFillBoardWidth * kFillBoardHeight));
    for (std::size_t k = 0; k < Game().gridList.size(); ++k) {
        ASSERT_TRUE(Game().gridList[k]);
        EXPECT_EQ(Game().gridList[k]->index, static_cast<int>(k));
        EXPECT_EQ(Game().gridList[k]->GetObject().Name(), "cell_" + std::to_string(k));
    }
    // Cell 0 at the top-left, one unit per cell, the board centred on its root.
    engine::Vec3 first = Game().gridList[0]->GetObject().LocalPosition();
    EXPECT_FLOAT_EQ(first.x, -kFillBoardWidth * 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(first.y, kFillBoardHeight * 0.5f - 0.5f);
    // A hole shows its picture, a playable cell its face in the palette colour.
    FillGameGrid& hole = *Game().gridList[2];
    EXPECT_FALSE(hole.interactable);
    EXPECT_FALSE(hole.vaildSprite->GetObject().ActiveSelf());
    EXPECT_TRUE(hole.invalidSprite->GetObject().ActiveSelf());
    EXPECT_EQ(Game().gridList[3]->vaildSprite->GetColor(), FillGamePalette()[3]);
    // Input waits for the appearing: 64 cells x 0.067 s + 0.5 s.
    EXPECT_TRUE(Game().freezeInput);
    run.Seconds(64 * 0.067 + 0.4);
    EXPECT_TRUE(Game().freezeInput);
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(FillState()["board"][3], 3);
    EXPECT_EQ(FillState()["board"][4], 0);
}

// The fixture ships none of the fill pieces' pictures: the board stays playable on plain faces
// and holes of one cell each, and the decoration that has no stand-in draws nothing.
TEST_F(FillGameInScene, WithoutItsPicturesTheBoardShowsPlainFacesAndHoles) {
    StartFill({FillLevel(2, 3, "1203")});
    ASSERT_TRUE(WaitForBoard());
    const std::string cell = kFillCells;
    EXPECT_EQ(run.EntryOf(cell + "0/face")["image"], "fill/plainFace");
    EXPECT_EQ(run.EntryOf(cell + "2/hole")["image"], "fill/plainFace");
    EXPECT_EQ(run.EntryOf("FillGameRoot/boardFrame")["image"], "fill/plainTray");
    for (int k : {0, 2}) {
        FillGameGrid& grid = *Game().gridList[static_cast<std::size_t>(k)];
        engine::SpriteRenderer& shown = k == 2 ? *grid.invalidSprite : *grid.vaildSprite;
        EXPECT_FLOAT_EQ(shown.LocalSize().x, 1) << k;
        EXPECT_FLOAT_EQ(shown.LocalSize().y, 1) << k;
    }
    // A hole is dark, never the white that a missing colour shows.
    EXPECT_LT(Game().gridList[2]->invalidSprite->GetColor().r, 0.2f);
    EXPECT_FALSE(run.EntryOf(cell + "0/face/gloss")["image"].is_string());
    // A palette button keeps its colour (no shine image to cover it) and its ring's shape.
    const std::string button = std::string(kPalette) + "0";
    EXPECT_TRUE(run.EntryOf(button + "/gloss").is_null());
    EXPECT_EQ(run.EntryOf(button + "/m_goSelected")["image"], "fill/plainRing");
}

TEST_F(FillGameInScene, HolesAndCellsOfThePickedColourCostNoStep) {
    StartFill({FillLevel(2, 3, "102")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(ClickCell(1));  // a hole
    run.Step(2);
    ASSERT_TRUE(ClickCell(0));  // already colour 1, the one picked
    run.Step(2);
    EXPECT_EQ(FillState()["remainStep"], 3);
    EXPECT_FALSE(Game().freezeInput);
    ASSERT_TRUE(ClickCell(2));  // colour 2: this one spends a step
    run.Step();
    EXPECT_EQ(FillState()["remainStep"], 2);
    EXPECT_TRUE(Game().freezeInput);
}

TEST_F(FillGameInScene, SpreadRecoloursWaveByWaveAndWinsWithTheLastStep) {
    // A row of four 1s: the waves are cell 0, then 1, 2, 3.
    StartFill({FillLevel(2, 1, "11112")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(ClickCell(0));
    run.Step();
    auto firstFive = [this] {
        std::vector<int> board = FillState()["board"].get<std::vector<int>>();
        return std::vector<int>(board.begin(), board.begin() + 5);
    };
    EXPECT_EQ(firstFive(), (std::vector<int>{2, 1, 1, 1, 2}));
    EXPECT_TRUE(Game().freezeInput);
    run.Seconds(0.25);  // the first wave's wait
    EXPECT_EQ(firstFive(), (std::vector<int>{2, 2, 1, 1, 2}));
    run.Seconds(0.225);
    EXPECT_EQ(firstFive(), (std::vector<int>{2, 2, 2, 1, 2}));
    ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 2));  // the win dialogue
    EXPECT_EQ(FillState()["remainStep"], 0);
    EXPECT_TRUE(Game().gamePause);
}

TEST_F(FillGameInScene, SpreadKeepsItsPaceAlongARowWithoutLosingAFramePerWave) {
    // A row of eight 1s, and a 2 below its first cell for the palette.
    StartFill({FillLevel(2, 3, "111111112")});
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(ClickCell(0));  // the spread starts in the frame of the press
    const std::int64_t pressFrame = run.E().GetTime().frameCount - 1;
    ASSERT_EQ(FillState()["board"][0], 2) << "the first wave is the pressed cell, at once";
    std::vector<std::int64_t> reached(8, -1);
    reached[0] = pressFrame;
    for (int frame = 0; frame < 120; ++frame) {
        const std::vector<int> board = FillState()["board"].get<std::vector<int>>();
        for (std::size_t k = 0; k < reached.size(); ++k)
            if (reached[k] < 0 && board[k] == 2) reached[k] = run.E().GetTime().frameCount;
        run.Step();
    }
    // Wave k starts in the first frame at or after the sum of the k waves before it.
    double due = 0;
    double length = fill::kFirstWaveSeconds;
    for (std::size_t k = 0; k < reached.size(); ++k) {
        SCOPED_TRACE("cell " + std::to_string(k));
        const auto frames = static_cast<std::int64_t>(std::ceil(due * 60 - 1e-6));
        EXPECT_EQ(reached[k] - pressFrame, frames);
        due += length;
        length = fill::NextWaveSeconds(length);
    }
}

TEST_F(FillGameInScene, AcceptedLossesAddUpAndCancelGivesTheLevelItsOwnSteps) {
    StartFill({FillLevel(3, 1, "123")});
    run.FinishDialogue();
    auto loseAndAnswer = [this](bool accept) {
        ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 2));  // the lose dialogue
        ASSERT_TRUE(run.FinishDialogue());
        ASSERT_TRUE(run.StepUntil([] { return ConfirmUI::I()->IsShown(); }, 2));
        EXPECT_TRUE(Game().gamePause);
        (accept ? ConfirmUI::I()->m_btnSubmit : ConfirmUI::I()->m_btnCancel)->Click();
        run.Step();
        EXPECT_FALSE(Game().gamePause);
    };
    // 1 2 3 -> 3 2 3 with the only step: lost.
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(2));
    ASSERT_TRUE(ClickCell(0));
    loseAndAnswer(true);
    EXPECT_EQ(Game().loseCount, 1);
    EXPECT_EQ(Game().level.remainStep, 2);
    EXPECT_FALSE(run.DialogueShown());  // a retry plays no start dialogue
    // Two steps spent without finishing: lost again; the next attempt has one more still.
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(2));
    ASSERT_TRUE(ClickCell(0));
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(Pick(0));
    ASSERT_TRUE(ClickCell(1));
    loseAndAnswer(true);
    EXPECT_EQ(Game().loseCount, 2);
    EXPECT_EQ(Game().level.remainStep, 3);
    // Declining returns to the level's own budget.
    ASSERT_TRUE(WaitForBoard());
    Game().DoLose();
    loseAndAnswer(false);
    EXPECT_EQ(Game().loseCount, 0);
    EXPECT_EQ(Game().level.remainStep, 1);
}

TEST_F(FillGameInScene, RetryDoesNotReplayTheStartDialogueButAWrappedIndexDoes) {
    StartFill({FillLevel(2, 3, "12"), FillLevel(2, 3, "21")});
    EXPECT_TRUE(run.DialogueShown());
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(WaitForBoard());
    Game().Retry();
    EXPECT_FALSE(run.DialogueShown());
    EXPECT_EQ(Game().classIndex, 0);
    ASSERT_TRUE(WaitForBoard());
    Game().LoadClass(-1);  // what stepping back from level 0 passes
    EXPECT_EQ(Game().classIndex, 1);
    EXPECT_EQ(Game().prevIndex, -1);
    EXPECT_TRUE(run.DialogueShown());
    EXPECT_EQ(FillState()["board"][0], 2);
}

TEST_F(FillGameInScene, RestartIsIgnoredWhileTheBoardAppears) {
    StartFill({FillLevel(2, 3, "12")});
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(Game().freezeInput);
    engine::Object* before = Game().gridList[0]->GetObject().Parent();
    Game().gridList[0]->GetObject().SetName("kept");
    FillGameUI::I()->m_btnRestart->Click();
    run.Step();
    EXPECT_EQ(Game().gridList[0]->GetObject().Name(), "kept");
    ASSERT_TRUE(WaitForBoard());
    FillGameUI::I()->m_btnRestart->Click();
    run.Step();
    EXPECT_EQ(Game().gridList[0]->GetObject().Name(), "cell_0");
    EXPECT_EQ(Game().gridList[0]->GetObject().Parent(), before);
}

TEST_F(FillGameInScene, UnplayableLevelsAreLoggedAndPassedOver) {
    StartFill({FillLevel(2, 3, "12x"), FillLevel(2, 3, "000"), FillLevel(2, 3, "21")});
    EXPECT_EQ(Game().classIndex, 2);
    EXPECT_TRUE(run.LogHas("fill level 1 of 3 skipped: line 9 column 3: board character 'x'"));
    EXPECT_TRUE(run.LogHas("fill level 2 of 3 skipped: the board has no playable cell"));
    EXPECT_EQ(FillState()["board"][0], 2);
    EXPECT_TRUE(run.DialogueShown());  // the level that does load plays its start dialogue
}

TEST_F(FillGameInScene, ColourOutsideThePaletteIsLoggedAndPassedOver) {
    ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }, 30));
    Game().colors.resize(4);  // colours 1 to 3 only
    StartFill({FillLevel(2, 3, "124"), FillLevel(2, 3, "21")});
    EXPECT_TRUE(run.LogHas("fill level 1 of 2 skipped: cell 2 uses colour 4"));
    EXPECT_EQ(Game().classIndex, 1);
    // Anything still asking for a missing colour gets white.
    EXPECT_EQ(Game().GetColor(7), engine::Color::White());
}

TEST_F(FillGameInScene, NoLoadableLevelEndsTheFillGameAtOnce) {
    StartFill({"not a level", FillLevel(2, 3, "")});
    EXPECT_TRUE(run.LogHas("fill level 1 of 2 skipped"));
    EXPECT_TRUE(run.LogHas("fill level 2 of 2 skipped"));
    // The director's end of the fill game: its end dialogue, then the box game.
    ASSERT_TRUE(run.StepUntil([this] { return run.DialogueShown(); }, 2));
    ASSERT_TRUE(run.FinishDialogue());
    EXPECT_TRUE(run.StepUntil([] { return GE::I()->gameState == GameState::BoxPuz; }, 3));
}

TEST_F(FillGameInScene, PaletteFollowsTheBoardAndDarkensUnpickedColours) {
    StartFill({FillLevel(3, 3, "301321"), FillLevel(2, 3, "12")});
    FillGameUI& ui = *FillGameUI::I();
    EXPECT_EQ(ui.m_colorList, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(Game().selectedColorIndex, 3);
    const auto colors = FillGamePalette();
    EXPECT_EQ(ui.m_colorItemList[0]->m_imgColor->GetColor(), colors[3]);
    EXPECT_EQ(ui.m_colorItemList[1]->m_imgColor->GetColor(), fill::DarkenedSwatch(colors[1]));
    EXPECT_EQ(run.S().Find("FillGameUI/root/m_tfRoot/color_2"),
              ui.m_colorItemList[2]->itemObject.Get());
    // A level with fewer colours hides the surplus button; it comes back, not made anew.
    run.FinishDialogue();
    ASSERT_TRUE(WaitForBoard());
    Game().LoadClass(1);
    EXPECT_EQ(ui.m_colorList, (std::vector<int>{1, 2}));
    EXPECT_FALSE(ui.m_colorItemList[2]->IsActive());
    EXPECT_EQ(ui.m_colorItemList.size(), 3u);
    // The final-colour swatch and the step counter.
    EXPECT_EQ(ui.m_imgFinalColor->GetColor(), colors[2]);
    EXPECT_EQ(ui.m_lblRemainStep->Text(), "3");
}

TEST_F(FillGameInScene, BubblesComeOnTheirTimerOnlyWithoutADialogue) {
    StartFill({FillLevel(2, 3, "12", "kavo", "fill_hint fill_hint")});
    EXPECT_TRUE(run.DialogueShown());
    run.Seconds(5);  // the timer stands still under the start dialogue
    EXPECT_EQ(Game().bubbleIndex, 0);
    ASSERT_TRUE(run.FinishDialogue());
    run.Seconds(3.1);  // the fixture's bubble delay
    EXPECT_EQ(Game().bubbleIndex, 1);
    // Next after the interval (2 s) plus the bubble's length (a wait of 1 s, plus 2).
    run.Seconds(4.8);
    EXPECT_EQ(Game().bubbleIndex, 1);
    run.Seconds(0.4);
    EXPECT_EQ(Game().bubbleIndex, 2);
    run.Seconds(10);
    EXPECT_EQ(Game().bubbleIndex, 2);  // no more names
}

TEST_F(FillGameInScene, CheatKeysChangeLevelAndForceWinOrLoss) {
    ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }, 30));
    GE::I()->cheatMode = true;
    StartFill({FillLevel(2, 3, "12"), FillLevel(2, 3, "21")});
    run.FinishDialogue();
    run.D().PressKey(engine::Key::F1);
    EXPECT_EQ(Game().classIndex, 1);
    run.FinishDialogue();
    run.D().PressKey(engine::Key::KeypadMinus);
    EXPECT_EQ(Game().classIndex, 0);
    run.FinishDialogue();
    run.D().PressKey(engine::Key::F4);
    EXPECT_TRUE(Game().gamePause);
    EXPECT_TRUE(run.DialogueShown());  // the lose dialogue, then the question
    ASSERT_TRUE(run.FinishDialogue());
    EXPECT_TRUE(run.StepUntil([] { return ConfirmUI::I()->IsShown(); }, 2));
    ConfirmUI::I()->m_btnCancel->Click();
    run.Step();
    run.FinishDialogue();
    run.D().PressKey(engine::Key::F3);
    EXPECT_TRUE(Game().gamePause);
    ASSERT_TRUE(run.FinishDialogue());  // the win dialogue
    EXPECT_EQ(Game().classIndex, 1);
}

TEST_F(FillGameInScene, KavoBouncesOncePerCoolDownAndFlipsOnlyByChance) {
    StartFill({FillLevel(2, 3, "12")});
    run.FinishDialogue();
    engine::Object* kavo = Game().kavoObj.Get();
    ASSERT_TRUE(kavo && kavo->ActiveInHierarchy());
    auto* behaviour = kavo->GetComponent<FillGameKavo>();
    behaviour->chanceToYFlip = 0;
    const std::string path = "FillGameRoot/FillGame/kavo";
    ASSERT_TRUE(run.D().Click(std::string_view(path)));
    const float cooled = behaviour->nextAvailableClickTime;
    EXPECT_GT(cooled, 0);
    ASSERT_TRUE(run.D().Click(std::string_view(path)));  // within 0.25 s: sound only
    EXPECT_EQ(behaviour->nextAvailableClickTime, cooled);
    EXPECT_GT(kavo->LocalScale().y, 0);
    behaviour->chanceToYFlip = 1;
    run.Seconds(0.3);
    ASSERT_TRUE(run.D().Click(std::string_view(path)));
    run.Step(40);
    EXPECT_LT(kavo->LocalScale().y, 0);  // upside down
    behaviour->chanceToYFlip = 0;
    ASSERT_TRUE(run.D().Click(std::string_view(path)));
    run.Step(40);
    EXPECT_GT(kavo->LocalScale().y, 0);  // a press that does not flip stands it up again
}

}  // namespace
}  // namespace lumo::test
