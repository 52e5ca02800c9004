// Frames are drawn only when something visible changed, headless runs never draw on their own,
// and what is drawn is batched per texture.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/font_service.h"
#include "tests/render/recording_renderer.h"
#include "tests/ui/ui_fixture.h"

namespace lumo::test {
namespace {

using namespace engine;

// Four bytes a pixel, all 255, which is opaque white: a 4 × 4 image holds 64 of them.
Image Solid(int w, int h) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)};
    return image;
}

// Starts each test with a label and a button that have already been drawn, so a redraw asked for
// later comes from the test's own action.
class IdleFrames : public UiTest {
  protected:
    void SetUp() override {
        engine().AttachRenderer(&renderer_);
        Object* canvas = MakeCanvas(scene(), "ui");
        label_ = MakeLabel(scene(), canvas, "label", {100, 100, 400, 100}, "你好");
        button_ = MakeButton(scene(), canvas, "button", {100, 300, 200, 60}, Color::White());
        // Clears the redraw that building the scene asked for. Without it the first check for an
        // idle engine would fail.
        engine().Render();
    }
    RecordingRenderer renderer_;
    Label* label_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(IdleFrames, NothingChangedMeansNothingToDraw) {
    EXPECT_FALSE(engine().NeedsRedraw());
    // Time passing is no change in itself: five steps with nothing animated must leave the picture
    // valid.
    t.Step(5);
    EXPECT_FALSE(engine().NeedsRedraw());
    // Setting what is already there is no change either.
    label_->SetText("你好");
    label_->SetColor(label_->GetColor());
    label_->GetObject().SetLocalPosition(label_->GetObject().LocalPosition());
    EXPECT_FALSE(engine().NeedsRedraw());
}

TEST_F(IdleFrames, EveryVisibleChangeAsksForAFrame) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in this order on the same objects and build on each other. The pointer has
    // to be over the button, which spans 100 to 300 across and 300 to 360 down, before moving to
    // 900, 600 can end the hover. Deactivating the button comes last because it would hide the
    // effect of changes made to it later.
    std::vector<Change> changes = {
        {"hover",
         [&] {
             t.driver->Move({150, 320});
         }},
        {"hover ends",
         [&] {
             t.driver->Move({900, 600});
         }},
        {"text", [&] { label_->SetText("你好，世界"); }},
        {"colour", [&] { label_->SetColor(Color(1, 0, 0, 1)); }},
        {"alpha", [&] { label_->SetAlpha(0.5f); }},
        {"font size", [&] { label_->SetFontSize(30); }},
        {"position",
         [&] {
             label_->GetObject().SetLocalPosition({5, 5, 0});
         }},
        {"size",
         [&] {
             label_->GetObject().GetComponent<RectTransform>()->SetSizeDelta({10, 10});
         }},
        {"animated colour",
         [&] { static_cast<AnimColorTarget*>(label_)->SetAnimColor(Color(0, 1, 0, 1)); }},
        {"tweened alpha",
         [&] {
             // The tween reads and writes the colour through the two lambdas. Ten steps must be
             // enough to finish it, as the alpha check shows. They are headless and draw nothing,
             // so the redraw it asked for is still pending when the loop checks.
             TweenAlpha(
                 *label_, [this] { return label_->GetColor(); },
                 [this](Color c) { label_->SetColor(c); }, 0.25f, 0.1);
             t.Step(10);
             EXPECT_FLOAT_EQ(label_->Alpha(), 0.25f);
         }},
        {"interactable", [&] { button_->SetInteractable(false); }},
        {"activation", [&] { button_->GetObject().SetActive(false); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(engine().NeedsRedraw()) << c.what;
        // Drawing after each change resets the state. Otherwise one change's request would still
        // stand and cover for a later change that makes none.
        engine().Render();
        EXPECT_FALSE(engine().NeedsRedraw()) << c.what;
    }
}

TEST_F(IdleFrames, AResizedOutputNeedsAFrame) {
    renderer_.size = {1000, 1000};
    EXPECT_TRUE(engine().NeedsRedraw());
    engine().Render();
    EXPECT_FALSE(engine().NeedsRedraw());
    // The picture keeps its 16:9 shape inside the square output: 1000 wide gives 562.5 high, and
    // half of the remaining 437.5 is 218.75 above it.
    EXPECT_FLOAT_EQ(engine().GetViewport().OutputRect().y, 218.75f);
}

// The new text does call for a redraw, yet stepping a headless engine leaves the frame count
// alone. Drawing takes an explicit Render call.
TEST_F(IdleFrames, HeadlessFramesDrawNothingOnTheirOwn) {
    int before = renderer_.frames;
    label_->SetText("变了");
    t.Step(3);
    EXPECT_EQ(renderer_.frames, before);
}

TEST_F(IdleFrames, AnUnchangedLabelIsNotLaidOutAgain) {
    if (!engine().Fonts().GetFont()) GTEST_SKIP() << "no font installed";
    std::uint64_t layouts = label_->LayoutCount();
    // The one layout so far comes from the frame drawn in SetUp.
    EXPECT_EQ(layouts, 1u);
    label_->GetObject().SetLocalPosition({40, 0, 0});  // moving needs no new layout
    engine().Render();
    engine().Render();
    EXPECT_EQ(label_->LayoutCount(), layouts);
    // Each pass makes a text that was not there before, so each costs exactly one layout.
    for (int i = 0; i < 5; ++i) {
        label_->SetText(label_->Text() + "字");
        engine().Render();
    }
    EXPECT_EQ(label_->LayoutCount(), layouts + 5);
    // Glyphs are rasterized once: the same character again costs no new bitmap.
    std::size_t rasterized = engine().Fonts().Atlas().RasterizedCount();
    // The text is new and needs a layout, but the loop above has already put this character into
    // the atlas.
    label_->SetText(label_->Text() + "字");
    engine().Render();
    EXPECT_EQ(engine().Fonts().Atlas().RasterizedCount(), rasterized);
}

// Builds its own engine, since drawing from within Frame requires one that is not headless.
TEST(WindowedFrames, DrawOnlyWhenSomethingChanged) {
    TempDir temp;
    EngineOptions o;
    o.headless = false;
    o.echoLog = false;
    o.preferencesFile = temp / "prefs.json";
    o.assetsRoot = LUMO_TEST_FIXTURES;
    o.fallbackFont = BundledFontFile();
    Engine engine(o);
    RecordingRenderer renderer;
    engine.AttachRenderer(&renderer);
    Object* cam = engine.GetScene().CreateObject("camera");
    cam->AddComponent<Camera>();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.frames, 1);
    // Two frames without a change must not raise the count.
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.frames, 1);
    // Moving the camera shifts what is seen although no drawn object changed, so it has to cause a
    // frame.
    cam->SetLocalPosition({1, 0, 0});
    engine.Frame(1.0 / 60);
    EXPECT_EQ(renderer.frames, 2);
    // Skipped frames are not presented either: two drawn, two presented.
    EXPECT_EQ(renderer.presents, 2);
}

