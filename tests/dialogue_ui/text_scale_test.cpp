// The text scale through the real scene on the bundled content: at 150 % every bundled line,
// name and bubble is laid out in the grown panel, name box and bubble column and fits its box;
// the history and the windows grow too and nothing runs out of its box; the scale is a setting
// of the settings window, stored and followed at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_space.h"
#include "game/basic/text_fit.h"
#include "game/basic/text_scale.h"
#include "game/config/dialogue_config.h"
#include "game/config/player_settings.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_data.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/history_ui.h"
#include "game/menu/about_ui.h"
#include "game/menu/setting_rows.h"
#include "game/menu/setting_ui.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

// Half a layout unit of tolerance for rounding in sizes and positions.
constexpr float kSlack = 0.5f;

// An object without a RectTransform gives a rectangle of zeros instead of a null access.
engine::Rect RectOf(const engine::Object& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect->LayoutRect() : engine::Rect{};
}

// The label's text at its size needs no more room than its rectangle gives (in its own units:
// a bubble is still growing from nothing while it is measured).
::testing::AssertionResult Fits(engine::Label& label) {
    const engine::Rect box = engine::SpaceOf(label.GetObject()).local;
    const engine::Vec2 needed = NeededSize(label, label.FontSize());
    if (needed.y <= box.h + kSlack && needed.x <= box.w + kSlack)
        return ::testing::AssertionSuccess();
    // Names the text itself, because the tests run through whole scripts and the failing line has
    // to be found again.
    return ::testing::AssertionFailure()
           << "\"" << label.Text() << "\" at " << label.FontSize() << " px needs " << needed.x
           << " x " << needed.y << ", its box is " << box.w << " x " << box.h;
}

// Runs on the bundled assets instead of the small fixture game, so new or longer lines in the
// content are measured as soon as they are added.
class TextScale150 : public ::testing::Test {
  protected:
    TextScale150() : run({}, std::filesystem::path(LUMO_SOURCE_DIR) / "assets") {}
    void SetUp() override {
        run.Boot();
        // The scene is already booted at 100 %, so the stored scale has to be applied to its
        // existing texts by the call after this one.
        player_settings::SetTextScale(run.E().Prefs(), 1.5f);
        FollowTextScaleEverywhere(run.S());
    }
    DialogueUI& dialogue() { return *DialogueUI::I(); }
    GameRun run;
};

TEST_F(TextScale150, EveryBundledLineAndNameFitsTheGrownPanel) {
    // Without any dialogue the loop below would pass without having measured a thing.
    ASSERT_FALSE(DialogueConfig::dialogues.empty());
    int lines = 0;
    int atFullSize = 0;
    for (const auto& [name, script] : DialogueConfig::dialogues) {
        SCOPED_TRACE(name);
        dialogue().StartDialogue(script);
        const engine::Rect panel = RectOf(*dialogue().m_goPanel);
        // 184 is the panel's height at 100 %. At 150 % the line's box needs half its height more,
        // and the panel takes on just that much.
        EXPECT_NEAR(panel.h, 184 + DialogueUI::kLineBox.y * 0.5f, 0.5f) << "grown upwards";
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(panel.y + panel.h, 720 + kSlack);
        // The bound on the turns makes a script that doesn't end fail at the check after the loop
        // instead of hanging the test.
        for (int guard = 0; GameRun::DialogueShown() && guard < 20000; ++guard) {
            // While input is frozen the script is not moved on; frames are stepped until the fade
            // has ended, and nothing is counted in the meantime.
            if (dialogue().freezeInput) {  // a fade covers the screen for a second
                run.Step();
                continue;
            }
            // A line has its final layout as soon as its typing starts, so it is measured here
            // without waiting. Finishing it below keeps the same line from being counted in a
            // second turn.
            if (dialogue().isSaying) {
                ++lines;
                engine::Label& line = *dialogue().m_lblContent;
                EXPECT_TRUE(Fits(line));
                EXPECT_GE(line.FontSize(), 30) << "no smaller than the smallest, grown";
                // 45 is 30 at 150 %, the size of a line that didn't have to shrink; the lower
                // bound of 30 above is 20 at 150 %.
                if (line.FontSize() == 45) ++atFullSize;
                // Lines without a speaker hide the name box, and its label then has nothing to be
                // measured for.
                if (dialogue().m_goName->ActiveSelf()) {
                    EXPECT_TRUE(Fits(*dialogue().m_lblName));
                    EXPECT_GE(dialogue().m_lblName->FontSize(), 27);
                    const engine::Rect box = RectOf(*dialogue().m_goName);
                    EXPECT_LE(box.x + box.w, panel.x + panel.w) << "the name box in the panel";
                }
                dialogue().SetSayFinish();
            }
            // Goes straight to the next instruction, so the scripts play through without clicks or
            // typing time.
            dialogue().ExecuteAndNext();
        }
        EXPECT_FALSE(GameRun::DialogueShown()) << "played to its end";
    }
    // Guards against a run that measured next to nothing and so passed.
    EXPECT_GT(lines, 50);
    EXPECT_GT(atFullSize, lines / 2) << "most lines at 150 % of the usual size";
}

