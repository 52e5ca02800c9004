// Touch targets: with the phone controls on (mobileInput), every button the game can show, on
// every mode's screens and windows, is at least 82 layout units on its smaller side (44 CSS pixels
// on an 844 x 390 phone held sideways), and no two shown ones of a window overlap. The scene is
// walked whole, hidden windows and templates included, on the bundled content, once each mode has
// begun.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "game/config/res_utils.h"
#include "game/director/game_state.h"
#include "game/menu/setting_rows.h"
#include "game/menu/setting_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

constexpr float kSmallestTouchSide = 82;

std::string PathOf(const engine::Object& object) {
    std::string path = object.Name();
    for (const engine::Object* o = object.Parent(); o && o->Parent(); o = o->Parent())
        path = o->Name() + "/" + path;
    return path;
}

// Every button and switch of the scene, hidden ones and templates included.
std::vector<engine::RectTransform*> TouchTargetsOf(GameRun& run) {
    std::vector<engine::RectTransform*> out;
    auto add = [&out](engine::Component* widget) {
        if (auto* rect = widget->GetObject().GetComponent<engine::RectTransform>())
            out.push_back(rect);
    };
    for (engine::Button* button : run.S().FindObjectsOfType<engine::Button>(true)) add(button);
    for (engine::Toggle* toggle : run.S().FindObjectsOfType<engine::Toggle>(true)) add(toggle);
    return out;
}

// "path: w x h" for every touch target smaller than a fingertip. A target's size is its own
// rectangle's, before the screen's scale (the layout is 1280 x 720 at any size).
std::vector<std::string> SmallButtons(GameRun& run) {
    std::vector<std::string> small;
    for (engine::RectTransform* rect : TouchTargetsOf(run)) {
        const engine::Vec2 size = rect->Size();
        if (std::min(size.x, size.y) < kSmallestTouchSide - 1e-3f)
            small.push_back(PathOf(rect->GetObject()) + ": " +
                            std::to_string(static_cast<int>(size.x)) + " x " +
                            std::to_string(static_cast<int>(size.y)));
    }
    std::sort(small.begin(), small.end());
    return small;
}

std::string WindowOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// Pairs of shown targets of one window that overlap: grown buttons must not cover each other.
// Hidden ones are left out: a hidden list is not laid out.
engine::Rect Intersection(const engine::Rect& r, const engine::Rect& s) {
    const float x = std::max(r.x, s.x), y = std::max(r.y, s.y);
    return {x, y, std::max(std::min(r.x + r.w, s.x + s.w) - x, 0.0f),
            std::max(std::min(r.y + r.h, s.y + s.h) - y, 0.0f)};
}

// The part of a target that can be seen and touched: a scrolled list cuts its rows off at the
// edge of its mask.
engine::Rect TouchableRect(const engine::RectTransform& target) {
    engine::Rect rect = target.LayoutRect();
    for (const engine::Object* o = target.GetObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<engine::RectMask>())
            if (auto* mask = o->GetComponent<engine::RectTransform>())
                rect = Intersection(rect, mask->LayoutRect());
    return rect;
}

std::vector<std::string> OverlappingButtons(GameRun& run) {
    std::vector<std::string> overlapping;
    // Lists are laid out as the canvases are gathered for drawing or for the pointer.
    std::vector<engine::UiNode> drawn;
    run.E().Ui().Collect(drawn);
    std::vector<engine::RectTransform*> shown;
    // A click catcher over the whole screen (the dialogue's) lies under its window's buttons on
    // purpose: a press beside them is a press on it.
    for (engine::RectTransform* rect : TouchTargetsOf(run)) {
        const engine::Rect r = rect->LayoutRect();
        const bool wholeScreen = r.w >= 1279 && r.h >= 719;
        if (rect->GetObject().ActiveInHierarchy() && !wholeScreen) shown.push_back(rect);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const std::string a = PathOf(shown[i]->GetObject()), b = PathOf(shown[j]->GetObject());
            if (WindowOf(a) != WindowOf(b)) continue;
            const engine::Rect both =
                Intersection(TouchableRect(*shown[i]), TouchableRect(*shown[j]));
            if (both.w > 0.5f && both.h > 0.5f) overlapping.push_back(a + " and " + b);
        }
    return overlapping;
}

struct ModeCase {
    const char* name;
    GameState mode;
};
void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class TouchTargets : public ::testing::TestWithParam<ModeCase> {};

TEST_P(TouchTargets, EveryButtonIsAFingertipWide) {
    GameRun run(SceneOptions{.firstMode = GetParam().mode, .cheat = true, .mobileInput = true},
                std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.Boot();
    run.Seconds(3);  // the mode's start: its windows are up, its palette or pieces are built
    for (const std::string& small : SmallButtons(run)) ADD_FAILURE() << small;
    for (const std::string& pair : OverlappingButtons(run)) ADD_FAILURE() << "overlap: " << pair;
    // The settings window over the mode, on each of its pages.
    SettingUI* settings = SettingUI::I();
    ASSERT_NE(settings, nullptr);
    settings->Show();
    for (const SettingPageInfo& page : SettingPages()) {
        if (engine::Object* tab =
                run.Find("SettingUI/root/bg/content/tabs/" + SettingTabObject(page)))
            if (tab->ActiveInHierarchy())
                run.Click("SettingUI/root/bg/content/tabs/" + SettingTabObject(page));
        run.Step(2);
        for (const std::string& pair : OverlappingButtons(run))
            ADD_FAILURE() << "overlap on the " << page.name << " page: " << pair;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TouchTargets,
                         ::testing::Values(ModeCase{"menu", GameState::Menu},
                                           ModeCase{"fill", GameState::FillGame},
                                           ModeCase{"box", GameState::BoxPuz},
                                           ModeCase{"rhythm", GameState::Music},
                                           ModeCase{"ending", GameState::GameFinish}),
                         ByCaseName{});

// The desktop's layout stays as it was: without the phone controls the fill game's buttons keep
// their size.
TEST(TouchTargetsDesktop, WithoutThePhoneControlsButtonsKeepTheirSize) {
    GameRun run(SceneOptions{.firstMode = GameState::FillGame, .cheat = true},
                std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.Boot();
    EXPECT_FALSE(SmallButtons(run).empty());
}

}  // namespace
}  // namespace lumo::test