// Sprites and their pictures, without a frame being drawn.
using SpriteBatching = UiTest;

TEST_F(SpriteBatching, SpritesSharingAPictureAreOneDrawCall) {
    RecordingRenderer renderer;
    engine().AttachRenderer(&renderer);
    scene().CreateObject("camera")->AddComponent<Camera>();
    TexturePtr a = engine().Textures().FromImage("a", Solid(4, 4));
    TexturePtr b = engine().Textures().FromImage("b", Solid(4, 4));
    // The third argument decides the drawing order. The sprites all stay at the same position and
    // overlap, which limits what may be joined.
    auto sprite = [&](TexturePtr p, int order) {
        scene().CreateObject("s")->AddComponent<SpriteRenderer>(p, Color::White(), order);
    };
    sprite(a, 0);
    sprite(b, 1);
    sprite(a, 0);  // sorted next to the first: same batch
    sprite(a, 2);
    engine().Render();
    // Background, then a a (one batch), b, a.
    ASSERT_EQ(renderer.draws.size(), 4u);
    EXPECT_EQ(renderer.draws[0].texture, 0u);
    // Two quads of six indices each.
    EXPECT_EQ(renderer.draws[1].indices, 12);
    EXPECT_NE(renderer.draws[1].texture, renderer.draws[2].texture);
    // The last sprite shares the first picture but cannot join its batch: b lies between them in
    // order and overlaps both, so moving a across it would change the result.
    EXPECT_EQ(renderer.draws[1].texture, renderer.draws[3].texture);
    // Each picture became a renderer texture once.
    EXPECT_EQ(renderer.created, 2);
    engine().Render();
    EXPECT_EQ(renderer.created, 2);
}

TEST_F(SpriteBatching, PicturesLoadOncePerNameAndWorkWithoutARenderer) {
    TexturePtr first = engine().Textures().Load("showcase/ball");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 32);
    EXPECT_EQ(first->name, "showcase/ball");
    // The same pointer comes back, not an equal copy, so the picture is held once under its name.
    EXPECT_EQ(engine().Textures().Load("showcase/ball"), first);
    EXPECT_EQ(engine().Textures().Load("showcase/none"), nullptr);
    int loads = 0;
    // Counts the exact line, so the failed load of the other name does not add to it. One match
    // for two loads shows that the second was answered from the cache.
    for (const std::string& line : engine().GetLog().Captured())
        if (line == "load resource(image): showcase/ball") ++loads;
    EXPECT_EQ(loads, 1);

    auto* sprite = scene().CreateObject("s")->AddComponent<SpriteRenderer>(first);
    // 32 pixels at 16 a unit make the sprite 2 units wide, before its scale is applied.
    sprite->SetPixelsPerUnit(16);
    sprite->GetObject().SetLocalScale({-2, 1, 1});
    EXPECT_FLOAT_EQ(sprite->LocalSize().x, 2);
    Vec3 corners[4];
    sprite->WorldCorners(corners);
    // Mirrored: the picture's left edge is on the right.
    EXPECT_FLOAT_EQ(corners[0].x, 2);
    EXPECT_FLOAT_EQ(corners[1].x, -2);
}

}  // namespace
}  // namespace lumo::test
