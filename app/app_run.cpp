/*
 * Carries out one run of the game and returns its exit code. RunApp settles where the content is,
 * then picks a headless run, ended by a script or a limit, or a windowed loop that turns until the
 * engine asks to quit. Both build the engine from the same mapping of the options, load the scene
 * once a Driver exists, and close through Finish while engine and driver are still alive. Failures
 * before the engine is built return directly, without quit hooks or output files.
 */
#include "app/app_run.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/app_icon.h"
#include "app/content_location.h"
#include "app/frame_log.h"
#include "app/frame_pacing.h"
#include "app/startup_marks.h"
#include "app/store_log.h"
#include "engine/driver/driver.h"
#include "engine/driver/input_script.h"
#include "engine/engine.h"
#include "engine/platform/sdl/sdl_audio_output.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/prefs/preferences.h"
#include "engine/render/frame_capture.h"
#include "engine/resources/resource_loader.h"
#include "game/config/lumo_config2.h"
#include "game/config/res_utils.h"
#include "game/director/game_state.h"
#include "game/menu/menu_takes_clicks.h"
#include "game/scene/game_scene.h"

namespace lumo::app {

namespace {

// Shared by both kinds of run; the windowed one then sets the sample rate on top.
engine::EngineOptions EngineOptionsFor(const AppOptions& o) {
    engine::EngineOptions e;
    e.headless = o.headless;
    e.seed = o.seed;
    e.assetsRoot = o.assets;
    e.fallbackFont = o.bundledFont;
    e.preferencesFile = o.preferences.empty() ? engine::DefaultPreferencesPath() : o.preferences;
    return e;
}

// One line that says which content a run plays, so an installed game shows where it looked.
void NoteContentFolder(engine::Engine& engine, const AppOptions& o) {
    engine.GetLog().Write("content folder: " + o.assets.string());
}

SceneOptions SceneOptionsFor(const AppOptions& o) {
    SceneOptions s;
    // A name that is no game state falls back to the menu instead of failing.
    s.firstMode = GameStateFromName(o.firstMode).value_or(GameState::Menu);
    s.cheat = o.cheat;
    s.mobileInput = o.mobileInput;
    return s;
}

engine::Engine::SceneFactory GameSceneFor(const AppOptions& o) {
    return GameSceneFactory(SceneOptionsFor(o));
}

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What every run does at its end: quit hooks, then the files the command line asked for.
int Finish(engine::Engine& engine, engine::Driver& driver, const AppOptions& o) {
    engine.RunQuitHooks();
    int code = 0;
    // The two files are independent: a failed dump still lets the screenshot be tried, and either
    // failure makes the code 1.
    if (!o.dump.empty() && !driver.Dump(o.dump)) {
        std::cerr << "lumo: cannot write dump " << o.dump << "\n";
        code = 1;
    }
    if (!o.screenshot.empty() && !driver.Screenshot(o.screenshot)) {
        std::cerr << "lumo: cannot write screenshot " << o.screenshot << "\n";
        code = 1;
    }
    return code;
}

int RunHeadless(const AppOptions& o) {
    std::vector<engine::ScriptCommand> commands;
    if (!o.script.empty()) {
        auto text = ReadFile(o.script);
        // Script errors are found before the engine exists, so a bad script costs no start-up and
        // leaves no files behind from Finish.
        if (!text) {
            std::cerr << "lumo: cannot read script " << o.script << "\n";
            return 2;
        }
        engine::ScriptParseResult parsed = engine::ParseInputScript(*text);
        if (parsed.error) {
            std::cerr << "lumo: " << o.script.string() << " " << *parsed.error << "\n";
            return 2;
        }
        commands = std::move(parsed.commands);
    } else if (!o.seconds && !o.frames) {
        // Without a script nothing else would ever end the run, so a limit is demanded here. A
        // script alone is enough.
        std::cerr << "lumo: a headless run ends with --script, --seconds or --frames\n";
        return 2;
    }
    // Headless frames are never drawn; screenshots draw into this memory surface of the output
    // size, so they show what a window of that size would.
    std::string offscreenError;
    // Declared before the engine, which keeps only a raw pointer to it: locals are destroyed in
    // reverse order, so the surface outlives the engine. A failure here is not fatal, since only
    // screenshots need it.
    auto offscreen =
        engine::platform::SdlRenderer::Offscreen(o.windowWidth, o.windowHeight, offscreenError);
    engine::Engine engine(EngineOptionsFor(o));
    NoteContentFolder(engine, o);
    LogCompletedStores(engine);
    engine.GetViewport().Resize(
        {1280, 720}, {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)});
    engine::Driver driver(engine);
    if (offscreen) {
        engine.AttachRenderer(offscreen.get());
        driver.SetScreenshotter([&engine](const std::filesystem::path& file) {
            return engine::WriteScreenshot(engine, file);
        });
    } else {
        engine.GetLog().Write("no offscreen renderer (" + offscreenError +
                              "); screenshots are off");
    }
    if (o.seconds) driver.SetEndTime(*o.seconds);
    if (o.frames) driver.SetEndFrame(*o.frames);
    engine.LoadScene(GameSceneFor(o));
    // After a failed script the quit hooks and the requested files are still dealt with, but the
    // code is 2 whatever Finish returns.
    if (auto error = driver.Run(commands)) {
        std::cerr << "lumo: " << *error << "\n";
        Finish(engine, driver, o);
        return 2;
    }
    // Without a script, or after it, the limits given on the command line end the run.
    if (o.seconds || o.frames) driver.RunToEnd();
    return Finish(engine, driver, o);
}

// F11, or Enter with Alt held. Key repeats are left out, or holding the keys down would flip the
// window back and forth.
bool IsFullscreenToggle(const engine::platform::InputEvent& e, bool altHeld) {
    using T = engine::platform::InputEvent::Type;
    return e.type == T::KeyDown && !e.repeat &&
           (e.key == engine::Key::F11 || (e.key == engine::Key::Enter && altHeld));
}

int RunWindowed(const AppOptions& o) {
    using namespace engine::platform;
    // Declared first so that it is destroyed last: its destructor writes the marks reached so far,
    // even when a return below ends the start early.
    StartupMarks marks(o.startupMarks);
    marks.Mark("main");
    std::string error;
    auto window = SdlWindow::Create("Lumo", o.windowWidth, o.windowHeight, error);
    if (!window) {
        std::cerr << "lumo: no display to open a window on (" << error
                  << "); run with --headless to play without one\n";
        return 1;
    }
    marks.Mark("window");
    auto renderer = SdlRenderer::ForWindow(*window, true, o.renderer, error);
    if (!renderer) {
        std::cerr << "lumo: cannot draw in the window (" << error << ")\n";
        return 1;
    }
    marks.Mark("renderer");
    engine::EngineOptions options = EngineOptionsFor(o);
    options.headless = false;
    // The rate is fixed now although the device opens only after the first frame, so the engine
    // must be given the output's constant and not ask the device.
    options.audioSampleRate = SdlAudioOutput::kSampleRate;
    engine::Engine engine(options);
    NoteContentFolder(engine, o);
    LogCompletedStores(engine);
    engine.GetLog().Write("drawing with " + renderer->Choice());
    marks.Mark("engine");
    engine.AttachWindow(window.get());
    engine.AttachRenderer(renderer.get());
    // The sound device and the window's icon come after the first frame: neither is needed to
    // draw it, and opening a real sound device can take longer than the frame itself. Nothing
    // plays before the menu, and until then the mixer keeps time on its own.
    std::unique_ptr<SdlAudioOutput> audio;
    // Neither part can stop the game: without an icon the window keeps its own, and without a
    // device the run goes on silently. Both marks are recorded either way.
    auto openTheRest = [&] {
        if (std::optional<engine::Image> icon = LoadAppIcon(options.assetsRoot))
            window->SetIcon(*icon);
        marks.Mark("icon");
        audio = SdlAudioOutput::Open(error);
        if (audio)
            engine.AttachAudioOutput(audio.get(), SdlAudioOutput::kTargetQueuedFrames);
        else
            engine.GetLog().Write("no sound device (" + error + "); playing silently");
        marks.Mark("sound device");
    };
    engine::Driver driver(engine);
    driver.SetScreenshotter([&engine](const std::filesystem::path& file) {
        return engine::WriteScreenshot(engine, file);
    });
    engine.LoadScene(GameSceneFor(o));
    marks.Mark("scene built");

    using Clock = std::chrono::steady_clock;
    // Started after the scene is built, so the first frame's step does not include the start-up
    // time.
    auto last = Clock::now();
    std::vector<InputEvent> events;
    bool altHeld = false;
    bool restOpened = false;  // the sound device and the icon, after the first turn
    FrameLog frameLog(o.frameLog);
    while (!engine.QuitRequested()) {
        events.clear();
        window->PollEvents(events);
        for (const InputEvent& e : events) {
            // Alt is followed before the toggle test, so Alt and Enter arriving in one batch of
            // events still count together.
            if (e.key == engine::Key::LeftAlt || e.key == engine::Key::RightAlt)
                altHeld = e.type == InputEvent::Type::KeyDown;
            if (IsFullscreenToggle(e, altHeld)) window->SetFullscreen(!window->IsFullscreen());
            // The game receives every event, including those that switched fullscreen.
            engine.PushEvent(e);
        }
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // Remembered before the frame: a different count afterwards tells the marks and the pacing
        // that this turn drew.
        const std::uint64_t drawn = engine.FramesDrawn();
        // A long stall (a dragged window, a debugger) must not fast-forward the game.
        engine.Frame(std::min(dt, 0.1));
        if (engine.NeedsRedraw()) engine.Render();
        frameLog.Note(engine.FramesDrawn());
        if (marks.Recording()) {
            // Reached again on later turns, which is harmless because a mark keeps its first time.
            // The menu is asked only once loading is done.
            if (ResUtils::loaded) marks.Mark("loading done");
            const bool menuTakesClicks = ResUtils::loaded && MenuTakesClicks(engine);
            if (menuTakesClicks) marks.Mark("menu taking clicks");
            marks.AfterFrame(engine.FramesDrawn() != drawn, menuTakesClicks);
        }
        if (!restOpened) {
            openTheRest();
            restOpened = true;
        }
        // Measured from the start of this turn, so the work done counts towards the frame. At 60
        // frames a second, 5 ms of work leaves about 11.7 ms to sleep; after 20 ms the moment has
        // passed and the call returns at once.
        std::this_thread::sleep_until(
            NextFrameStart(now, engine.GetTime(), engine.FramesDrawn() != drawn));
    }
    return Finish(engine, driver, o);
}

}  // namespace

// Works on a copy of the options, because the font and the assets folder are filled in here.
int RunApp(const AppOptions& options, const char* argv0) {
    AppOptions o = options;
    // Looked up even when --assets names a folder, since the fallback font comes from the bundled
    // content.
    const std::filesystem::path bundled = BundledContent(argv0);
    if (!bundled.empty()) o.bundledFont = bundled / "fonts" / "lumo_font.otf";
    if (o.assets.empty()) {
        o.assets = bundled;
        // Without its content the game would open on an empty screen and look broken.
        if (o.assets.empty()) {
            std::cerr << "lumo: the game's content is not installed beside "
                      << engine::RunningExecutable(argv0).string()
                      << " (looked for " LUMO_INSTALLED_DATA
                         " and assets); name it with --assets DIR\n";
            return 1;
        }
    }
    // Has to be set before either run loads the game scene.
    LumoConfig2::SetDataFolder(o.dataFolder);
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}

}  // namespace lumo::app