TEST_F(TextScale150, EveryBundledBubbleFitsItsGrownBubble) {
    BubbleUI& bubbles = *BubbleUI::I();
    bubbles.Show();
    engine::Object& column = bubbles.m_rectRoot->GetObject();
    // Taken before the first bubble is added, to compare with at the end.
    const float columnWidth = column.GetComponent<engine::RectTransform>()->SizeDelta().x;
    int count = 0;
    int grown = 0;
    for (const auto& [name, script] : DialogueConfig::bubbleDialogues) {
        SCOPED_TRACE(name);
        for (const ScriptInstruction& words : script->instructions) {
            // Other instructions are skipped, as the bubbles are added directly and the script
            // itself is not played.
            if (WordAt(words, 0) != "bubble") continue;
            // For a line such as "bubble kavo 卡沃 words", word 1 is kavo, word 2 is 卡沃, and all
            // from word 3 on is the text, spaces included.
            bubbles.AddBubble(WordAt(words, 1), WordAt(words, 2), RestOfLine(words, 3));
            // The bubble just added is the column's last child.
            engine::Object& bubble = *column.Child(column.ChildCount() - 1);
            auto* said = bubble.Find("bg2/m_lblContent")->GetComponent<engine::Label>();
            auto* speaker = bubble.Find("bg2/m_lblName")->GetComponent<engine::Label>();
            EXPECT_TRUE(Fits(*said));
            EXPECT_TRUE(Fits(*speaker));
            EXPECT_GE(said->FontSize(), BubbleWidget::kContentFontSizeSmallest);
            // 30 is 20 at 150 %, the size of words that didn't have to shrink.
            if (said->FontSize() == 30) ++grown;
            const engine::Vec2 size = bubble.GetComponent<engine::RectTransform>()->SizeDelta();
            EXPECT_LE(size.y, BubbleWidget::kMaxHeight * 1.5f);
            ++count;
        }
        // Waits once per script, so the bubbles of one script share the column but don't pile up
        // on those of the next.
        run.Seconds(5);  // the bubbles go again
    }
    EXPECT_GT(count, 10);
    EXPECT_GT(grown, count / 2) << "most bubbles at 150 % of the usual size";
    EXPECT_EQ(column.GetComponent<engine::RectTransform>()->SizeDelta().x, columnWidth)
        << "no wider: the column keeps clear of the boards";
    // Together with the width above this rules out both ways of widening the column: a larger
    // size, and scaling the whole column up.
    EXPECT_EQ(column.LocalScale().x, 1.0f);
}

TEST_F(TextScale150, TheHistoryListsEveryBundledLineGrownAndWhole) {
    // Collected from the scripts' data without playing them; a say without text is left out.
    std::vector<std::string> lines;
    for (const auto& [name, script] : DialogueConfig::dialogues)
        for (const ScriptInstruction& words : script->instructions)
            if (WordAt(words, 0) == "say" && !RestOfLine(words, 1).empty())
                lines.push_back(RestOfLine(words, 1));
    ASSERT_FALSE(lines.empty());
    HistoryUI& history = *HistoryUI::I();
    for (std::size_t first = 0; first < lines.size(); first += HistoryUI::MAX_HISTORY_ITEMS) {
        // The list of records is static and outlives the window, so it is emptied before each
        // batch; otherwise rows of the batch before would be measured again.
        HistoryUI::historyItems.clear();
        for (std::size_t i = first; i < std::min(lines.size(), first + 100); ++i)
            HistoryUI::Record("卡沃", lines[i]);
        // Opened after the records are in, so that the rows are there to measure after one step.
        history.Show();
        run.Step();
        engine::Object& content = *history.m_tfContent;
        const engine::Rect column = RectOf(content);
        // The rows to measure start at the third child of the content.
        for (std::size_t i = 2; i < content.ChildCount(); ++i) {
            auto* label = content.Child(i)->GetComponent<engine::Label>();
            EXPECT_EQ(label->FontSize(), 36) << "24 at 100 %";
            EXPECT_TRUE(Fits(*label));
            const engine::Rect box = RectOf(label->GetObject());
            // Fits looks at the text within its own label; this checks that the label in turn
            // stays within the column.
            EXPECT_LE(box.x + box.w, column.x + column.w + kSlack);
        }
        history.Close();
    }
}

