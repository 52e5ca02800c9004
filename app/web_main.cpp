// The game in a browser page: the canvas, WebGL, Web Audio and browser storage in place of the
// desktop's window, renderer, sound device and preference file. The page never quits, so the
// game's records are stored whenever the page goes to the background, besides as they are made,
// and quitting stores them and loads the page afresh.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/web_options.h"
#include "engine/audio/late_clips.h"
#include "engine/driver/driver.h"
#include "engine/engine.h"
#include "engine/platform/web/web_accessibility.h"
#include "engine/platform/web/web_audio_output.h"
#include "engine/platform/web/web_fetch.h"
#include "engine/platform/web/web_gl_renderer.h"
#include "engine/platform/web/web_page.h"
#include "engine/platform/web/web_window.h"
#include "engine/prefs/preferences.h"
#include "engine/render/frame_capture.h"
#include "engine/render/frame_renderer.h"
#include "game/scene/game_scene.h"

namespace {

namespace web = engine::platform::web;
using engine::platform::InputEvent;

// Where the page's files are: the bundled content is packed at /assets, and browser storage is
// mounted at /lasting once it has loaded.
constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssets = "/assets";
constexpr const char* kLastingFolder = "/lasting";
constexpr const char* kPreferencesFile = "/lasting/preferences.json";
// How long the unpaced frames of the loading may run within one animation frame: well inside a
// 60 Hz refresh, so the page stays responsive.
constexpr std::chrono::milliseconds kUnpacedFramesPerAnimationFrame{10};

class WebGame {
  public:
    bool Start(const lumo::app::WebOptions& options, bool storageLoaded);
    void Frame(double seconds);
    std::string Answer(std::string_view question);

  private:
    void GoToBackground();
    void FetchLateMusic();
    std::string PointOf(std::string_view path);
    std::string ReadBack(engine::Vec2 layout);
    std::string RedrawReport();

