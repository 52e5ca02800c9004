// Frames that draw again only what changed must look exactly like frames drawn whole: the
// showcase and the first seconds of every mode are drawn frame by frame as a window draws them,
// and every few frames the kept picture is compared pixel by pixel with a whole redraw.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/font_service.h"
#include "engine/ui/label.h"
#include "game/director/game_state.h"
#include "tests/render/showcase_scene.h"
#include "tests/support/frame_difference.h"
#include "tests/support/game_run.h"
#include "tests/ui/ui_fixture.h"

namespace lumo::test {
namespace {

using engine::platform::SdlRenderer;

std::unique_ptr<SdlRenderer> Offscreen() {
    std::string error;
    auto renderer = SdlRenderer::Offscreen(1280, 720, error);
    EXPECT_NE(renderer, nullptr) << error;
    return renderer;
}

std::vector<std::uint8_t> Pixels(SdlRenderer& renderer) {
    std::vector<std::uint8_t> rgba;
    engine::platform::Size size;
    EXPECT_TRUE(renderer.ReadPixels(rgba, size));
    return rgba;
}

// Steps `frames` frames, drawing each as a window would (only what changed), and every
// `every` frames compares the kept frame with the same state drawn whole. Counts the frames that
// were drawn in part.
struct Checked {
    int compared = 0;
    int partial = 0;
};

template <class Step>
Checked DrawAndCompare(engine::Engine& engine, SdlRenderer& renderer, int frames, int every,
                       Step step, const std::string& what) {
    Checked checked;
    const long long whole = 1280LL * 720LL;
    engine.RenderWhole();
    for (int i = 1; i <= frames; ++i) {
        step();
        if (engine.NeedsRedraw()) {
            engine.Render();
            const long long area = engine.Frames().LastRedrawnArea();
            if (area > 0 && area < whole) ++checked.partial;
        }
        if (i % every != 0) continue;
        const std::vector<std::uint8_t> kept = Pixels(renderer);
        engine.RenderWhole();
        EXPECT_EQ(FirstDifference(kept, Pixels(renderer)), "") << what << ", frame " << i;
        ++checked.compared;
    }
    return checked;
}

TEST(PartialRedraw, TheShowcaseLooksTheSameAsWhenDrawnWhole) {
    TestEngine t;
    auto renderer = Offscreen();
    ASSERT_NE(renderer, nullptr);
    t.engine->AttachRenderer(renderer.get());
    t.engine->LoadScene(BuildShowcaseScene);
    t.Step(2);
    const Checked checked = DrawAndCompare(
        *t.engine, *renderer, 90, 5, [&] { t.Step(); }, "showcase");
    EXPECT_EQ(checked.compared, 18);
    // The running tween changes a part of the screen: those frames must have been partial.
    EXPECT_GT(checked.partial, 0);
    t.engine->AttachRenderer(nullptr);
}

// A line that types one more character redraws a few tiles around it, in few draw calls.
class TypingLine : public UiTest {};

TEST_F(TypingLine, RedrawsOnlyAroundItsNewestCharacter) {
    if (!engine().Fonts().GetFont()) GTEST_SKIP() << "no font installed";
    auto renderer = Offscreen();
    ASSERT_NE(renderer, nullptr);
    engine().AttachRenderer(renderer.get());
    engine::Object* canvas = MakeCanvas(scene(), "ui");
    MakeLabel(scene(), canvas, "backdrop", {0, 0, 1280, 720}, "");
    engine::Label* line = MakeLabel(scene(), canvas, "line", {60, 560, 1160, 120}, "年底");
    engine().RenderWhole();
    const std::string more[] = {"的", "最", "后", "一", "个"};
    for (const std::string& character : more) {
        line->SetText(line->Text() + character);
        engine().Render();
        const long long area = engine().Frames().LastRedrawnArea();
        EXPECT_GT(area, 0) << character;
        // Two tiles by two at most, of the 920 on the screen.
        EXPECT_LE(area, 4LL * 32 * 32) << character;
        EXPECT_LE(engine().Frames().LastDrawCalls(), 4) << character;
    }
    const std::vector<std::uint8_t> kept = Pixels(*renderer);
    engine().RenderWhole();
    EXPECT_EQ(FirstDifference(kept, Pixels(*renderer)), "");
    engine().AttachRenderer(nullptr);
}

struct ModeCase {
    const char* name;
    GameState mode;
    // Whether its first seconds change less than the whole screen at some frame; the ending
    // only fades the whole screen in and out, so every frame of it is drawn whole.
    bool changesInPart = true;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class PartialRedrawOfAMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PartialRedrawOfAMode, ItsFirstScreenLooksTheSameAsWhenDrawnWhole) {
    auto renderer = Offscreen();
    ASSERT_NE(renderer, nullptr);
    GameRun run(SceneOptions{.firstMode = GetParam().mode},
                std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.E().GetViewport().Resize({1280, 720}, {1280, 720});
    run.E().AttachRenderer(renderer.get());
    // Loading, the overlay going and the mode's first screen coming in (its dialogue typing,
    // its board appearing).
    const int frames = 180;
    // Two seconds in, the pointer comes to rest over the menu's start button (where there is
    // one), whose hover look is a change to a small part of the screen.
    int frame = 0;
    auto step = [&] {
        if (++frame == 120) {
            if (auto point = run.D().ClickPoint("MenuUI/root/menus/m_btnStart")) {
                run.D().Move(*point);
                return;
            }
        }
        run.Step();
    };
    const Checked checked = DrawAndCompare(run.E(), *renderer, frames, 12, step, GetParam().name);
    EXPECT_EQ(checked.compared, frames / 12);
    if (GetParam().changesInPart) {
        EXPECT_GT(checked.partial, 0) << "nothing was drawn in part";
    }
    run.E().AttachRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PartialRedrawOfAMode,
                         ::testing::Values(ModeCase{"Menu", GameState::Menu},
                                           ModeCase{"FillGame", GameState::FillGame},
                                           ModeCase{"BoxPuz", GameState::BoxPuz},
                                           ModeCase{"Music", GameState::Music},
                                           ModeCase{"GameFinish", GameState::GameFinish, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
