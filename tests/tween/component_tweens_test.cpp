/*
 * Runs the tween helpers for transforms, colour, alpha and volume against a real test engine,
 * stepping whole frames and reading the scene back. A helper takes its object or component plus an
 * end value and duration, and hands the tween to the engine's tween system with that owner as the
 * target. The owner matters twice: KillTweens finds tweens by it, and destroying it ends them
 * without a callback. Tests step one extra frame first, because a new tween spends its first frame
 * starting its clock.
 */
#include "engine/tween/component_tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/tween/tween_system.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

// Stands in for a sprite or label: a colour behind its own getter and setter.
class Swatch : public ComponentOf<Swatch> {
  public:
    Color color{1, 0, 0, 1};
    int writes = 0;
    Color Get() const { return color; }
    void Set(Color c) {
        color = c;
        ++writes;
    }
};

// Compares with slack because midpoints come from many summed 1/60 s steps. Tests that check a
// finished tween often use exact equality instead, since the end value is set, not approached.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

class ComponentTweensTest : public ::testing::Test {
  protected:
    // A tween made before a frame starts its clock in that frame (advancing 0), so after
    // 1 + k frames it is k/60 s in.
    void StepTo(Seconds seconds) { t.Step(1 + static_cast<int>(seconds * 60 + 0.5)); }
    // The scene holds the object and its component, so the returned pointer is good only until
    // that object is destroyed.
    Swatch* MakeSwatch() { return t.scene().CreateObject("swatch")->AddComponent<Swatch>(); }
    // The accessors capture a raw pointer, so the tween must stop calling them once the swatch is
    // gone. Passing *s as the owner is what ties the tween to the component's life.
    static TweenHandle Tint(Swatch* s, Color end, Seconds d) {
        return TweenColor(
            *s, [s] { return s->Get(); }, [s](Color c) { s->Set(c); }, end, d);
    }

    // GoogleTest builds a new fixture for each test, so scene, clock and running tweens do not
    // carry over from one test to the next.
    lumo::test::TestEngine t;
};

