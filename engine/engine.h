#pragma once
// The one context object through which components reach every engine service, and the frame.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/render/viewport.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/entity.h"
#include "engine/scene/scene.h"

namespace engine {

class ResourceLoader;
class Preferences;
class TweenSystem;
class Mixer;
class LateClips;
class TextureCache;
class FontService;
class UiSystem;
class FrameRenderer;

struct EngineOptions {
    std::filesystem::path assetsRoot;
    // The font labels use when the content folder ships none of its own (fonts/lumo_font.otf):
    // the game passes its bundled font, so a folder of loose content needs no copy.
    std::filesystem::path fallbackFont;
    std::filesystem::path preferencesFile;
    std::uint64_t seed = 1;
    bool headless = true;
    int audioSampleRate = 48000;
    bool echoLog = true;
};

class Engine {
  public:
    using SceneFactory = std::function<void(Scene&)>;
    static constexpr Seconds kHeadlessStep = 1.0 / 60.0;

    explicit Engine(const EngineOptions& options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Services.
    Log& GetLog() { return log_; }
    Random& GetRandom() { return random_; }
    EntityRegistry& Registry() { return registry_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    InputState& Input() { return input_; }
    Viewport& GetViewport() { return viewport_; }
    RoutineScheduler& Routines() { return routines_; }
    ResourceLoader& Resources() { return *resources_; }
    Preferences& Prefs() { return *prefs_; }
    TweenSystem& Tweens() { return *tweens_; }
    Mixer& GetMixer() { return *mixer_; }
    // Music whose files come after the start (the browser's); empty elsewhere.
    LateClips& LateMusic() { return *lateMusic_; }
    TextureCache& Textures() { return *textures_; }
    FontService& Fonts() { return *fonts_; }
    UiSystem& Ui() { return *ui_; }
    Scene& GetScene() { return *scene_; }
    const EngineOptions& Options() const { return options_; }
    bool Headless() const { return options_.headless; }
    // The app is in the background: the game clock and the sound hold until it comes back.
    bool InBackground() const { return time_.held; }

    // Platform backends (any may be absent: headless runs have no window or sound device).
    void AttachWindow(platform::Window* window) { window_ = window; }
    void AttachRenderer(platform::Renderer* renderer);
    void AttachAudioOutput(platform::AudioOutput* output, int targetQueuedFrames);
    platform::Window* Window() { return window_; }
    platform::Renderer* GetRenderer() { return renderer_; }
    void AttachAccessibility(platform::Accessibility* access) { access_ = access; }
    platform::Accessibility* GetAccessibility() { return access_; }

    // The scene is built by a factory, and rebuilt by it on reload.
    void LoadScene(SceneFactory factory);
    // Rebuilds the scene at the end of this frame.
    void ReloadScene() { reloadRequested_ = true; }

    // Input for the next frame (from the window, or from the test driver).
    void PushEvent(const platform::InputEvent& event) { pendingEvents_.push_back(event); }
    // Runs one frame in the fixed order; realDelta is the length of the frame in real seconds.
    void Frame(Seconds realDelta);
    // Draws the current state now (windowed frames): only what changed since the last frame
    // where the renderer keeps it.
    void Render();
    // The same, every pixel drawn again (screenshots).
    void RenderWhole();
    bool NeedsRedraw() const;
    // What the frame renderer did last (tests and benchmarks look at batches and redrawn areas).
    const FrameRenderer& Frames() const { return *frameRenderer_; }
    // How many frames were presented so far (idle frames, and frames in which no pixel would
    // change, are not).
    std::uint64_t FramesDrawn() const { return framesDrawn_; }

    // Quitting: the loop that owns the engine stops after the frame in which this was asked.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Runs every quit hook once: components' OnApplicationQuit, then the engine's own.
    void RunQuitHooks();
    void AddQuitHook(std::function<void()> hook) { quitHooks_.push_back(std::move(hook)); }

    // True when the pointer is over a widget that takes clicks.
    bool IsPointerOverWidget() const;
    // The first active camera of the scene, if any.
    class Camera* MainCamera();

    // Scene dump: objects plus named sections that later layers add (the game's stores).
    nlohmann::json DumpScene();
    // The dump's entry for the object at `path` (the first with that path, null when none), made
    // without dumping the whole scene.
    nlohmann::json DumpEntry(std::string_view path);
    void AddDumpSection(std::string name, std::function<nlohmann::json()> section);

  private:
    void DispatchColliderPress();
    void DoReload();
    void ForEachComponent(const std::function<void(Component&)>& fn);

    EngineOptions options_;
    Log log_;
    Random random_;
    EntityRegistry registry_;
    Time time_;
    InputState input_;
    Viewport viewport_;
    RoutineScheduler routines_;
    std::unique_ptr<ResourceLoader> resources_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<LateClips> lateMusic_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontService> fonts_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<FrameRenderer> frameRenderer_;
    platform::Renderer* renderer_ = nullptr;
    std::unique_ptr<Scene> scene_;
    SceneFactory factory_;
    platform::Window* window_ = nullptr;
    platform::AudioOutput* audioOutput_ = nullptr;
    platform::Accessibility* access_ = nullptr;
    int audioTargetQueued_ = 0;
    std::vector<platform::InputEvent> pendingEvents_;
    std::vector<Handle> updatable_;
    std::vector<std::function<void()>> quitHooks_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
    bool reloadRequested_ = false;
    bool quitRequested_ = false;
    bool quitHooksRan_ = false;
    std::uint64_t drawnStamp_ = 0;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine
