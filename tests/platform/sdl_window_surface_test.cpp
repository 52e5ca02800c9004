// A window drawn on the CPU must show what the headless path draws, pixel for pixel: the real
// SDL window under SDL's dummy video driver (whose window surface is plain memory), with the
// game's modes drawn into it frame by frame as the windowed game draws them (only what changed),
// and every few frames compared with the same state drawn whole offscreen, as screenshots are.
// Resizing and fullscreen give the window a new surface, which must be drawn whole, at once
// even when the window ends at the size it had and nothing in the scene moves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/frame_renderer.h"
#include "game/director/game_state.h"
#include "tests/support/frame_difference.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

using engine::platform::InputEvent;
using engine::platform::RendererChoice;
using engine::platform::SdlRenderer;
using engine::platform::SdlWindow;
using engine::platform::Size;

// Chooses one of SDL's invisible video drivers for the test's lifetime: the window is real to
// SDL, its surface is memory and nothing reaches a display. "dummy" has no OpenGL; "offscreen"
// has OpenGL through EGL where the system offers it (Mesa's software rasteriser here).
class VideoDriver {
  public:
    explicit VideoDriver(const char* name) {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        if (old_) {
            setenv("SDL_VIDEODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    VideoDriver(const VideoDriver&) = delete;
    VideoDriver& operator=(const VideoDriver&) = delete;

  private:
    std::optional<std::string> old_;
};

std::vector<std::uint8_t> Pixels(SdlRenderer& renderer, Size& size) {
    std::vector<std::uint8_t> rgba;
    EXPECT_TRUE(renderer.ReadPixels(rgba, size));
    return rgba;
}

class WindowSurface : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = SdlWindow::Create("Lumo", 1280, 720, error);
        ASSERT_NE(window_, nullptr) << error;
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    void MakeRenderer(RendererChoice choice) {
        std::string error;
        renderer_ = SdlRenderer::ForWindow(*window_, false, choice, error);
        ASSERT_NE(renderer_, nullptr) << error;
    }

    // Draws the engine's state whole offscreen at the window's output size and compares it with
    // what the window surface holds; the window renderer is attached again afterwards, so its
    // next frame is drawn whole.
    void ExpectWindowShowsWhatHeadlessDraws(engine::Engine& engine, const std::string& what) {
        Size shownSize;
        const std::vector<std::uint8_t> shown = Pixels(*renderer_, shownSize);
        std::string error;
        auto offscreen = SdlRenderer::Offscreen(shownSize.w, shownSize.h, error);
        ASSERT_NE(offscreen, nullptr) << error;
        engine.AttachRenderer(offscreen.get());
        engine.RenderWhole();
        Size headlessSize;
        const std::vector<std::uint8_t> headless = Pixels(*offscreen, headlessSize);
        engine.AttachRenderer(renderer_.get());
        EXPECT_EQ(shownSize, headlessSize) << what;
        EXPECT_EQ(FirstDifference(shown, headless, shownSize.w), "") << what;
        ++compared_;
    }

    // Steps and draws `frames` frames as the windowed game does, counting those drawn in part,
    // and compares with headless every `every` frames.
    // At `hoverAt` the pointer comes to rest over the menu's start button (where there is one),
    // whose hover look changes a small part of the screen.
    void DrawAndCompare(GameRun& run, int frames, int every, const std::string& what,
                        int hoverAt = 0) {
        for (int i = 1; i <= frames; ++i) {
            std::vector<InputEvent> events;
            window_->PollEvents(events);
            std::optional<engine::Vec2> point;
            if (i == hoverAt) point = run.D().ClickPoint("MenuUI/root/menus/m_btnStart");
            if (point) {
                run.D().Move(*point);
            } else {
                run.Step();
            }
            if (run.E().NeedsRedraw()) {
                run.E().Render();
                const long long area = run.E().Frames().LastRedrawnArea();
                const Size out = renderer_->OutputSize();
                if (area > 0 && area < static_cast<long long>(out.w) * out.h) ++partial_;
            }
            if (i % every == 0) ExpectWindowShowsWhatHeadlessDraws(run.E(), what);
        }
    }

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderer> renderer_;
    VideoDriver video_{"dummy"};
    int compared_ = 0;
    int partial_ = 0;
};

TEST_F(WindowSurface, ChosenOnTheCommandLineItDrawsIntoTheWindowSurface) {
    MakeRenderer(RendererChoice::Cpu);
    EXPECT_TRUE(renderer_->DrawsIntoWindowSurface());
    EXPECT_EQ(renderer_->DriverName(), "software");
    EXPECT_EQ(renderer_->OutputSize(), (Size{1280, 720}));
}

// The dummy driver has no OpenGL: without an accelerated renderer the automatic choice draws
// on the CPU into the window surface rather than through SDL's whole-window fallback.
TEST_F(WindowSurface, WithoutAnAcceleratedRendererTheAutomaticChoiceDrawsIntoIt) {
    MakeRenderer(RendererChoice::Auto);
    EXPECT_TRUE(renderer_->DrawsIntoWindowSurface()) << renderer_->Choice();
    EXPECT_NE(renderer_->Choice().find("no accelerated renderer"), std::string::npos)
        << renderer_->Choice();
}

// Under the offscreen driver the accelerated renderer is OpenGL through EGL; when its name says it
// rasterises on the CPU, the automatic choice gives it up for the window surface, which then
// shows what headless draws.
TEST(WindowSurfaceAfterOpenGl, ASoftwareRasteriserFoundByItsNameGivesWayToTheCpu) {
    const VideoDriver video("offscreen");
    std::string error;
    auto window = SdlWindow::Create("Lumo", 1280, 720, error);
    ASSERT_NE(window, nullptr) << error;
    auto renderer = SdlRenderer::ForWindow(*window, false, RendererChoice::Auto, error);
    ASSERT_NE(renderer, nullptr) << error;
    const std::string& choice = renderer->Choice();
    if (choice.find("OpenGL is") == std::string::npos) {
        // No OpenGL to be had at all; that way is covered under the dummy driver.
        EXPECT_TRUE(renderer->DrawsIntoWindowSurface()) << choice;
        GTEST_SKIP() << "no OpenGL under the offscreen driver: " << choice;
    }
    EXPECT_TRUE(renderer->DrawsIntoWindowSurface()) << choice;
    EXPECT_EQ(renderer->DriverName(), "software");

    GameRun run(SceneOptions{.firstMode = GameState::Menu},
                std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.E().AttachRenderer(renderer.get());
    run.Seconds(2);
    run.E().Render();
    Size shownSize;
    const std::vector<std::uint8_t> shown = Pixels(*renderer, shownSize);
    auto offscreen = SdlRenderer::Offscreen(shownSize.w, shownSize.h, error);
    ASSERT_NE(offscreen, nullptr) << error;
    run.E().AttachRenderer(offscreen.get());
    run.E().RenderWhole();
    Size headlessSize;
    EXPECT_EQ(FirstDifference(shown, Pixels(*offscreen, headlessSize), shownSize.w), "");
    run.E().AttachRenderer(nullptr);
}

struct ModeCase {
    const char* name;
    GameState mode;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowSurfaceOfAMode : public WindowSurface,
                             public ::testing::WithParamInterface<ModeCase> {};

TEST_P(WindowSurfaceOfAMode, ShowsWhatHeadlessDrawsFrameByFrame) {
    MakeRenderer(RendererChoice::Cpu);
    GameRun run(SceneOptions{.firstMode = GetParam().mode},
                std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.E().GetViewport().Resize({1280, 720}, {1280, 720});
    run.E().AttachRenderer(renderer_.get());
    DrawAndCompare(run, 180, 20, GetParam().name, 130);
    EXPECT_EQ(compared_, 9);
    EXPECT_GT(partial_, 0) << "nothing was drawn in part";
    run.E().AttachRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(SomeModes, WindowSurfaceOfAMode,
                         ::testing::Values(ModeCase{"Menu", GameState::Menu},
                                           ModeCase{"FillGame", GameState::FillGame}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new size gives the window a new surface without the last frame: the renderer must stop
// offering it for a partial redraw, and the next frame, drawn whole, shows the new size right.
TEST_F(WindowSurface, ANewSizeOrFullscreenIsDrawnWholeIntoTheNewSurface) {
    MakeRenderer(RendererChoice::Cpu);
    GameRun run(SceneOptions{.firstMode = GameState::Menu},
                std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.E().AttachWindow(window_.get());
    run.E().AttachRenderer(renderer_.get());
    DrawAndCompare(run, 60, 30, "before resizing");
    ASSERT_TRUE(renderer_->KeepsLastFrame());

    // Leaving fullscreen keeps the fullscreen size under the dummy driver, so only the first
    // two changes are sure to bring a new size.
    struct Change {
        const char* what;
        void (*apply)(SdlWindow&);
        bool surelyResized;
    };
    const Change changes[] = {
        {"smaller",
         [](SdlWindow& w) {
             w.SetSize({800, 600});
         },
         true},
        {"fullscreen", [](SdlWindow& w) { w.SetFullscreen(true); }, true},
        {"windowed again", [](SdlWindow& w) { w.SetFullscreen(false); }, false},
    };
    for (const Change& change : changes) {
        change.apply(*window_);
        std::vector<InputEvent> events;
        window_->PollEvents(events);
        bool resized = false;
        for (const InputEvent& e : events) resized |= e.type == InputEvent::Type::Resized;
        if (change.surelyResized) {
            EXPECT_TRUE(resized) << change.what;
        }
        EXPECT_EQ(renderer_->KeepsLastFrame(), !resized) << change.what;
        if (resized) {
            ASSERT_TRUE(run.E().NeedsRedraw()) << change.what;
            run.E().Render();
            const Size out = renderer_->OutputSize();
            EXPECT_EQ(out, window_->WindowSize()) << change.what;
            EXPECT_EQ(run.E().Frames().LastRedrawnArea(), static_cast<long long>(out.w) * out.h)
                << change.what;
            EXPECT_TRUE(renderer_->KeepsLastFrame()) << change.what;
        }
        ExpectWindowShowsWhatHeadlessDraws(run.E(), change.what);
        DrawAndCompare(run, 30, 30, change.what);
    }
    run.E().AttachRenderer(nullptr);
    run.E().AttachWindow(nullptr);
}

// A size changed and changed back before the game looks: SDL made the surface again at the size
// the last frame was drawn at, and nothing in the scene moved. The new surface holds no frame, so
// the next one is drawn whole at once, not at the next change.
TEST_F(WindowSurface, ASurfaceMadeAgainAtTheSameSizeIsDrawnWholeAtOnce) {
    MakeRenderer(RendererChoice::Cpu);
    GameRun run(SceneOptions{.firstMode = GameState::Menu},
                std::filesystem::path(LUMO_SOURCE_DIR) / "assets");
    run.E().AttachWindow(window_.get());
    run.E().AttachRenderer(renderer_.get());
    DrawAndCompare(run, 90, 90, "before");
    ASSERT_TRUE(run.StepUntil([&] {
        if (run.E().NeedsRedraw()) run.E().Render();
        return !run.E().NeedsRedraw();
    })) << "the menu never stood still";
    const Size size = renderer_->OutputSize();
    ASSERT_TRUE(renderer_->KeepsLastFrame());

    window_->SetSize({800, 600});
    window_->SetSize({size.w, size.h});
    std::vector<InputEvent> events;
    window_->PollEvents(events);
    run.Step();
    ASSERT_EQ(renderer_->OutputSize(), size);
    EXPECT_FALSE(renderer_->KeepsLastFrame());
    ASSERT_TRUE(run.E().NeedsRedraw()) << "a still scene in a new surface waits for a change";
    run.E().Render();
    EXPECT_EQ(run.E().Frames().LastRedrawnArea(), static_cast<long long>(size.w) * size.h);
    EXPECT_TRUE(renderer_->KeepsLastFrame());
    EXPECT_FALSE(run.E().NeedsRedraw()) << "drawn whole, the still scene needs no more frames";
    ExpectWindowShowsWhatHeadlessDraws(run.E(), "the surface made again");
    run.E().AttachRenderer(nullptr);
    run.E().AttachWindow(nullptr);
}

}  // namespace
}  // namespace lumo::test
