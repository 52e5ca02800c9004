/*
 * Builds a scene in three passes: sprites in a world seen by a camera, two canvases of widgets,
 * and a looping tone handed to the mixer. The canvas pass calls a builder for each compound
 * widget, which creates the child objects first and then gives them to the component that drives
 * them. The builders share nothing but the scene and its engine. Object names make up the paths
 * that tests look up, and several rectangles come from ShowcaseLayout, whose pixels tests sample,
 * so a rename or a move here must be matched there.
 */
#include "tests/render/showcase_scene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/ui/ui_builders.h"

namespace lumo::test {

using namespace engine;

namespace {

using L = ShowcaseLayout;

void BuildWorld(Scene& scene) {
    Engine& engine = scene.GetEngine();
    Object* cam = scene.CreateObject("camera");
    cam->AddComponent<Camera>()->background = L::kBackground;

    // Loaded once and shared by all the tiles.
    TexturePtr tile = engine.Textures().Load("showcase/tile");
    Object* ground = scene.CreateObject("ground");
    for (int i = 0; i < 19; ++i) {
        Object* t = scene.CreateObject("tile" + std::to_string(i), ground);
        // Nineteen tiles one unit apart have their centres at x = -9 to 9, symmetric about the
        // middle.
        t->SetLocalPosition({-9.0f + static_cast<float>(i), -4.6f, 0});
        t->SetLocalScale({3.2f, 3.2f, 1});
        t->AddComponent<SpriteRenderer>(tile);
    }

    Object* ball = scene.CreateObject("ball");
    ball->SetLocalPosition({0.6f, -3.6f, 0});
    ball->SetLocalScale({3, 3, 1});
    ball->AddComponent<SpriteRenderer>(engine.Textures().Load("showcase/ball"), Color::White(), 1);
    // The ball bounces for as long as the scene runs: the tween keeps the frame busy.
    Ref<Object> alive = ball;
    // Each lambda holds its own copy of the reference, and the target's check tests it, so the
    // tween can tell when the ball is gone. The ball starts at y = -3.6 and the goal is -1.6: two
    // units up in 0.6 seconds, then back. x is 0.6 at both ends, so the motion is purely vertical.
    engine.Tweens()
        .To(TweenTarget{ball, [alive] { return static_cast<bool>(alive); }},
            std::function<Vec3()>([alive] { return alive->LocalPosition(); }),
            std::function<void(Vec3)>([alive](Vec3 p) { alive->SetLocalPosition(p); }),
            Vec3{0.6f, -1.6f, 0}, 0.6)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::OutQuad);