// Every text of a window that the scene gave a size grew, up to what its box holds.
void ExpectGrownAndWhole(engine::Object& window) {
    std::vector<engine::Label*> labels;
    window.GetComponentsInChildren<engine::Label>(labels);
    int grown = 0;
    for (engine::Label* label : labels) {
        // A label without a recorded scene size has nothing to compare its growth with, and an
        // empty one needs no room.
        const auto* recorded = label->GetObject().GetComponent<ScaledText>();
        if (!recorded || label->Text().empty()) continue;
        SCOPED_TRACE(label->GetObject().Name() + ": " + label->Text());
        EXPECT_GE(label->FontSize(), recorded->sceneSize);
        // The half allows for rounding to a whole size: 25 at 150 % is 37.5 and may become 38.
        EXPECT_LE(label->FontSize(), recorded->sceneSize * 1.5f + 0.5f);
        // A fit is asked for just where the text was no taller than its box at the scene's own
        // size. A text that was already too tall there can't be expected to fit after growing.
        if (NeededSize(*label, recorded->sceneSize).y <=
            engine::SpaceOf(label->GetObject()).local.h) {
            EXPECT_TRUE(Fits(*label));
        }
        if (label->FontSize() > recorded->sceneSize) ++grown;
    }
    // A label whose box is full may keep its size, so one grown label is enough; none at all would
    // mean the scale didn't reach this window.
    EXPECT_GT(grown, 0);
}

TEST_F(TextScale150, TheWindowsTextsGrowAndStayInsideTheirBoxes) {
    run.D().PressKey(engine::Key::Escape);
    ASSERT_TRUE(SettingUI::I()->IsShown());
    for (const SettingPageInfo& page : SettingPages()) {
        SCOPED_TRACE(std::string(page.name));
        // A page without a tab in the scene can't be opened and is passed over.
        if (!run.Find("SettingUI/root/bg/content/tabs/" + SettingTabObject(page))) continue;
        SettingUI::I()->ShowPage(page.page);
        // Gives the newly shown page a frame before its labels are measured.
        run.Step();
        ExpectGrownAndWhole(SettingUI::I()->GetObject());
    }
    // Closes the settings window before the next one is opened.
    run.D().PressKey(engine::Key::Escape);
    AboutUI::I()->Show();
    run.Step();
    ExpectGrownAndWhole(AboutUI::I()->GetObject());
}

// Uses no fixture, because it has to start at 100 % and change the scale through the window as a
// player does.
TEST(TextScaleSetting, TheSettingsChoiceStoresTheScaleAndTheShownDialogueFollowsAtOnce) {
    GameRun run;
    run.Boot();
    auto data = std::make_shared<DialogueData>();
    data->Load("name 卡沃\nsay 今天的灯。");
    DialogueUI::I()->StartDialogue(data);
    // The usual size before the change, so that the 45 further down is known to come from the
    // setting.
    EXPECT_EQ(DialogueUI::I()->m_lblContent->FontSize(), DialogueUI::kLineFontSize);
    run.D().PressKey(engine::Key::Escape);
    ASSERT_TRUE(SettingUI::I()->IsShown());
    run.Click("SettingUI/root/bg/content/tabs/tab_reading");
    ASSERT_EQ(SettingUI::I()->CurrentPage(), SettingPage::Reading);
    const SettingRow& row = *FindSettingRow("TextScale");
    // The third option stands for 150 % and the first, option0, for 100 %.
    run.Click("SettingUI/" + SettingControlPath(row) + "/option2");
    EXPECT_EQ(player_settings::TextScale(run.E().Prefs()), 1.5f);
    // The dialogue isn't started again after the choice, so the line already on show must have
    // been laid out anew.
    EXPECT_EQ(DialogueUI::I()->m_lblContent->FontSize(), 45) << "the line behind the window";
    // 42 is 28 at 150 %.
    EXPECT_EQ(DialogueUI::I()->m_lblName->FontSize(), 42);
    run.Click("SettingUI/" + SettingControlPath(row) + "/option0");
    EXPECT_EQ(DialogueUI::I()->m_lblContent->FontSize(), DialogueUI::kLineFontSize);
    // Going back has to undo the panel's growth in full, so that repeated changes of scale don't
    // add up.
    EXPECT_NEAR(RectOf(*DialogueUI::I()->m_goPanel).h, 184, 0.5f) << "back to its height";
}

}  // namespace
}  // namespace lumo::test
