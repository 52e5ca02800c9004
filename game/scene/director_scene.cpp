/*
 * Builds the frame of the game scene that the modes share: the camera, inactive root objects for
 * the modes, the director component and the two canvases that cover the screen. The roots must
 * exist before the director, which stores pointers to them, and the director before the wipe and
 * the loading overlay, which each write their own object back into it. Nothing here switches a
 * mode on; the starting mode is only recorded in the director. The loading overlay is left active,
 * so it is up from the start.
 */
#include "game/scene/director_scene.h"
#include "game/scene/scene_pictures.h"

#include <memory>
#include <string>

#include "engine/anim/anim_set.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/director/ge.h"
#include "game/director/loading_overlay.h"
#include "game/scene/canvas_order.h"
#include "game/scene/palette.h"
#include "game/scene/scene_widgets.h"

namespace lumo {

namespace {

using engine::HorizontalAlign;
using engine::VerticalAlign;

constexpr float kCameraSize = 5;  // half the visible world height
constexpr engine::Seconds kOverlayFade = 0.3;

// A picture behind a mode, scaled to cover the camera's view.
void MakeBackdrop(engine::Scene& scene, engine::Object* root, const std::string& picture,
                  engine::Color tint) {
    engine::TexturePtr texture = scene.GetEngine().Textures().Load(picture);
    engine::Object* backdrop = scene.CreateObject("backdrop", root);
    auto* sprite = backdrop->AddComponent<engine::SpriteRenderer>(texture, tint, -10);
    const engine::Vec2 size = sprite->LocalSize();
    // A sprite with no height would divide by zero, so it keeps its own scale. Otherwise the
    // height is fitted to the view: a picture 8 units tall is scaled by 10 / 8 = 1.25. The width
    // takes the same factor, so a picture narrower in proportion than the view leaves its sides
    // uncovered.
    if (size.y > 0) {
        const float scale = 2 * kCameraSize / size.y;
        backdrop->SetLocalScale({scale, scale, 1});
    }
}

engine::Object* MakeModeRoot(engine::Scene& scene, const std::string& name) {
    engine::Object* root = scene.CreateObject(name);
    // Inactive from the start, so whatever is later built under a root stays hidden until that
    // root is activated.
    root->SetActive(false);
    return root;
}

engine::AudioSource* MakeSource(engine::Scene& scene, engine::Object* parent,
                                const std::string& name, bool loop) {
    engine::Object* object = scene.CreateObject(name, parent);
    return object->AddComponent<engine::AudioSource>(nullptr, loop);
}

engine::AnimTrack FadeOut(const std::string& part, engine::Color color, engine::Seconds length) {
    engine::AnimTrack track;
    track.part = part;
    track.property = engine::AnimProperty::Color;
    // Both keys set the alpha outright, so an alpha in the given colour is ignored. The red, green
    // and blue must match the widget's own colour, or it would change tint when the clip starts.
    track.keys = {{0, {color.r, color.g, color.b, 1}}, {length, {color.r, color.g, color.b, 0}}};
    return track;
}

// The part names are paths below the object that carries the animator, so they must match the
// names and nesting that BuildLoadingOverlay gives its widgets. The two texts are gone after 0.3 *
// 0.6 = 0.18 seconds, while the background takes the full 0.3.
std::shared_ptr<const engine::AnimSet> OverlayShowAnimation() {
    engine::AnimClip clip;
    clip.length = kOverlayFade;
    clip.tracks.push_back(FadeOut("bg", palette::kInk, kOverlayFade));
    clip.tracks.push_back(FadeOut("bg/title", palette::kText, kOverlayFade * 0.6));
    clip.tracks.push_back(FadeOut("bg/label", palette::kTextSoft, kOverlayFade * 0.6));
    auto set = std::make_shared<engine::AnimSet>();
    set->clips.emplace("show", std::move(clip));
    set->states.emplace("show", engine::AnimStateData{"show", false, ""});
    return set;
}

}  // namespace

void BuildCamera(engine::Scene& scene) {
    engine::Object* camera = scene.CreateObject("Main Camera");
    camera->SetLocalPosition({0, 0, -10});
    auto* component = camera->AddComponent<engine::Camera>();
    component->orthographicSize = kCameraSize;
    component->background = palette::kInk;
}

ModeRoots BuildModeRoots(engine::Scene& scene) {
    ModeRoots roots;
    roots.menu = MakeModeRoot(scene, "MenuRoot");
    MakeBackdrop(scene, roots.menu, std::string(kMenuBackdropPicture), {0.9f, 0.88f, 0.92f, 1});
    roots.fillGame = MakeModeRoot(scene, "FillGameRoot");
    roots.boxPuzGame = MakeModeRoot(scene, "BoxPuzGameRoot");
    roots.musicGame = MakeModeRoot(scene, "MusicGameRoot");
    roots.gameFinish = MakeModeRoot(scene, "GameFinishRoot");
    MakeBackdrop(scene, roots.gameFinish, std::string(kEndingBackdropPicture),
                 {0.55f, 0.55f, 0.7f, 1});
    return roots;
}

// Copies the root pointers as they are, so the roots must already be built and must outlive the
// director's use of them.
GE* BuildDirector(engine::Scene& scene, const SceneOptions& options, const ModeRoots& roots) {
    engine::Object* object = scene.CreateObject("GE");
    auto* ge = object->AddComponent<GE>();
    ge->gameState = options.firstMode;
    ge->cheatMode = options.cheat;
    ge->mobileInput = options.mobileInput;
    ge->musicSource = MakeSource(scene, object, "musicSource", true);
    ge->galMusicSource = MakeSource(scene, object, "galMusicSource", true);
    engine::AudioSource* sfx = MakeSource(scene, object, "sfxTemplate", false);
    // This switches off the template's own child object, not the director's, so the two music
    // sources stay active.
    sfx->GetObject().SetActive(false);
    ge->sfxTemplate = sfx;
    ge->menuRoot = roots.menu;
    ge->fillGameRoot = roots.fillGame;
    ge->boxPuzGameRoot = roots.boxPuzGame;
    ge->musicGameRoot = roots.musicGame;
    ge->gameFinishRoot = roots.gameFinish;
    return ge;
}

void BuildWipe(engine::Scene& scene, GE& director) {
    engine::Object* wipe = scene.CreateObject("Wipe");
    wipe->AddComponent<engine::Canvas>(canvas_order::kWipe);
    engine::Object* area = scene.CreateObject("area", wipe);
    Stretch(*area);
    engine::Object* panel = scene.CreateObject("m_rectFade", area);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Nothing covered until the first wipe.
    rect->SetAnchors({1, 0}, {1, 1});
    // Both horizontal anchors and the pivot lie on the right edge, so a growing width spreads the
    // panel leftwards from there. Vertically the anchors span the whole canvas, and a height delta
    // of 0 keeps it full height.
    rect->SetPivot({1, 0});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<engine::UiImage>(nullptr, palette::kWipe);
    director.m_rectFade = rect;
}

engine::Animator* BuildLoadingOverlay(engine::Scene& scene, GE& director) {
    engine::Object* overlay = scene.CreateObject("LoadingCanvas");
    overlay->AddComponent<engine::Canvas>(canvas_order::kLoading);
    // The texts are children of the background, which gives the paths "bg/title" and "bg/label"
    // that the fade uses.
    engine::Object* bg = &MakeCover(scene, overlay, "bg", palette::kInk)->GetObject();
    MakeLabel(scene, bg, "title", {0, 280, 1280, 90}, "Lumo", 72, palette::kText,
              HorizontalAlign::Center, VerticalAlign::Middle);
    MakeLabel(scene, bg, "label", {0, 380, 1280, 40}, "加载中…", 26, palette::kTextSoft,
              HorizontalAlign::Center, VerticalAlign::Middle);
    auto* animator = overlay->AddComponent<engine::Animator>(OverlayShowAnimation());
    // The overlay must go even if something pauses the game while it fades.
    animator->SetUnscaled();
    // The name must be that of the state made in OverlayShowAnimation.
    overlay->AddComponent<LoadingOverlay>("show");
    director.loadingCanvas = overlay;
    return animator;
}

}  // namespace lumo