    // Mirrored by a negative scale, turned, and half transparent.
    Object* arrow = scene.CreateObject("arrow");
    arrow->SetLocalPosition({-7.6f, -3.3f, 0});
    arrow->SetLocalScale({-3, 3, 1});
    arrow->SetLocalRotation(20);
    arrow->AddComponent<SpriteRenderer>(engine.Textures().Load("showcase/arrow"),
                                        Color(1, 0.6f, 0.6f, 0.7f), 2);
}

void BuildSlider(Scene& scene, Object* canvas) {
    Object* slider =
        &MakeImage(scene, canvas, "slider", {40, 540, 420, 24}, Color::Hex(0x444c5e))->GetObject();
    // The fill and the handle share this parent, so both are placed within the same span: the 420
    // x 24 track less 4 on each side, or 412 x 16.
    Object* area = scene.CreateObject("fillArea", slider);
    area->AddComponent<RectTransform>()->Stretch(4, 4, 4, 4);
    Object* fill = scene.CreateObject("fill", area);
    auto* fillRect = fill->AddComponent<RectTransform>();
    // Both anchors sit at x = 0 and span the full height. With a zero size delta the fill has no
    // width of its own and depends on the slider to extend it from the left.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetSizeDelta({0, 0});
    fill->AddComponent<UiImage>(nullptr, Color::Hex(0x4aa3ff));
    Object* handle = scene.CreateObject("handle", area);
    handle->AddComponent<RectTransform>(Vec2{0, 0.5f}, Vec2{20, 40});
    handle->AddComponent<UiImage>(nullptr, Color::Hex(0xf0f0f0));
    auto* s = slider->AddComponent<Slider>(0.0f, 1.0f, 0.35f);
    s->SetFillRect(fillRect);
    s->SetHandleRect(handle->GetComponent<RectTransform>());
    // The handle, not the track behind it, is the slider's target graphic.
    s->SetTargetGraphic(handle->GetComponent<UiImage>());
}

void BuildToggle(Scene& scene, Object* canvas) {
    Object* toggle = MakeRect(scene, canvas, "toggle", {500, 530, 170, 44});
    // The 40 high box is centred in the 44 high row with 2 above and below, and the mark is
    // centred in the box with 8 on each side. The text starts 12 past the box and fills the rest
    // of the row: 52 + 118 = 170.
    UiImage* box = MakeImage(scene, toggle, "box", {0, 2, 40, 40}, Color::Hex(0xdddddd));
    UiImage* mark =
        MakeImage(scene, &box->GetObject(), "mark", {8, 8, 24, 24}, Color::Hex(0x2b8a3e));
    MakeLabel(scene, toggle, "text", {52, 4, 118, 36}, "音效", 26);
    auto* t = toggle->AddComponent<Toggle>(true);
    t->SetTargetGraphic(box);
    t->SetMark(mark);
}

void BuildScrollView(Scene& scene, Object* canvas) {
    UiImage* view = MakeImage(scene, canvas, "scroll", {720, 90, 500, 420}, Color::Hex(0x20283a));
    Object* content = scene.CreateObject("content", &view->GetObject());
    auto* contentRect = content->AddComponent<RectTransform>();
    // Anchored and pivoted at the top edge, the content keeps its top in place and grows downwards
    // as rows are added.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>(8.0f, Padding{10, 10, 10, 10});
    // Enough rows to overflow the view: 14 * 48 plus 13 gaps of 8 plus 20 of padding is 796,
    // against a height of 420, which leaves 376 to scroll. Each row gives only its height; its
    // width is left at zero for the layout group.
    for (int i = 1; i <= 14; ++i) {
        std::string n = std::to_string(i);
        UiImage* item = MakeImage(scene, content, "item" + n, {0, 0, 0, 48},
                                  i % 2 ? Color::Hex(0x34405a) : Color::Hex(0x2e3950));
        Object* text = scene.CreateObject("text", &item->GetObject());
        text->AddComponent<RectTransform>()->Stretch(14, 0, 14, 0);
        text->AddComponent<Label>("条目 " + n + "：滚动列表中的一行", 24)
            ->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    }
    // Lays the rows out now, before the scroll view is given the content, instead of leaving it
    // with the zero size delta set above.
    group->RebuildImmediate();
    auto* scroll = view->GetObject().AddComponent<ScrollView>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(view->GetObject().GetComponent<RectTransform>());
}

void BuildCanvas(Scene& scene) {
    Engine& engine = scene.GetEngine();
    Object* canvas = MakeCanvas(scene, "ui", 0);
    MakeLabel(scene, canvas, "title", {40, 24, 660, 50}, "Lumo 引擎展示：精灵、界面与文字", 34);

    UiImage* panel = MakeImage(scene, canvas, "panel", L::kPanelRect, L::kPanel);
    Rect w = L::kWrappedRect;
    // The layout's rectangle is measured from the canvas, but a child's from its parent, so the
    // panel's corner is subtracted: (60 - 40, 110 - 90) puts the label at (20, 20) in the panel.
    MakeLabel(scene, &panel->GetObject(), "wrapped",
              {w.x - L::kPanelRect.x, w.y - L::kPanelRect.y, w.w, w.h}, L::kWrappedText, 28,
              Color::Hex(0xffe9a8));
    // The size is left at zero because SetNativeSize takes it from the picture, which must
    // therefore be set first. The 32 pixel ball at scale 2 covers 64 x 64 from (490, 130), the
    // area the text test leaves out of its stray pixels.
    UiImage* icon = MakeImage(scene, &panel->GetObject(), "icon", {450, 40, 0, 0}, Color::White());
    icon->SetPicture(engine.Textures().Load("showcase/ball"));
    icon->SetNativeSize();
    icon->GetObject().SetLocalScale({2, 2, 1});
    icon->SetRaycastTarget(false);

    MakeButton(scene, canvas, "ok", L::kOkRect, Color::Hex(0x3aa55d), "确定");
    // Same colour as the enabled button on purpose: the tests compare the two to see what
    // disabling alone changes.
    MakeButton(scene, canvas, "off", L::kOffRect, Color::Hex(0x3aa55d), "不可用")
        ->SetInteractable(false);
    BuildSlider(scene, canvas);
    BuildToggle(scene, canvas);
    BuildScrollView(scene, canvas);

    // A second canvas in front of the first.
    Object* overlay = MakeCanvas(scene, "overlay", 10);
    // The alpha of 0.6 lets the canvas behind show through, and a test reads it back from the
    // scene dump.
    UiImage* toast = MakeImage(scene, overlay, "toast", {980, 20, 260, 50}, Color(0, 0, 0, 0.6f));
    MakeLabel(scene, &toast->GetObject(), "text", {0, 0, 260, 50}, "覆盖层 · 排序 10", 24)
        ->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
}

// A quiet looping tone, made here so the showcase needs no sound file.
void PlayTone(Engine& engine) {
    const int rate = engine.GetMixer().SampleRate();
    // One second of sound with left and right samples interleaved: at a rate of 48000 this holds
    // 96000 floats, and frame i fills places 2i and 2i + 1.
    std::vector<float> stereo(static_cast<std::size_t>(rate) * 2);
    for (int i = 0; i < rate; ++i) {
        // 440 whole cycles fit into the one second, so the end of the buffer runs on into its
        // start and the loop has no click. A frequency that isn't a whole number would break the
        // wave at the seam.
        float v = 0.1f * std::sin(2 * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) /
                                  static_cast<float>(rate));
        stereo[static_cast<std::size_t>(2 * i)] = stereo[static_cast<std::size_t>(2 * i + 1)] = v;
    }
    engine.GetMixer().Play(std::make_shared<AudioClip>("showcase/tone", rate, std::move(stereo)),
                           0.5f, true);
}

}  // namespace

void BuildShowcaseScene(Scene& scene) {
    BuildWorld(scene);
    BuildCanvas(scene);
    PlayTone(scene.GetEngine());
}

}  // namespace lumo::test
