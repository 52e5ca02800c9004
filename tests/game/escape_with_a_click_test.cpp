// Escape and a click (or a tap) in one frame: the settings window that Escape opens already stands
// in front of that click, and the one Escape closes still does, so the click never reaches the
// story's dialogue or the menu under the window. The press may also come with Escape and the
// release some frames later.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "engine/platform/platform.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/history_ui.h"
#include "game/menu/setting_ui.h"
#include "tests/support/game_run.h"
#include "tests/support/param_names.h"

namespace lumo::test {
namespace {

using EventType = engine::platform::InputEvent::Type;

struct EscapeWithAClick {
    std::string name;
    bool overTheDialogue = false;  // else over the menu
    bool settingsShown = false;    // Escape closes them; else it opens them
    bool touch = false;
    std::optional<int> framesBetween;  // none: the press and the release come in one frame
};
void PrintTo(const EscapeWithAClick& c, std::ostream* os) {
    *os << c.name;
}

std::vector<EscapeWithAClick> Cases() {
    struct Timing {
        const char* name;
        bool touch;
        std::optional<int> framesBetween;
    };
    const Timing timings[] = {{"a click in one frame", false, std::nullopt},
                              {"a tap in one frame", true, std::nullopt},
                              {"a press released two frames later", false, 2}};
    std::vector<EscapeWithAClick> cases;
    for (bool dialogue : {true, false})
        for (bool shown : {false, true})
            for (const Timing& timing : timings)
                cases.push_back({std::string(shown ? "closing" : "opening") + " over the " +
                                     (dialogue ? "dialogue, " : "menu, ") + timing.name,
                                 dialogue, shown, timing.touch, timing.framesBetween});
    return cases;
}

bool SettingsShown() {
    return SettingUI::I() && SettingUI::I()->IsShown();
}

// What the screen under the settings would do with the click: the dialogue goes on a line, the
// menu's start button starts the story.
struct UnderTheSettings {
    bool dialogueShown = false;
    int dialogueIndex = 0;
    std::size_t historyLines = 0;
    bool isSaying = false;
    bool operator==(const UnderTheSettings&) const = default;
};
void PrintTo(const UnderTheSettings& u, std::ostream* os) {
    *os << "{dialogue shown " << u.dialogueShown << ", index " << u.dialogueIndex << ", "
        << u.historyLines << " history lines, typing " << u.isSaying << "}";
}

UnderTheSettings Look() {
    UnderTheSettings u;
    u.dialogueShown = GameRun::DialogueShown();
    if (DialogueUI* dialogue = DialogueUI::I()) {
        u.dialogueIndex = dialogue->index;
        u.isSaying = dialogue->isSaying;
    }
    u.historyLines = HistoryUI::historyItems.size();
    return u;
}

void Push(GameRun& run, EventType type, engine::Vec2 layoutPoint, engine::Key key = {}) {
    engine::platform::InputEvent e;
    e.type = type;
    e.key = key;
    e.position = run.E().GetViewport().LayoutToWindow(layoutPoint);
    e.finger = 1;
    run.E().PushEvent(e);
}

class EscapeWithAClickTest : public testing::TestWithParam<EscapeWithAClick> {};

TEST_P(EscapeWithAClickTest, TheClickNeverReachesTheScreenUnderTheSettings) {
    const EscapeWithAClick& c = GetParam();
    GameRun run;
    run.Boot();
    engine::Vec2 point;
    if (c.overTheDialogue) {
        run.Click("MenuUI/root/menus/m_btnStart");
        ASSERT_TRUE(run.DialogueShown());
        run.Seconds(0.5);    // the first line is typed out: a click would show the next
        point = {100, 400};  // the dialogue's whole-screen button, beside the settings' panel
    } else {
        const std::optional<engine::Vec2> start =
            run.D().ClickPoint("MenuUI/root/menus/m_btnStart");
        ASSERT_TRUE(start);
        point = *start;
    }
    if (c.settingsShown) {
        run.D().PressKey(engine::Key::Escape);
        ASSERT_TRUE(SettingsShown());
    }
    const UnderTheSettings before = Look();

    Push(run, EventType::KeyDown, point, engine::Key::Escape);
    if (!c.touch) Push(run, EventType::PointerMove, point);
    Push(run, c.touch ? EventType::TouchDown : EventType::PointerDown, point);
    if (c.framesBetween) run.Step(1 + *c.framesBetween);
    Push(run, c.touch ? EventType::TouchUp : EventType::PointerUp, point);
    run.Step();
    Push(run, EventType::KeyUp, point, engine::Key::Escape);
    run.Step(3);

    EXPECT_EQ(SettingsShown(), !c.settingsShown)
        << "Escape did not " << (c.settingsShown ? "close" : "open") << " the settings";
    EXPECT_EQ(Look(), before) << "the click reached the screen under the settings";
}

INSTANTIATE_TEST_SUITE_P(Frames, EscapeWithAClickTest, testing::ValuesIn(Cases()), ByCaseName{});

}  // namespace
}  // namespace lumo::test
