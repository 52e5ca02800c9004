#include "engine/engine.h"

#include "engine/audio/late_clips.h"
#include "engine/audio/mixer.h"
#include "engine/media/texture_cache.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/resources/resource_loader.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/font_service.h"
#include "engine/ui/ui_system.h"

namespace engine {

Engine::Engine(const EngineOptions& options) : options_(options), random_(options.seed) {
    log_.SetEcho(options.echoLog);
    resources_ = std::make_unique<ResourceLoader>(options.assetsRoot, log_);
    prefs_ = std::make_unique<Preferences>(options.preferencesFile, log_);
    prefs_->Load();
    tweens_ = std::make_unique<TweenSystem>();
    mixer_ = std::make_unique<Mixer>(options.audioSampleRate);
    lateMusic_ = std::make_unique<LateClips>();
    routines_.SetOwnerCheck([this](Handle owner) {
        if (!owner) return true;
        auto* c = static_cast<Component*>(registry_.Resolve(owner));
        return c && c->GetObject().ActiveInHierarchy();
    });
    routines_.SetFailureReport([this](const std::string& line) { log_.Write(line); });
    textures_ = std::make_unique<TextureCache>(*resources_);
    fonts_ = std::make_unique<FontService>(*resources_, options.fallbackFont, log_);
    scene_ = std::make_unique<Scene>(*this);
    ui_ = std::make_unique<UiSystem>(*scene_);
    frameRenderer_ = std::make_unique<FrameRenderer>(*this);
}

Engine::~Engine() {
    // Scene hooks may still reach the other services, so the scene goes first.
    scene_.reset();
    routines_.StopAll();
}

void Engine::AttachRenderer(platform::Renderer* renderer) {
    renderer_ = renderer;
    textures_->SetRenderer(renderer);
    frameRenderer_->SetRenderer(renderer);
}

void Engine::AttachAudioOutput(platform::AudioOutput* output, int targetQueuedFrames) {
    audioOutput_ = output;
    audioTargetQueued_ = targetQueuedFrames;
}

void Engine::LoadScene(SceneFactory factory) {
    factory_ = std::move(factory);
    DoReload();
}

void Engine::DoReload() {
    reloadRequested_ = false;
    scene_->DestroyAll();
    tweens_->KillAll();
    if (!factory_) return;
    scene_->BeginBuild();
    factory_(*scene_);
    scene_->EndBuild();
}

void Engine::ForEachComponent(const std::function<void(Component&)>& fn) {
    std::vector<Component*> all = scene_->FindObjectsOfType<Component>(true);
    std::vector<Handle> handles;
    handles.reserve(all.size());
    for (Component* c : all) handles.push_back(c->GetHandle());
    for (Handle h : handles)
        if (auto* c = static_cast<Component*>(registry_.Resolve(h))) fn(*c);
}

bool Engine::IsPointerOverWidget() const {
    return ui_->IsOverWidget(input_.PointerPosition());
}

Camera* Engine::MainCamera() {
    return scene_->FindObjectOfType<Camera>();
}

void Engine::DispatchColliderPress() {
    if (!input_.GetMouseButtonDown(0) || IsPointerOverWidget()) return;
    Camera* camera = MainCamera();
    if (!camera) return;
    Vec3 world = camera->ScreenToWorld(input_.PointerPosition());
    BoxCollider2D* hit = OverlapPoint(*scene_, world.xy());
    if (!hit) return;
    Ref<Object> target = &hit->GetObject();
    std::vector<Handle> handles;
    for (auto& c : target->Components()) handles.push_back(c->GetHandle());
    for (Handle h : handles)
        if (auto* c = static_cast<Component*>(registry_.Resolve(h)); c && c->IsActiveAndEnabled())
            c->OnPointerPress();
}

// One frame, in the order every system relies on.
void Engine::Frame(Seconds realDelta) {
    // Going to the background or coming back counts from the frame it arrives in, so the frame
    // that brings the app back is the first to move the game clock again.
    using EventType = platform::InputEvent::Type;
    for (const platform::InputEvent& e : pendingEvents_) {
        if (e.type == EventType::WillEnterBackground) time_.held = true;
        if (e.type == EventType::EnteredForeground) time_.held = false;
    }
    time_.Advance(realDelta);
    routines_.SetClock({time_.time, time_.unscaledTime, time_.frameCount});

    // 1. Platform events become this frame's input state.
    if (window_) {
        platform::Size ws = window_->WindowSize();
        viewport_.Resize({static_cast<float>(ws.w), static_cast<float>(ws.h)},
                         viewport_.OutputSize());
    }
    input_.BeginFrame(pendingEvents_, viewport_);
    pendingEvents_.clear();
    if (input_.BackgroundRequested())
        ForEachComponent([](Component& c) { c.OnApplicationBackground(); });
    if (input_.QuitRequested()) Quit();
    // Keys before the pointer: a window that a key opens stands in front of the click that came
    // in the same frame. Only frames with a key down walk the scene for it.
    if (input_.AnyKeyDown()) scene_->RunKeysDown();
    ui_->ProcessPointer(input_);
    DispatchColliderPress();

    // 2. Pending start hooks, then the per-frame steps of all active components.
    updatable_.clear();
    scene_->CollectUpdatable(updatable_);
    scene_->RunStarts(updatable_);
    scene_->RunUpdates(updatable_);

    // 3. Routines whose waits are over.
    routines_.ResumeDue();

    // 4. Tweens, scaled and unscaled.
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);

    // 5. Audio, in step with the frame: it holds while the game is in the background, and a
    // long frame moves it on by the same clamped step as the clocks.
    if (time_.held) {
        // Nothing is mixed: the device plays out what it has queued, then stays silent.
    } else if (audioOutput_) {
        mixer_->Pump(*audioOutput_, audioTargetQueued_, time_.unscaledDeltaTime);
    } else {
        mixer_->Advance(time_.unscaledDeltaTime);
    }

    // 6. Deferred destroys, then a requested reload.
    scene_->FlushDestroys(time_.time);
    if (reloadRequested_) DoReload();

    // 7. Render, only when something visible changed; headless runs draw for screenshots only.
    if (!options_.headless && NeedsRedraw()) Render();
}

void Engine::Render() {
    if (!renderer_) return;
    if (frameRenderer_->Draw()) ++framesDrawn_;
    // Drawing may itself settle layouts (layout groups), which counts as drawn.
    drawnStamp_ = scene_->ChangeStamp();
}

void Engine::RenderWhole() {
    frameRenderer_->Invalidate();
    Render();
}

bool Engine::NeedsRedraw() const {
    return scene_->ChangeStamp() != drawnStamp_ || frameRenderer_->OutputChanged();
}

void Engine::RunQuitHooks() {
    if (quitHooksRan_) return;
    quitHooksRan_ = true;
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
    for (auto& hook : quitHooks_) hook();
    // Preferences reach the disk once, after every quit hook has stored its values.
    prefs_->Save();
}

void Engine::AddDumpSection(std::string name, std::function<nlohmann::json()> section) {
    // A section registered again (a rebuilt scene) replaces the old one.
    for (auto& [existing, writer] : dumpSections_)
        if (existing == name) {
            writer = std::move(section);
            return;
        }
    dumpSections_.emplace_back(std::move(name), std::move(section));
}

}  // namespace engine
