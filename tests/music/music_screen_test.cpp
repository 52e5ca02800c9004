// The rhythm screen as drawn on the bundled content: mid-chart with beats on the lane, a note
// and a heart rising, then a miss; and with the stand-ins damaged pictures fall back to. The drawn
// beats, ring and characters must show their colours; with LUMO_SCREENSHOT_DIR set, the frames are
// also written there as PNG files for a person to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/music/music_scene_fixture.h"
#include "tests/support/screen_pictures.h"

namespace lumo::test {
namespace {

struct MusicScreenTest : MusicSceneTest {
    explicit MusicScreenTest(SceneOptions options = {},
                             std::filesystem::path assets = std::filesystem::path(LUMO_SOURCE_DIR) /
                                                            "assets")
        : MusicSceneTest(options, std::move(assets)) {}
    ScreenPictures pictures{run};

    engine::Vec3 PartPosition(const std::string& path) { return run.Find(path)->Position(); }
};

TEST_F(MusicScreenTest, MidChartWithBeatsANoteAndAHeartThenAMiss) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    StartRhythm();
    Game().chance_to_heart = 100;
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    const std::vector<float> due = DueTimes();
    PressSpaceAt({due[0], due[1], due[2]});
    run.Seconds(0.2);
    std::optional<engine::Image> mid = pictures.Shoot("rhythm_mid_chart");
    ASSERT_TRUE(mid.has_value());
    ASSERT_FALSE(Game().beats.empty());
    // A live beat is drawn bright and warm over the dark lane.
    const engine::Color beat = pictures.PixelAt(*mid, Game().beats.front()->GetObject().Position());
    EXPECT_GT(beat.r, 0.9f);
    EXPECT_GT(beat.g, 0.7f);
    EXPECT_LT(beat.b, 0.7f);
    // Kavo stands in his navy coat.
    const engine::Color kavo =
        pictures.PixelAt(*mid, PartPosition("MusicGameRoot/MusicGame/Kavo/hopper/rig/body"));
    EXPECT_GT(kavo.b, kavo.r + 0.15f);
    EXPECT_EQ(run.Find("MusicGameRoot/MusicGame/heartSpawnPoint")->ChildCount(), 1u);

    // Leave the next beat alone: after its miss Kavo droops, his coat gone grey.
    const float missAt = due[3] + Game().persistTime;
    run.StepUntil([&] { return Now() >= missAt + 0.15f; }, 3);
    std::optional<engine::Image> miss = pictures.Shoot("rhythm_miss");
    ASSERT_TRUE(miss.has_value());
    EXPECT_GE(State()["misses"], 1);
    // Below his drooping head.
    const engine::Color grey =
        pictures.PixelAt(*miss, PartPosition("MusicGameRoot/MusicGame/Kavo/hopper/rig/body") +
                                    engine::Vec3{0, -0.45f, 0});
    EXPECT_GT(grey.r, 0.3f);
    EXPECT_LT(std::abs(grey.b - grey.r), 0.12f);
}

struct MusicTouchScreenTest : MusicScreenTest {
    MusicTouchScreenTest() : MusicScreenTest({.mobileInput = true}) {}
};

TEST_F(MusicTouchScreenTest, TheOnScreenButtonAndItsHintAreDrawn) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Seconds(1.5);
    std::optional<engine::Image> frame = pictures.Shoot("rhythm_touch");
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(run.Active(kPressButton));
    EXPECT_TRUE(run.Active("MusicGameUI/root/m_goHint"));
}

// The fixture ships none of the rhythm pictures, so the lane, the ring, the beats and a press's
// light are their stand-ins: a beat as bright and warm as its picture, the ring gold round the
// place a beat must be, and a press lights the ring's middle.
struct MusicStandInScreenTest : MusicScreenTest {
    MusicStandInScreenTest() : MusicScreenTest({}, GameFixture("music")) {}
};

TEST_F(MusicStandInScreenTest, BeatsRingAndLightAreDrawnWithoutTheirPictures) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Seconds(0.3);
    std::optional<engine::Image> frame = pictures.Shoot("rhythm_stand_ins");
    ASSERT_TRUE(frame.has_value());
    ASSERT_FALSE(Game().beats.empty());
    EXPECT_EQ(run.EntryOf(std::string(kMusicGame) + "/triggerArea/ring")["image"],
              "rhythm/plainRing");
    const engine::Color beat =
        pictures.PixelAt(*frame, Game().beats.front()->GetObject().Position());
    EXPECT_GT(beat.r, 0.9f);
    EXPECT_GT(beat.g, 0.7f);
    EXPECT_LT(beat.b, 0.7f);
    // On the ring's left, away from the beats coming in: 104 of the picture's 240 pixels out.
    const engine::Vec3 middle = PartPosition(std::string(kMusicGame) + "/triggerArea");
    const engine::Color ring =
        pictures.PixelAt(*frame, middle - engine::Vec3{1.7f * 104 / 240, 0, 0});
    EXPECT_GT(ring.r, 0.8f);
    EXPECT_GT(ring.g, 0.55f);
    EXPECT_LT(ring.b, 0.5f);

    auto lightness = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const float dark = lightness(pictures.PixelAt(*frame, middle));
    run.D().PressKey(engine::Key::Space);
    std::optional<engine::Image> lit = pictures.Shoot("rhythm_stand_in_press");
    ASSERT_TRUE(lit.has_value());
    EXPECT_GT(lightness(pictures.PixelAt(*lit, middle)), dark + 0.2f);
}

}  // namespace
}  // namespace lumo::test
