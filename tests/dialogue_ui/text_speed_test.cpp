// The text speed of the settings window through the real scene: a faster speed finishes a line
// sooner, the first click still completes it, and the speed is remembered across a restart.

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/input/key.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/slider.h"
#include "game/config/player_settings.h"
#include "game/menu/setting_ui.h"
#include "tests/dialogue_ui/story_fixture.h"

namespace lumo::test {
namespace {

constexpr const char* kLine = "一二三四五六七八九十一二三四五六七八九十";  // twenty characters

class TextSpeed : public StoryTest {
  protected:
    // Moves the settings window's text speed slider to `step` the way the player does: the
    // window opened with Escape, its dialogue page chosen, a click on the slider's track, the
    // window closed again.
    void ChooseStep(float step) {
        run->D().PressKey(engine::Key::Escape);
        ASSERT_TRUE(SettingUI::I()->IsShown());
        run->Click("SettingUI/root/bg/content/tabs/tab_reading");
        engine::Slider& slider = *SettingUI::I()->m_sliderTextSpeed;
        const engine::Rect track = slider.TrackRect();
        // Just inside the track's ends, so the first and the last step are clicks on it too.
        const float t = std::clamp(
            (step - slider.MinValue()) / (slider.MaxValue() - slider.MinValue()), 0.02f, 0.98f);
        run->D().Click({track.x + track.w * t, track.y + track.h * 0.5f});
        ASSERT_EQ(slider.Value(), step);
        run->D().PressKey(engine::Key::Escape);
        ASSERT_FALSE(SettingUI::I()->IsShown());
    }
    // Frames from the start of the line until it is whole (-1: not within five seconds).
    int FramesToType(const std::string& line) {
        dialogue().sayTimer = 0;
        dialogue().StartDialogue(Script("say " + line));
        for (int frames = 0; frames < 300; ++frames) {
            if (!dialogue().isSaying) return frames;
            run->Step();
        }
        return -1;
    }
};

struct SpeedCase {
    float step;
    float storedSpeed;
    int frames;  // at 60 frames a second, for the twenty characters
};

TEST_F(TextSpeed, AFasterSpeedFinishesTheLineSooner) {
    const SpeedCase cases[] = {
        {2, 20, 60},  // the default pace: a step every three frames
        {5, 50, 24},
        {10, 100, 12},
        {11, player_settings::kTextSpeedInstant, 1},
    };
    int slower = 1000;
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE("slider step " + std::to_string(c.step));
        ChooseStep(c.step);
        EXPECT_EQ(player_settings::TextSpeed(run->E().Prefs()), c.storedSpeed);
        const int frames = FramesToType(kLine);
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_LT(frames, slower);
        slower = frames;
        EXPECT_EQ(dialogue().m_lblContent->Text(), kLine);
        EXPECT_EQ(Shown(), -1);
    }
}

TEST_F(TextSpeed, NothingStoredTypesAtTheDefaultPace) {
    EXPECT_FALSE(run->E().Prefs().HasKey(player_settings::kTextSpeedKey));
    EXPECT_EQ(FramesToType(kLine), 60);
    run->D().PressKey(engine::Key::Escape);
    EXPECT_EQ(SettingUI::I()->m_sliderTextSpeed->Value(), SettingUI::kTextSpeedSlowestStep);
    EXPECT_EQ(SettingUI::I()->m_lblTextSpeed->Text(), "20 字/秒");
}

TEST_F(TextSpeed, TheFirstClickStillCompletesTheLineAtAFastSpeed) {
    ChooseStep(10);
    run->Seconds(0.3);  // clear of the click guard
    dialogue().StartDialogue(Script(std::string("say ") + kLine + "\nsay 第二句"));
    run->Step(3);
    ASSERT_TRUE(dialogue().isSaying);
    ASSERT_GT(Shown(), 0);
    Click();
    EXPECT_FALSE(dialogue().isSaying);
    EXPECT_EQ(Shown(), -1);
    EXPECT_EQ(dialogue().index, 1) << "the click completed the line and went no further";
}

TEST_F(TextSpeed, TheChosenSpeedSurvivesARestart) {
    ChooseStep(8);
    run->Restart();
    run->Boot();
    EXPECT_EQ(player_settings::TextSpeed(run->E().Prefs()), 80);
    EXPECT_NEAR(FramesToType(kLine), 15, 1);  // twenty characters at 80 a second
    run->D().PressKey(engine::Key::Escape);
    EXPECT_EQ(SettingUI::I()->m_sliderTextSpeed->Value(), 8);
    EXPECT_EQ(SettingUI::I()->m_lblTextSpeed->Text(), "80 字/秒");
}

TEST(TextSpeedStore, DamagedStoredSpeedsAreBroughtIntoRange) {
    struct Case {
        float stored;
        float read;
    };
    const Case cases[] = {{0, 0}, {5, 20}, {45, 45}, {1000, 100}, {-3, 20}};
    TempDir dir;
    engine::Log log;
    engine::Preferences prefs(dir.Path() / "prefs.json", log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.SetFloat(player_settings::kTextSpeedKey, c.stored);
        EXPECT_EQ(player_settings::TextSpeed(prefs), c.read);
    }
}

}  // namespace
}  // namespace lumo::test
