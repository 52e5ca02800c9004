// A window opened by a key takes a click from the very next frame on, however the press and the
// release are handed over: a browser under load may deliver both in one animation frame, or the
// press in one frame and the release some frames later, by mouse or by finger. Played over the
// story's dialogue, as the browser test opens the settings and the history.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"
#include "game/dialogue/history_ui.h"
#include "game/menu/setting_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

using EventType = engine::platform::InputEvent::Type;

struct ClickTiming {
    std::string name;
    bool touch = false;
    std::optional<int> framesBetween;  // none: the press and the release arrive in one frame
};
void PrintTo(const ClickTiming& c, std::ostream* os) {
    *os << c.name;
}

void Push(GameRun& run, EventType type, engine::Vec2 window) {
    engine::platform::InputEvent e;
    e.type = type;
    e.position = window;
    e.finger = 1;
    run.E().PushEvent(e);
}

// Clicks the object at `path` with the first events in the coming frame.
void ClickWith(GameRun& run, std::string_view path, const ClickTiming& timing) {
    const std::optional<engine::Vec2> point = run.D().ClickPoint(path);
    ASSERT_TRUE(point) << path;
    const engine::Vec2 window = run.E().GetViewport().LayoutToWindow(*point);
    if (!timing.touch) Push(run, EventType::PointerMove, window);
    Push(run, timing.touch ? EventType::TouchDown : EventType::PointerDown, window);
    if (timing.framesBetween) run.Step(1 + *timing.framesBetween);
    Push(run, timing.touch ? EventType::TouchUp : EventType::PointerUp, window);
    run.Step();
}

class ClickAfterOpening : public testing::TestWithParam<ClickTiming> {};

TEST_P(ClickAfterOpening, TheSettingsOpenTheHistoryAndTheHistoryCloses) {
    GameRun run;
    run.Boot();
    run.Click("MenuUI/root/menus/m_btnStart");
    ASSERT_TRUE(run.DialogueShown());
    run.Seconds(0.5);
    const std::size_t lines = HistoryUI::historyItems.size();
    // Escape down opens the settings in its frame; its release comes with the click.
    engine::platform::InputEvent escape;
    escape.type = EventType::KeyDown;
    escape.key = engine::Key::Escape;
    run.E().PushEvent(escape);
    run.Step();
    ASSERT_TRUE(SettingUI::I()->IsShown());
    escape.type = EventType::KeyUp;
    run.E().PushEvent(escape);
    ClickWith(run, "SettingUI/root/bg/content/m_btnHistory", GetParam());
    ASSERT_TRUE(HistoryUI::I()->IsShown()) << "the click on the history button was lost";
    ClickWith(run, "HistoryUI/root/m_btnClose", GetParam());
    EXPECT_FALSE(HistoryUI::I()->IsShown()) << "the click on the close button was lost";
    EXPECT_TRUE(SettingUI::I()->IsShown());
    EXPECT_EQ(HistoryUI::historyItems.size(), lines) << "a click reached the dialogue below";
}

INSTANTIATE_TEST_SUITE_P(Timings, ClickAfterOpening,
                         testing::Values(ClickTiming{"press and release in one frame", false,
                                                     std::nullopt},
                                         ClickTiming{"release in the next frame", false, 0},
                                         ClickTiming{"release three frames later", false, 3},
                                         ClickTiming{"a tap in one frame", true, std::nullopt},
                                         ClickTiming{"a tap lifted two frames later", true, 2}),
                         ByCaseName{});

}  // namespace
}  // namespace lumo::test