    std::unique_ptr<engine::platform::WebWindow> window_;
    std::unique_ptr<engine::platform::WebGlRenderer> renderer_;
    std::unique_ptr<engine::platform::WebAudioOutput> audio_;
    engine::platform::WebAccessibility access_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Driver> driver_;
    std::vector<InputEvent> events_;
    bool paused_ = false;
    bool quitting_ = false;
    bool fetching_ = false;
};

bool WebGame::Start(const lumo::app::WebOptions& options, bool storageLoaded) {
    std::string error;
    window_ = engine::platform::WebWindow::ForCanvas(kCanvas, error);
    if (!window_) {
        std::fprintf(stderr, "lumo: cannot start in this page (%s)\n", error.c_str());
        web::ShowFailure(web::Failure::Broken, error);
        return false;
    }
    renderer_ = engine::platform::WebGlRenderer::ForCanvas(kCanvas, error);
    if (!renderer_) {
        std::fprintf(stderr, "lumo: cannot draw in this browser (%s)\n", error.c_str());
        web::ShowFailure(web::Failure::NoWebGl, error);
        return false;
    }
    web::MarkTimeline("lumo-renderer-ready");
    engine::EngineOptions e;
    e.headless = false;
    e.assetsRoot = kAssets;
    e.preferencesFile = kPreferencesFile;
    e.audioSampleRate = engine::platform::WebAudioOutput::kSampleRate;
    engine_ = std::make_unique<engine::Engine>(e);
    web::MarkTimeline("lumo-engine-ready");
    engine::Log& log = engine_->GetLog();
    if (!storageLoaded) log.Write("browser storage could not be read; starting without records");
    for (const std::string& problem : options.problems) log.Write(problem);
    log.Write("drawing with WebGL " + std::to_string(renderer_->WebGlVersion()));

    audio_ = engine::platform::WebAudioOutput::Open(error);
    if (!audio_) log.Write("no sound (" + error + "); playing silently");
    engine_->AttachWindow(window_.get());
    engine_->AttachAccessibility(&access_);
    engine_->AttachRenderer(renderer_.get());
    renderer_->OnContextLost(
        [&log] { log.Write("the drawing context was lost; the game runs on"); });
    // The context came back without the pictures: attached afresh, the renderer is given every
    // picture and glyph page again as the next frame draws them.
    renderer_->OnContextRestored([this] {
        engine_->AttachRenderer(nullptr);
        engine_->AttachRenderer(renderer_.get());
        engine_->GetLog().Write("the drawing context is back; drawing again");
    });
    if (audio_)
        engine_->AttachAudioOutput(audio_.get(),
                                   engine::platform::WebAudioOutput::kTargetQueuedFrames);
    engine_->Prefs().OnSaved([] { web::SaveLastingFolder(); });
    window_->OnWillEnterBackground([this] { GoToBackground(); });
    driver_ = std::make_unique<engine::Driver>(*engine_);
    engine_->LoadScene(lumo::GameSceneFactory(options.scene));
    web::MarkTimeline("lumo-scene-built");
    return true;
}

// Runs inside the browser's visibility event: the frame that hands the event to the game is
// run now, since a hidden page may not get another.
void WebGame::GoToBackground() {
    InputEvent background;
    background.type = InputEvent::Type::WillEnterBackground;
    engine_->PushEvent(background);
    engine_->Frame(0);
}

void WebGame::Frame(double seconds) {
    // The layout is landscape: a phone held upright shows the page's hint and the game waits.
    const bool upright = window_->IsUprightPhone();
    if (upright != paused_) {
        paused_ = upright;
        web::ShowUprightHint(upright);
    }
    events_.clear();
    window_->PollEvents(events_);
    if (paused_) {
        // What the player does under the hint is not for the game, but coming back from the
        // background must still reach it, or its clock would stay held after the turn.
        for (const InputEvent& e : events_)
            if (e.type == InputEvent::Type::EnteredForeground) engine_->PushEvent(e);
        return;
    }
    for (const InputEvent& e : events_) engine_->PushEvent(e);
    // A long stall (a hidden tab, a slow phone) must not fast-forward the game. The engine draws
    // the frame itself when something visible changed.
    const std::uint64_t drawn = engine_->FramesDrawn();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begun = Clock::now();
    engine_->Frame(std::min(seconds, 0.1));
    // The start-up loading holds its frames unpaced, and they draw nothing: as many of them as
    // fit run within this animation frame, instead of one per refresh of the display.
    for (Clock::time_point last = begun; engine_->GetTime().unpacedHolds > 0 &&
                                         engine_->FramesDrawn() == drawn &&
                                         Clock::now() - begun < kUnpacedFramesPerAnimationFrame;) {
        const Clock::time_point now = Clock::now();
        engine_->Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    if (engine_->FramesDrawn() != drawn) web::ReportFrameDrawn();
    if (engine_->FramesDrawn() > 0) FetchLateMusic();
    // A page cannot close its tab: quitting stores the records and starts the page afresh.
    if (engine_->QuitRequested() && !quitting_) {
        quitting_ = true;
        engine_->RunQuitHooks();
        web::ReloadPageWhenSaved();
    }
}

// The music's files, once the first frame is up and the loading is through (the menu's piece
// then plays, and is asked for first): one at a time, so the piece that plays now comes as soon
// as it can, not sharing the connection with the others.
void WebGame::FetchLateMusic() {
    if (fetching_ || engine_->GetTime().unpacedHolds > 0) return;
    engine::LateClips& late = engine_->LateMusic();
    const std::optional<std::string> file = late.NextToFetch(engine_->GetMixer());
    if (!file) return;
    fetching_ = true;
    web::FetchFile(*file, [this, file = *file](bool ok, std::vector<std::uint8_t> bytes,
                                               const std::string& why) {
        fetching_ = false;
        engine::LateClips& music = engine_->LateMusic();
        if (ok)
            music.Arrived(file, bytes, engine_->GetLog());
        else
            music.Failed(file, why, engine_->GetLog());
    });
}

// The centre of an object's widget or collider in page (CSS) pixels, as a click would need it.
std::string WebGame::PointOf(std::string_view path) {
    const std::optional<engine::Vec2> layout = driver_->ClickPoint(path);
    if (!layout) return "null";
    const engine::Vec2 page = engine_->GetViewport().LayoutToWindow(*layout);
    return nlohmann::json{{"x", page.x}, {"y", page.y}}.dump();
}

// The colour at a layout point of a frame drawn now and read back from the renderer, as the
// game's own screenshots take it.
std::string WebGame::ReadBack(engine::Vec2 layout) {
    const std::optional<engine::Image> frame = engine::CaptureFrame(*engine_);
    if (!frame) return "null";
    const engine::Vec2 at = engine_->GetViewport().LayoutToOutput(layout);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (x < 0 || y < 0 || x >= frame->w || y >= frame->h) return "null";
    const std::size_t i = (static_cast<std::size_t>(y) * frame->w + x) * 4;
    return nlohmann::json::array({frame->rgba[i], frame->rgba[i + 1], frame->rgba[i + 2]}).dump();
}

// How the last frame was drawn, and whether the frame the canvas shows (kept from earlier frames,
// changed only where they differed) is what drawing the same state whole gives: the count of
// pixels that differ. Drawing it whole leaves the kept frame whole too, so each question checks
// the redraws since the one before.
std::string WebGame::RedrawReport() {
    const engine::FrameRenderer& frames = engine_->Frames();
    const engine::platform::Size output = renderer_->OutputSize();
    nlohmann::json report{
        {"redrawnArea", frames.LastRedrawnArea()},
        {"outputArea", static_cast<long long>(output.w) * output.h},
        {"drawCalls", frames.LastDrawCalls()},
        {"kept", renderer_->KeepsLastFrame()},
        {"differingPixels", nullptr},
    };
    std::vector<std::uint8_t> kept;
    engine::platform::Size keptSize;
    if (!renderer_->ReadPixels(kept, keptSize)) return report.dump();
    const std::optional<engine::Image> whole = engine::CaptureFrame(*engine_);
    if (!whole || whole->w != keptSize.w || whole->h != keptSize.h) return report.dump();
    long long differing = 0;
    for (std::size_t i = 0; i + 3 < kept.size(); i += 4)
        differing += !std::equal(kept.begin() + static_cast<std::ptrdiff_t>(i),
                                 kept.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                 whole->rgba.begin() + static_cast<std::ptrdiff_t>(i));
    report["differingPixels"] = differing;
    return report.dump();
}

// "dump": the scene as JSON; "redraw": how the last frame was drawn (RedrawReport); "late music":
// how far each music file to follow has got (engine::LateClips::Dump); "point PATH":
// where PATH is on the page; "page X Y": where the layout point X Y is on the page; "pixel X Y":
// the read-back colour there.
std::string WebGame::Answer(std::string_view question) {
    if (question == "dump") return engine_->DumpScene().dump();
    if (question == "redraw") return RedrawReport();
    if (question == "late music") return engine_->LateMusic().Dump().dump();
    if (question.starts_with("point ")) return PointOf(question.substr(6));
    const bool page = question.starts_with("page ");
    if (page || question.starts_with("pixel ")) {
        engine::Vec2 layout;
        const std::string numbers(question.substr(question.find(' ') + 1));
        if (std::sscanf(numbers.c_str(), "%f %f", &layout.x, &layout.y) != 2) return "null";
        if (!page) return ReadBack(layout);
        const engine::Vec2 where = engine_->GetViewport().LayoutToWindow(layout);
        return nlohmann::json{{"x", where.x}, {"y", where.y}}.dump();
    }
    return "null";
}

WebGame& Game() {
    static WebGame game;
    return game;
}

}  // namespace

int main() {
    const lumo::app::WebOptions options =
        lumo::app::ParseWebOptions(web::QueryString(), web::IsTouchDevice());
    // The preferences are read when the engine starts, so it waits for storage to load.
    web::MountLastingFolder(kLastingFolder, [options](bool loaded) {
        if (!Game().Start(options, loaded)) return;
        web::AnswerQueries([](std::string_view q) { return Game().Answer(q); });
        web::RunFrameLoop([](double seconds) { Game().Frame(seconds); });
    });
    return 0;
}
