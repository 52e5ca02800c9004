// Tweens of widget sizes, positions and colours, and routines waiting for a tween.

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_wait.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "tests/support/test_engine.h"

namespace {

// Has no behaviour of its own: it is a component for the tests to start routines on.
class Host : public engine::ComponentOf<Host> {};

// Notes the frame in which the wait ends. The handle is copied into the routine, but `frames` and
// `e` are references and must stay valid while it is suspended.
engine::Routine FadeThenNote(engine::TweenHandle tween, std::vector<std::int64_t>& frames,
                             engine::Engine& e) {
    co_await engine::WaitForTween(tween);
    frames.push_back(e.GetTime().frameCount);
}

// The order of the members matters: `canvas` and `panel` are created through `t`, so it has to
// come before them. `frames` comes first and so outlives the engine whose routines write to it.
struct UiTweenTest : ::testing::Test {
    std::vector<std::int64_t> frames;
    lumo::test::TestEngine t;
    engine::Object* canvas = t.scene().CreateObject("canvas");
    engine::Object* panel = t.scene().CreateObject("panel", canvas);
    UiTweenTest() {
        canvas->AddComponent<engine::Canvas>();
        panel->AddComponent<engine::RectTransform>(engine::Vec2{0.5f, 0.5f}, engine::Vec2{100, 50},
                                                   engine::Vec2{0.5f, 0.5f});
    }
};

TEST_F(UiTweenTest, SizePositionAndColourMoveOverTimeAndLandExactly) {
    auto* rect = panel->GetComponent<engine::RectTransform>();
    auto* image = panel->AddComponent<engine::UiImage>(nullptr);
    engine::TweenSize(*rect, {300, 50}, 1).SetEase(engine::Ease::Linear);
    engine::TweenAnchoredPosition(*rect, {0, 60}, 0.5).SetEase(engine::Ease::Linear);
    engine::TweenAlpha(*image, 0, 1).SetEase(engine::Ease::Linear);
    t.Step(31);  // the first frame starts the clocks
    // Thirty frames after the start make half a second. The width is halfway from 100 to 300, the
    // shorter position tween has just ended at 60, and the alpha is half gone.
    EXPECT_NEAR(rect->SizeDelta().x, 200, 1e-3);
    EXPECT_NEAR(rect->AnchoredPosition().y, 60, 1e-4);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(image->GetColor().r, 1) << "an alpha fade keeps the colour";
    t.Step(30);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 300);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0);
}

TEST_F(UiTweenTest, ARoutineWaitsForATweenAndADestroyedTargetEndsItSilently) {
    engine::Object* ball = t.scene().CreateObject("ball");
    auto* sprite = ball->AddComponent<engine::SpriteRenderer>(nullptr);
    engine::TweenHandle fade = engine::TweenColor(*sprite, engine::Color(1, 0, 0, 1), 0.25);
    auto* host = t.scene().CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(FadeThenNote(fade, frames, *t.engine));
    // The fade needs 15 frames for its 0.25 seconds plus the one that starts its clock, so 20
    // leave room for the routine to wake.
    t.Step(20);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(sprite->GetColor(), engine::Color(1, 0, 0, 1));

    auto* label = panel->AddComponent<engine::Label>("你好");
    engine::TweenHandle gone = engine::TweenAlpha(*label, 0, 1);
    host->StartRoutine(FadeThenNote(gone, frames, *t.engine));
    // Only a few frames of a tween that lasts a second, so it is still running when its target is
    // destroyed.
    t.Step(5);
    t.scene().Destroy(panel);
    t.Step(3);  // gone at the end of this frame, the tween dies in the next, its waiter wakes after
    EXPECT_FALSE(gone.IsActive());
    // Inactive but not complete is how a killed tween differs from one that reached its end.
    EXPECT_FALSE(gone.IsComplete());
    EXPECT_EQ(frames.size(), 2u) << "a killed tween releases its waiters too";
}

}  // namespace
