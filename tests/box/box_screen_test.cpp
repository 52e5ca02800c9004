// The box screen as drawn, on the bundled first level and on the stand-ins that damaged pictures
// fall back to: walls, floor, goals and the player must differ in lightness, not only in hue, so
// the board reads without colour. With LUMO_SCREENSHOT_DIR set, the frames are also written there
// as PNG files for a person to see.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "game/config/setting_stores.h"
#include "game/scene/scene_pictures.h"
#include "tests/box/box_scene_fixture.h"
#include "tests/support/screen_pictures.h"

namespace lumo::test {
namespace {

// Where to look on the first level: the player, a floor cell, a wall and the goal, as cells.
struct FirstLevelCells {
    int playerX, playerY, floorX, floorY, wallX, wallY, goalX, goalY;
};

struct BoxScreenTest : BoxSceneTest {
    explicit BoxScreenTest(std::filesystem::path assets = std::filesystem::path(LUMO_SOURCE_DIR) /
                                                          "assets")
        : BoxSceneTest({}, std::move(assets)) {}
    ScreenPictures pictures{run};

    // Relative luminance of the drawn pixel at a point of cell (x, y), in cells from its centre.
    float Lightness(const engine::Image& frame, int x, int y, float dx = 0, float dy = 0) {
        const engine::Vec2 local = Game().GetGridPos(x, y);
        const engine::Color c = pictures.PixelAt(
            frame, Game().GetObject().LocalToWorld({local.x + dx, local.y + dy, 0}));
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    }

    // The first level as drawn, shot as `name`: walls, floor, the goal's mark (looked at where
    // a box standing on it leaves it showing) and the player must differ in lightness.
    void ExpectPiecesDifferInLightness(const FirstLevelCells& at, const std::string& name) {
        ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }, 30));
        StartBox({BoxPuzGameConfig::classes_text.at(0)});
        ASSERT_TRUE(WaitForBoard());
        run.Step();
        std::optional<engine::Image> frame = pictures.Shoot(name);
        ASSERT_TRUE(frame);
        const float floor = Lightness(*frame, at.floorX, at.floorY);
        const float wall = Lightness(*frame, at.wallX, at.wallY, 0.1f, 0.1f);
        const float goalRing = Lightness(*frame, at.goalX, at.goalY, 0.39f, 0);
        const float player = Lightness(*frame, at.playerX, at.playerY, 0.2f, 0.2f);
        EXPECT_GT(floor - wall, 0.3f) << floor << " " << wall;
        EXPECT_GT(std::fabs(goalRing - floor), 0.1f) << goalRing << " " << floor;
        EXPECT_GT(std::fabs(player - floor), 0.1f) << player << " " << floor;
    }

    // The hint button frames a cell in gold along its edge and leaves the cell's middle as it
    // was drawn before; the marker shows `picture`.
    void ExpectTheHintFramesItsCell(const std::string& picture, const std::string& name) {
        std::optional<engine::Image> before = pictures.Shoot(name + "_before");
        ASSERT_TRUE(before);
        run.Click(std::string(kBoxButtons) + "m_btnHint");
        engine::Object* marker = run.Find(std::string(kBoxGame) + "/hintMarker");
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(run.StepUntil([marker] { return marker->ActiveInHierarchy(); }, 2));
        run.Step();
        std::optional<engine::Image> after = pictures.Shoot(name);
        ASSERT_TRUE(after);
        EXPECT_EQ(run.EntryOf(std::string(kBoxGame) + "/hintMarker")["image"], picture);
        auto at = [&](const engine::Image& frame, float dx, float dy) {
            return pictures.PixelAt(frame, Game().GetObject().LocalToWorld(
                                               marker->LocalPosition() + engine::Vec3{dx, dy, 0}));
        };
        const engine::Color middle = at(*before, 0, 0), hinted = at(*after, 0, 0);
        EXPECT_NEAR(hinted.r, middle.r, 0.02f);
        EXPECT_NEAR(hinted.g, middle.g, 0.02f);
        EXPECT_NEAR(hinted.b, middle.b, 0.02f);
        for (const engine::Vec2 side : {engine::Vec2{0.45f, 0}, engine::Vec2{0, -0.45f}}) {
            const engine::Color band = at(*after, side.x, side.y);
            EXPECT_GT(band.r, 0.8f);
            EXPECT_GT(band.g, 0.55f);
            EXPECT_LT(band.b, 0.5f);
        }
    }
};

TEST_F(BoxScreenTest, WallsFloorGoalsAndThePlayerDifferInLightness) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    // Level 1: the player at (2, 4), the box at (5, 3), the goal at (5, 1), walls around.
    ExpectPiecesDifferInLightness({2, 4, 3, 4, 0, 0, 5, 1}, "box_level");

    // Mid-push: the box between two cells.
    for (engine::Key key : {engine::Key::Right, engine::Key::Right, engine::Key::Right})
        ASSERT_TRUE(Press(key));
    run.D().KeyDown(engine::Key::Up);
    run.Seconds(0.1);
    run.D().KeyUp(engine::Key::Up);
    EXPECT_TRUE(pictures.Shoot("box_mid_push"));
}

TEST_F(BoxScreenTest, TheHintFramesACellWithItsPicture) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    ASSERT_TRUE(run.StepUntil([] { return ResUtils::loaded; }, 30));
    StartBox({BoxPuzGameConfig::classes_text.at(0)});
    ASSERT_TRUE(WaitForBoard());
    run.Step();
    ExpectTheHintFramesItsCell(std::string(kBoxHintPicture), "box_hint");
}

// The fixture ships none of the pieces' pictures, so the board is drawn with the stand-ins.
struct BoxStandInScreenTest : BoxScreenTest {
    BoxStandInScreenTest() : BoxScreenTest(GameFixture("box/two_levels")) {}
};

TEST_F(BoxStandInScreenTest, TheStandInsDifferInLightnessToo) {
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    // The fixture's level 1: the player at (1, 2), the box at (3, 2), the goal at (4, 2).
    ExpectPiecesDifferInLightness({1, 2, 2, 1, 0, 0, 4, 2}, "box_stand_ins");
    EXPECT_EQ(run.EntryOf(std::string(kBoxGame) + "/player")["image"], "box/plainPlayer");
    ExpectTheHintFramesItsCell("box/plainHint", "box_stand_in_hint");
}

}  // namespace
}  // namespace lumo::test
