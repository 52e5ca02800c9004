// The main menu as laid out on the bundled content: its buttons keep clear of the screen's edges
// and of the title's line, with and without the phone controls.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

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

}  // namespace
}  // namespace lumo::test
