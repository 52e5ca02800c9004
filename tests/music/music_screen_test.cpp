// The rhythm screen as drawn on the bundled content: mid-chart with beats on the lane, a note
// and a heart rising, then a miss. The drawn beats, ring and characters must show their
// colours; with LUMO_SCREENSHOT_DIR set, the frames are also written there as PNG files for a
// person to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/music/music_scene_fixture.h"
#include "tests/support/screen_pictures.h"

namespace lumo::test {
namespace {

struct MusicScreenTest : MusicSceneTest {
    explicit MusicScreenTest(SceneOptions options = {})
        : MusicSceneTest(options, std::filesystem::path(LUMO_SOURCE_DIR) / "assets") {}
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

}  // namespace
}  // namespace lumo::test
