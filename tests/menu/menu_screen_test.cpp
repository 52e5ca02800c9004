// The main menu as laid out and drawn on the bundled content: its buttons keep clear of the
// screen's edges and of the title's line, with and without the phone controls, and the chapter
// card shows the backdrop behind it evenly, with no shape of the picture as a band across it.
// With LUMO_SCREENSHOT_DIR set, the drawn menu is also written there (screen_pictures.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "engine/media/image.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"
#include "tests/support/screen_pictures.h"

namespace lumo::test {
namespace {

const std::filesystem::path kBundled = std::filesystem::path(LUMO_SOURCE_DIR) / "assets";
// How far every menu button stays from the screen's edges: the chapter column's last button
// keeps this much above the bottom edge with the phone controls.
constexpr float kEdgeMargin = 24;

engine::Rect RectOf(GameRun& run, const std::string& path) {
    engine::Object* object = run.Find(path);
    EXPECT_NE(object, nullptr) << path;
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->LayoutRect() : engine::Rect{};
}

struct MenuLayoutCase {
    std::string name;
    bool mobileInput;
};
void PrintTo(const MenuLayoutCase& c, std::ostream* os) {
    *os << c.name;
}

struct MenuLayout : ::testing::TestWithParam<MenuLayoutCase> {};

TEST_P(MenuLayout, ButtonsKeepClearOfTheEdgesAndOfTheTitlesLine) {
    GameRun run(SceneOptions{.cheat = true, .mobileInput = GetParam().mobileInput}, kBundled);
    run.Boot();
    run.Seconds(1);  // the menu has come in
    const engine::Rect subtitle = RectOf(run, "MenuUI/root/subtitle");
    int buttons = 0;
    for (engine::Button* button : run.S().FindObjectsOfType<engine::Button>(false)) {
        const std::string path = button->GetObject().Path();
        if (!path.starts_with("MenuUI/")) continue;
        ++buttons;
        const engine::Rect r = RectOf(run, path);
        EXPECT_GE(r.x, kEdgeMargin) << path;
        EXPECT_GE(r.y, kEdgeMargin) << path;
        EXPECT_LE(r.x + r.w, 1280 - kEdgeMargin) << path;
        EXPECT_LE(r.y + r.h, 720 - kEdgeMargin) << path;
        const bool besideTheTitle = r.x < subtitle.x + subtitle.w;
        if (besideTheTitle) {
            EXPECT_GE(r.y, subtitle.y + subtitle.h) << path;
        }
    }
    EXPECT_EQ(buttons, 9) << "five menu buttons and four chapters";
}

INSTANTIATE_TEST_SUITE_P(Layouts, MenuLayout,
                         testing::Values(MenuLayoutCase{"desktop", false},
                                         MenuLayoutCase{"phone", true}),
                         ByCaseName{});

TEST(MenuScreen, TheChapterCardShowsTheBackdropWithoutABand) {
    GameRun run(SceneOptions{.cheat = true}, kBundled);
    ScreenPictures pictures{run};
    if (!pictures.renderer) GTEST_SKIP() << "no offscreen renderer";
    run.Boot();
    run.Seconds(1);
    std::optional<engine::Image> frame = pictures.Shoot("menu_chapters");
    ASSERT_TRUE(frame);
    // The card's margins left and right of the buttons, over the first two chapters: the sky
    // and the sea behind are level, so each row must be drawn alike on both sides.
    const engine::Rect card = RectOf(run, "MenuUI/root/chapterCard");
    const engine::Rect first = RectOf(run, "MenuUI/root/cheat/m_btnFillGame");
    const engine::Rect second = RectOf(run, "MenuUI/root/cheat/m_btnBoxPuz");
    const int left = static_cast<int>((card.x + first.x) / 2);
    const int right = static_cast<int>((first.x + first.w + card.x + card.w) / 2);
    auto pixel = [&frame](int x, int y) {
        return &frame->rgba[static_cast<std::size_t>((y * frame->w + x) * 4)];
    };
    for (int y = static_cast<int>(first.y); y < static_cast<int>(second.y + second.h); ++y)
        for (int channel = 0; channel < 3; ++channel)
            ASSERT_NEAR(pixel(left, y)[channel], pixel(right, y)[channel], 3)
                << "row " << y << ", x " << left << " against x " << right;
}

}  // namespace
}  // namespace lumo::test
