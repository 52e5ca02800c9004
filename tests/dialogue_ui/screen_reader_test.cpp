// What a screen reader hears, through the device side the browser build attaches: each shown
// dialogue line and bubble with its speaker, the caption of the button the pointer goes onto,
// and, only when the player asked for it, the lines read aloud.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "game/config/player_settings.h"
#include "game/dialogue/line_announcer.h"
#include "tests/dialogue_ui/story_fixture.h"
#include "tests/support/recording_accessibility.h"

namespace lumo::test {
namespace {

// Attaches a recording device in place of a real screen reader, so a test can compare exactly what
// was announced and what was spoken.
class ScreenReader : public StoryTest {
  protected:
    void SetUp() override {
        StoryTest::SetUp();
        run->E().AttachAccessibility(&device);
    }
    // The engine was given a pointer to a member of this fixture, so it is detached before that
    // member is destroyed.
    void TearDown() override { run->E().AttachAccessibility(nullptr); }
    // Looks for the whole text, speaker included, anywhere among the announcements, for tests
    // where others may come too.
    bool Announced(const std::string& text) const {
        return std::find(device.announced.begin(), device.announced.end(), text) !=
               device.announced.end();
    }
    RecordingAccessibility device;
};

// Two frames are less than one typing step, so the line is announced in full before its first
// character shows.
TEST_F(ScreenReader, EachLineIsAnnouncedWithItsSpeakerAsItIsShown) {
    dialogue().StartDialogue(Script("name 卡沃\nsay 今天的灯亮一点。\nname null\nsay 风停了。"));
    run->Step(2);
    ASSERT_EQ(device.announced.size(), 1u) << "the line as it begins, not once per character";
    EXPECT_EQ(device.announced.back(), "卡沃：今天的灯亮一点。");
    // Eight characters take 24 frames, or 0.4 s, so the click finds the line whole and runs on to
    // the next.
    run->Seconds(2);
    Click();
    run->Step(3);
    ASSERT_EQ(device.announced.size(), 2u);
    EXPECT_EQ(device.announced.back(), "旁白：风停了。");
    EXPECT_TRUE(device.spoken.empty()) << "nothing is read aloud unless the player asks";
}

TEST_F(ScreenReader, LinesAreReadAloudWhenThePlayerAsks) {
    // Switched on before the line starts, since a line is read out as it begins.
    player_settings::SetSwitch(run->E().Prefs(), player_settings::kSpeakLinesKey, true);
    dialogue().StartDialogue(Script("name 卡沃\nsay 你好。"));
    run->Step(2);
    ASSERT_EQ(device.spoken.size(), 1u);
    EXPECT_EQ(device.spoken.back(), "卡沃：你好。");
}

TEST_F(ScreenReader, BubblesAreAnnouncedWithTheirSpeaker) {
    bubble().StartBubble(BubbleScript("bubble kavo 卡沃 先从角落开始"));
    run->Step();
    EXPECT_TRUE(Announced("卡沃：先从角落开始"));
}

TEST_F(ScreenReader, TheButtonUnderThePointerIsReadByItsCaption) {
    const auto start = run->D().ClickPoint("MenuUI/root/menus/m_btnStart");
    ASSERT_TRUE(start.has_value());
    // The pointer first leaves the button and the record is cleared, so that what follows comes
    // from moving onto it.
    run->D().Move({5, 5});
    run->Step();
    device.announced.clear();
    run->D().Move(*start);
    run->Step();
    const std::string caption =
        run->Find("MenuUI/root/menus/m_btnStart/label")->GetComponent<engine::Label>()->Text();
    ASSERT_FALSE(caption.empty());
    // Comparing the whole list also proves that the caption is announced once and nothing else
    // with it.
    EXPECT_EQ(device.announced, std::vector<std::string>{caption});
}

// Without a speaker the colon goes too, leaving the bare line.
TEST(AnnouncedLine, TheSpeakerComesFirstWhenThereIsOne) {
    EXPECT_EQ(AnnouncedLine("卡沃", "你好"), "卡沃：你好");
    EXPECT_EQ(AnnouncedLine("", "你好"), "你好");
}

}  // namespace
}  // namespace lumo::test
