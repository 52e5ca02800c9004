// The rhythm screen as drawn on the bundled content: mid-chart with beats on the lane, a note
// and a heart rising, then a miss. The drawn beats, ring and characters must show their
// colours; with LUMO_SCREENSHOT_DIR set, the frames are also written there as PNG files for a
// person to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/image.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/frame_capture.h"
#include "tests/music/music_scene_fixture.h"

namespace lumo::test {
namespace {

struct MusicScreenTest : MusicSceneTest {
    std::unique_ptr<engine::platform::SdlRenderer> renderer;
    explicit MusicScreenTest(SceneOptions options = {})
        : MusicSceneTest(options, std::filesystem::path(LUMO_SOURCE_DIR) / "assets") {
        std::string error;
        renderer = engine::platform::SdlRenderer::Offscreen(1280, 720, error);
        if (renderer) {
            run.E().GetViewport().Resize({1280, 720}, {1280, 720});
            run.E().AttachRenderer(renderer.get());
        }
    }
    ~MusicScreenTest() override { run.E().AttachRenderer(nullptr); }

    std::optional<engine::Image> Shoot(const std::string& name) {
        std::optional<engine::Image> frame = engine::CaptureFrame(run.E());
        if (const char* dir = std::getenv("LUMO_SCREENSHOT_DIR"); dir && frame)
            engine::WritePng(std::filesystem::path(dir) / (name + ".png"), *frame);
        return frame;
    }
    // The drawn colour at a world point.
    engine::Color Pixel(const engine::Image& frame, engine::Vec3 world) {
        engine::Vec2 p = run.E().MainCamera()->WorldToScreen(world);
        auto at =
            static_cast<std::size_t>((static_cast<int>(p.y) * frame.w + static_cast<int>(p.x)) * 4);
        return {frame.rgba[at] / 255.0f, frame.rgba[at + 1] / 255.0f, frame.rgba[at + 2] / 255.0f,
                1};
    }
    engine::Vec3 PartPosition(const std::string& path) { return run.Find(path)->Position(); }
};

TEST_F(MusicScreenTest, MidChartWithBeatsANoteAndAHeartThenAMiss) {
    if (!renderer) GTEST_SKIP() << "no offscreen renderer";
    StartRhythm();
    Game().chance_to_heart = 100;
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    const std::vector<float> due = DueTimes();
    PressSpaceAt({due[0], due[1], due[2]});
    run.Seconds(0.2);
    std::optional<engine::Image> mid = Shoot("rhythm_mid_chart");
    ASSERT_TRUE(mid.has_value());
    ASSERT_FALSE(Game().beats.empty());
    // A live beat is drawn bright and warm over the dark lane.
    const engine::Color beat = Pixel(*mid, Game().beats.front()->GetObject().Position());
    EXPECT_GT(beat.r, 0.9f);
    EXPECT_GT(beat.g, 0.7f);
    EXPECT_LT(beat.b, 0.7f);
    // Kavo stands in his navy coat.
    const engine::Color kavo =
        Pixel(*mid, PartPosition("MusicGameRoot/MusicGame/Kavo/hopper/rig/body"));
    EXPECT_GT(kavo.b, kavo.r + 0.15f);
    EXPECT_EQ(run.Find("MusicGameRoot/MusicGame/heartSpawnPoint")->ChildCount(), 1u);

    // Leave the next beat alone: after its miss Kavo droops, his coat gone grey.
    const float missAt = due[3] + Game().persistTime;
    run.StepUntil([&] { return Now() >= missAt + 0.15f; }, 3);
    std::optional<engine::Image> miss = Shoot("rhythm_miss");
    ASSERT_TRUE(miss.has_value());
    EXPECT_GE(State()["misses"], 1);
    // Below his drooping head.
    const engine::Color grey =
        Pixel(*miss, PartPosition("MusicGameRoot/MusicGame/Kavo/hopper/rig/body") +
                         engine::Vec3{0, -0.45f, 0});
    EXPECT_GT(grey.r, 0.3f);
    EXPECT_LT(std::abs(grey.b - grey.r), 0.12f);
}

struct MusicTouchScreenTest : MusicScreenTest {
    MusicTouchScreenTest() : MusicScreenTest({.mobileInput = true}) {}
};

TEST_F(MusicTouchScreenTest, TheOnScreenButtonAndItsHintAreDrawn) {
    if (!renderer) GTEST_SKIP() << "no offscreen renderer";
    StartRhythm();
    ASSERT_TRUE(WaitForChart(MusicGame::State::Music0));
    run.Seconds(1.5);
    std::optional<engine::Image> frame = Shoot("rhythm_touch");
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(run.Active(kPressButton));
    EXPECT_TRUE(run.Active("MusicGameUI/root/m_goHint"));
}

}  // namespace
}  // namespace lumo::test