// One row per transform property: how to start the tween, how to read the result, and what to
// expect at 0.5 s and 1 s. Plain function pointers are enough because the lambdas in the table
// capture nothing.
struct TransformCase {
    const char* name;
    TweenHandle (*start)(Object&);
    Vec3 (*read)(const Object&);
    Vec3 atHalf;
    Vec3 atEnd;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

// The base fixture derives from plain Test, so the parameter support has to be mixed in through
// WithParamInterface.
class ComponentTweensTransform : public ComponentTweensTest,
                                 public ::testing::WithParamInterface<TransformCase> {};

// The object sits under a moved parent, so world and local positions differ.
TEST_P(ComponentTweensTransform, LinearValuesAtHalfAndEnd) {
    Object* parent = t.scene().CreateObject("parent");
    parent->SetLocalPosition({100, 0, 0});
    Object* o = t.scene().CreateObject("o", parent);
    // Linear replaces the default ease so that the halfway value is the plain average of start and
    // end.
    GetParam().start(*o).SetEase(Ease::Linear);
    StepTo(0.5);
    ExpectNear(GetParam().read(*o), GetParam().atHalf);
    // StepTo(0.5) ran 31 frames, one for starting the clock and 30 of motion; 30 more bring the
    // one-second tween exactly to its end, where it must also leave the active list.
    t.Step(30);
    ExpectNear(GetParam().read(*o), GetParam().atEnd);
    EXPECT_EQ(t.engine->Tweens().ActiveCount(), 0);
}

// The parent sits at x = 100, so a world move to 120 passes 110 halfway, while the same move read
// locally passes 10 and ends at 20. The row names become test name suffixes and so must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    ComponentTweens, ComponentTweensTransform,
    ::testing::Values(TransformCase{"Move",
                                    [](Object& o) {
                                        return TweenMove(o, {120, 40, 0}, 1.0);
                                    },
                                    [](const Object& o) { return o.Position(); },
                                    {110, 20, 0},
                                    {120, 40, 0}},
                      TransformCase{"MoveLeavesLocalRelative",
                                    [](Object& o) {
                                        return TweenMove(o, {120, 40, 0}, 1.0);
                                    },
                                    [](const Object& o) { return o.LocalPosition(); },
                                    {10, 20, 0},
                                    {20, 40, 0}},
                      TransformCase{"LocalMove",
                                    [](Object& o) {
                                        return TweenLocalMove(o, {20, -40, 2}, 1.0);
                                    },
                                    [](const Object& o) { return o.LocalPosition(); },
                                    {10, -20, 1},
                                    {20, -40, 2}},
                      TransformCase{"Scale",
                                    [](Object& o) {
                                        return TweenScale(o, {3, 0, 1}, 1.0);
                                    },
                                    [](const Object& o) { return o.LocalScale(); },
                                    {2, 0.5f, 1},
                                    {3, 0, 1}},
                      TransformCase{"Rotate",
                                    [](Object& o) { return TweenRotate(o, 90, 1.0); },
                                    [](const Object& o) {
                                        // Packs the single angle into x so that rotation can share
                                        // the Vec3 comparison with the other rows.
                                        return Vec3{o.LocalRotation(), 0, 0};
                                    },
                                    {45, 0, 0},
                                    {90, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets no ease, so the default shows through: linear would give 50 at this point. The returned
// handle is dropped, which does not stop the tween.
TEST_F(ComponentTweensTest, DefaultEaseIsOutQuad) {
    Object* o = t.scene().CreateObject("o");
    TweenLocalMove(*o, {100, 0, 0}, 1.0);
    StepTo(0.5);
    EXPECT_NEAR(o->LocalPosition().x, 75.0f, 1e-3);  // 1 - (1 - 0.5)^2
}

// With two oscillations in one second, the first forward peak falls near 0.125 s at about 2 +
// 0.875 and the first back swing near 0.375 s at about 2 - 0.625. The limits of 2.3 and 1.7 leave
// room for frames that miss the exact peaks.
TEST_F(ComponentTweensTest, PunchScaleSwingsAndSettlesOnTheStartScale) {
    Object* o = t.scene().CreateObject("o");
    o->SetLocalScale({2, 2, 1});
    TweenPunchScale(*o, {1, 1, 0}, 1.0, 2, 1.0f);
    std::vector<float> xs;
    // One frame starts the clock and 60 play the full second, so the last sample is the settled
    // scale.
    for (int i = 0; i < 61; ++i) {
        t.Step();
        xs.push_back(o->LocalScale().x);
    }
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 2.3f);
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), 1.7f);
    EXPECT_EQ(o->LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(t.engine->Tweens().ActiveCount(), 0);
}

// The clip holds a constant 0.5, so a mixed sample is simply 0.5 times the volume. Halfway through
// the fade that gives 0.5 * 0.5 = 0.25; a mix made before the tween advanced would come out
// slightly louder.
TEST_F(ComponentTweensTest, VolumeTweenIsHeardInTheSameFrame) {
    auto clip =
        std::make_shared<const AudioClip>("tone", 48000, std::vector<float>(96000 * 2, 0.5f));
    AudioSource* s =
        t.scene().CreateObject("speaker")->AddComponent<AudioSource>(clip, false, 1.0f);
    s->Play();
    TweenVolume(*s, 0.0f, 1.0).SetEase(Ease::Linear);
    StepTo(0.5);
    EXPECT_NEAR(s->Volume(), 0.5f, 1e-3);
    // Tweens advance before audio within a frame, so the block mixed is at the new volume.
    const auto block = t.engine->GetMixer().LastBlock();
    ASSERT_FALSE(block.empty());
    EXPECT_NEAR(block[0], 0.25f, 1e-3);
    t.Step(30);
    EXPECT_FLOAT_EQ(s->Volume(), 0.0f);
}

// Red to blue passes (0.5, 0, 0.5) halfway. The alpha part then shows that the tween fetches the
// current colour for each write and replaces only alpha, so a green value set from outside
// survives.
TEST_F(ComponentTweensTest, ColorAndAlphaGoThroughTheOwnersAccessors) {
    Swatch* s = MakeSwatch();
    Tint(s, {0, 0, 1, 1}, 1.0).SetEase(Ease::Linear);
    StepTo(0.5);
    EXPECT_NEAR(s->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(s->color.b, 0.5f, 1e-3);
    t.Step(30);
    EXPECT_EQ(s->color, (Color{0, 0, 1, 1}));

    TweenAlpha(
        *s, [s] { return s->Get(); }, [s](Color c) { s->Set(c); }, 0.0f, 1.0)
        .SetEase(Ease::Linear);
    StepTo(0.25);
    s->color.g = 1;  // someone else changes the colour meanwhile: alpha leaves it alone
    t.Step(15);
    EXPECT_NEAR(s->color.a, 0.5f, 1e-3);
    EXPECT_EQ(s->color.g, 1.0f);
    EXPECT_EQ(s->color.b, 1.0f);
}

// Both tweens are the same apart from their objects, so the survivor shows that destroying one
// object leaves the other's tween running. The 120 frames go well past the doomed tween's natural
// end, where a late callback would show.
TEST_F(ComponentTweensTest, DestroyedObjectStopsItsTweensSilently) {
    Object* o = t.scene().CreateObject("o");
    Object* other = t.scene().CreateObject("other");
    bool completed = false;
    TweenHandle doomed = TweenLocalMove(*o, {10, 0, 0}, 1.0).OnComplete([&] { completed = true; });
    TweenHandle survivor = TweenLocalMove(*other, {10, 0, 0}, 1.0).SetEase(Ease::Linear);
    StepTo(0.5);
    t.scene().Destroy(o);  // gone at the end of this frame
    t.Step(120);
    // Neither active nor complete is how a handle reports a tween that was cut short.
    EXPECT_FALSE(doomed.IsActive());
    EXPECT_FALSE(doomed.IsComplete());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(survivor.IsComplete());
    EXPECT_EQ(other->LocalPosition(), (Vec3{10, 0, 0}));
}

// Here the tween belongs to a component, which dies with its object. Running on past the full
// second would call the accessors on a dead swatch if the tween were still alive.
TEST_F(ComponentTweensTest, DestroyedComponentStopsItsColourTween) {
    Swatch* s = MakeSwatch();
    bool completed = false;
    TweenHandle h = Tint(s, {0, 0, 0, 0}, 1.0).OnComplete([&] { completed = true; });
    StepTo(0.25);
    t.scene().Destroy(&s->GetObject());
    t.Step(90);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(ComponentTweensTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    Object* a = t.scene().CreateObject("a");
    Object* b = t.scene().CreateObject("b");
    int aDone = 0, bDone = 0;
    TweenLocalMove(*a, {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    TweenScale(*a, {2, 2, 2}, 1.0).SetEase(Ease::Linear);
    TweenLocalMove(*b, {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
    StepTo(0.5);

    // The result counts the tweens that were ended: the move and the scale on a, then the one move
    // on b. Only the completing form jumps to the end value and runs the callback.
    EXPECT_EQ(KillTweens(*a, false), 2);
    EXPECT_EQ(KillTweens(*b, true), 1);
    EXPECT_NEAR(a->LocalPosition().x, 5.0f, 1e-3);
    EXPECT_EQ(b->LocalPosition(), (Vec3{10, 0, 0}));
    t.Step(60);
    EXPECT_NEAR(a->LocalPosition().x, 5.0f, 1e-3);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(KillTweens(*a), 0);
}

// An object and a component on it are separate targets. Killing by object therefore ends only the
// move and leaves the tint for a second call made with the component.
TEST_F(ComponentTweensTest, KillingAnObjectLeavesItsComponentsTweens) {
    Swatch* s = MakeSwatch();
    Object& o = s->GetObject();
    TweenLocalMove(o, {10, 0, 0}, 1.0);
    Tint(s, {0, 0, 0, 1}, 1.0);
    EXPECT_EQ(KillTweens(o), 1);
    EXPECT_EQ(t.engine->Tweens().ActiveCount(), 1);
    // No frame has run yet, so this also shows that completing an unstarted tween still writes its
    // end colour.
    EXPECT_EQ(KillTweens(*s, true), 1);
    EXPECT_EQ(s->color, (Color{0, 0, 0, 1}));
}

// Frames keep running but scaled time stands still, so the move stays at its halfway value of 5
// instead of finishing.
TEST_F(ComponentTweensTest, TimeScaleZeroHoldsThem) {
    Object* o = t.scene().CreateObject("o");
    TweenLocalMove(*o, {10, 0, 0}, 1.0).SetEase(Ease::Linear);
    StepTo(0.5);
    t.engine->GetTime().timeScale = 0;
    t.Step(60);
    EXPECT_NEAR(o->LocalPosition().x, 5.0f, 1e-3);
}

// A tween built directly on the system can be given an object's target through TweenTargetOf, and
// KillTweens then finds it like those made by the helpers.
TEST_F(ComponentTweensTest, TargetOfSuitsHandMadeTweens) {
    Object* o = t.scene().CreateObject("o");
    float value = 0;
    TweenHandle h =
        t.engine->Tweens().To(TweenTargetOf(*o), std::function<float()>([&] { return value; }),
                              std::function<void(float)>([&](float v) { value = v; }), 1.0f, 1.0);
    EXPECT_EQ(KillTweens(*o), 1);
    EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace engine
