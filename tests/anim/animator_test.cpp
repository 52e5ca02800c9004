/*
 * Drives an Animator on the fixture's small figure and reads the results back from its parts. A
 * test adds the component, picks states with Play or SetTrigger, steps frames of 1/60 s and
 * compares rotation, position, scale and colour with values worked out from the clips. Log lines
 * and the tint's write counter show what the pose cannot: ignored requests and skipped writes. The
 * later tests cover missing parts, the dump and clones.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/anim/anim_fixture.h"

namespace engine {
namespace {

class AnimatorTest : public test::AnimTest {
  protected:
    // On an active figure the entry state starts while the component is being added, so tests can
    // read the state and first pose without stepping.
    Animator* MakeAnimator() { return figure->AddComponent<Animator>(set); }
};

TEST_F(AnimatorTest, StartsInTheEntryStateAndLoopsIt) {
    ASSERT_NE(set, nullptr);
    Animator* a = MakeAnimator();
    EXPECT_EQ(a->CurrentState(), "idle");
    EXPECT_EQ(body->LocalRotation(), 0.0f);
    t.Step(15);  // 0.25 s: halfway up the sway
    EXPECT_NEAR(body->LocalRotation(), 15.0f, 1e-3);
    t.Step(15);
    EXPECT_NEAR(body->LocalRotation(), 30.0f, 1e-3);
    // 75 frames make 1.25 s; taking off one 1 s loop leaves 0.25 s, which is also what StateTime
    // reports.
    t.Step(45);  // 1.25 s: past the loop end, a quarter into the next pass
    EXPECT_NEAR(body->LocalRotation(), 15.0f, 1e-3);
    EXPECT_NEAR(a->StateTime(), 0.25, 1e-6);
    EXPECT_FALSE(a->StateFinished());
}

TEST_F(AnimatorTest, TriggerSwitchesStateAndANonLoopingStateMovesOnToNext) {
    Animator* a = MakeAnimator();
    t.Step(10);
    a->SetTrigger("jump");
    EXPECT_EQ(a->CurrentState(), "hop");
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 0, 0}));  // first pose at once
    // 15 frames are 0.25 s, half of the hop: y is halfway from 0 to 60, the arm's scale halfway
    // from 1, 1 to 2, 3, and alpha halfway from 1 to 0.5.
    t.Step(15);
    EXPECT_NEAR(body->LocalPosition().y, 30.0f, 1e-3);
    EXPECT_NEAR(arm->LocalScale().x, 1.5f, 1e-3);
    EXPECT_NEAR(arm->LocalScale().y, 2.0f, 1e-3);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-3);
    t.Step(14);
    EXPECT_EQ(a->CurrentState(), "hop");
    t.Step(1);  // 0.5 s: the hop ends on this frame, shows its last pose and hands over
    EXPECT_EQ(a->CurrentState(), "idle");
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 60, 0}));
    EXPECT_EQ(arm->LocalScale(), (Vec3{2, 3, 1}));
    EXPECT_EQ(tint->color, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(body->LocalRotation(), 0.0f);  // idle from its start
}

TEST_F(AnimatorTest, AStateWithoutNextHoldsItsLastPoseWithoutRewriting) {
    Animator* a = MakeAnimator();
    a->Play("pose");
    t.Step(30);
    EXPECT_TRUE(a->StateFinished());
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 60, 0}));
    // Both counters are read after the state has finished, so any write during the next ten frames
    // would show up as a difference.
    const int writes = tint->writes;
    const auto stamp = t.scene().ChangeStamp();
    t.Step(10);
    EXPECT_EQ(tint->writes, writes);
    EXPECT_EQ(t.scene().ChangeStamp(), stamp) << "a held pose lets frames go idle";
    EXPECT_EQ(a->CurrentState(), "pose");
}

// The rotation track proves that the clip is really running, 45 degrees at 0.5 s, while the single
// colour write is the one made when the state started.
TEST_F(AnimatorTest, ColourThatStaysTheSameIsNotRewritten) {
    auto steady = ParseAnimSet(R"({"clips": {"glow": {"tracks": [
          {"part": "body", "property": "rotation", "keys": [[0, 0], [1, 90]]},
          {"part": "body/arm", "property": "color", "keys": [[0, "#ff0000"], [1, "#ff0000"]]}]}},
        "states": {"glow": {"clip": "glow", "loop": true}}, "entry": "glow"})",
                               "steady", Log());
    ASSERT_TRUE(steady.has_value());
    figure->AddComponent<Animator>(std::make_shared<const AnimSet>(std::move(*steady)));
    EXPECT_EQ(tint->color, (Color{1, 0, 0, 1}));
    t.Step(30);
    EXPECT_NEAR(body->LocalRotation(), 45.0f, 1e-3);
    EXPECT_EQ(tint->writes, 1);
}

TEST_F(AnimatorTest, PlayRestartsTheCurrentState) {
    Animator* a = MakeAnimator();
    a->Play("pose");
    t.Step(20);
    // Play on the state already running is not a no-op: 20 frames in, it goes back to time 0 and
    // writes the first pose at once.
    a->Play("pose");
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(a->StateFinished());
}

TEST_F(AnimatorTest, UnknownStateOrTriggerIsLoggedAndIgnored) {
    Animator* a = MakeAnimator();
    t.Step(15);
    a->Play("fly");
    a->SetTrigger("dance");
    EXPECT_EQ(a->CurrentState(), "idle");
    EXPECT_EQ(LogLinesContaining("animator figure: no state \"fly\""), 1);
    EXPECT_EQ(LogLinesContaining("animator figure: no trigger \"dance\""), 1);
    // 15 frames before the bad requests and 15 after add up to 0.5 s, the top of the sway. A
    // restart would give 15 degrees instead.
    t.Step(15);
    EXPECT_NEAR(body->LocalRotation(), 30.0f, 1e-3) << "the idle state kept its clock";
}

TEST_F(AnimatorTest, WithoutDataEverythingIsLoggedAndIgnored) {
    Animator* a = figure->AddComponent<Animator>(nullptr);
    a->Play("idle");
    a->SetTrigger("jump");
    t.Step(3);
    EXPECT_EQ(a->CurrentState(), "");
    // One line comes from Play and one from SetTrigger; the three frames add none.
    EXPECT_EQ(LogLinesContaining("animator figure: no"), 2);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsIt) {
    Animator* a = MakeAnimator();
    t.Step(15);
    t.engine->GetTime().timeScale = 0;
    // These frames are stepped but add no animation time, so only 15 + 15 frames count towards the
    // 30 degrees.
    t.Step(30);
    EXPECT_NEAR(body->LocalRotation(), 15.0f, 1e-3);
    t.engine->GetTime().timeScale = 1;
    t.Step(15);
    EXPECT_NEAR(body->LocalRotation(), 30.0f, 1e-3);
    EXPECT_EQ(a->CurrentState(), "idle");
}

TEST_F(AnimatorTest, InactiveObjectHoldsAndResumes) {
    MakeAnimator();
    t.Step(15);
    figure->SetActive(false);
    t.Step(30);
    // Reactivating does not go back to the entry state's start: the clock goes on from 0.25 s.
    figure->SetActive(true);
    EXPECT_NEAR(body->LocalRotation(), 15.0f, 1e-3);
    t.Step(15);
    EXPECT_NEAR(body->LocalRotation(), 30.0f, 1e-3);
}

TEST_F(AnimatorTest, MissingPartIsSkippedWithOneLine) {
    body->SetName("torso");  // the clips' "body" and "body/arm" are gone
    Animator* a = MakeAnimator();
    // Switching back and forth meets the same missing parts repeatedly, yet each is logged once.
    // The state's clock also runs to its end with no part to move.
    a->Play("pose");
    a->Play("idle");
    a->Play("pose");
    t.Step(30);
    EXPECT_EQ(LogLinesContaining("no part \"body\""), 1);
    EXPECT_EQ(LogLinesContaining("no part \"body/arm\""), 1);
    EXPECT_TRUE(a->StateFinished());
}

TEST_F(AnimatorTest, ColourTrackOnAPartWithoutColourIsSkippedWithOneLine) {
    t.scene().Destroy(arm);  // its stand-in below has no Tint
    t.Step();
    // The part is found by its path again, so only the colour track has nothing to act on.
    Object* bareArm = t.scene().CreateObject("arm", body);
    Animator* a = MakeAnimator();
    a->Play("pose");
    t.Step(30);
    EXPECT_EQ(LogLinesContaining("part \"body/arm\" has no colour to animate"), 1);
    EXPECT_EQ(bareArm->LocalScale(), (Vec3{2, 3, 1})) << "its other tracks still play";
}

TEST_F(AnimatorTest, DumpReportsTheCurrentState) {
    Animator* a = MakeAnimator();
    a->SetTrigger("strike");
    t.Step(6);
    nlohmann::json entry;
    a->Dump(entry);
    EXPECT_EQ(entry["animator"]["state"], "pose");
    EXPECT_NEAR(entry["animator"]["time"].get<double>(), 0.1, 1e-6);

    // Despite its name, this is a second animator without data, which dumps a null state.
    Animator* idle = body->AddComponent<Animator>(nullptr);
    nlohmann::json none;
    idle->Dump(none);
    EXPECT_TRUE(none["animator"]["state"].is_null());
}

TEST_F(AnimatorTest, CloneOfATemplateStartsInTheEntryStateOnItsOwnParts) {
    figure->SetActive(false);
    Animator* original = MakeAnimator();
    // The template is inactive before the component is added, so it has no state yet; the copy
    // enters "idle" when it is activated.
    EXPECT_EQ(original->CurrentState(), "") << "an inactive template does not start";
    Object* copy = t.scene().Instantiate(*figure);
    copy->SetActive(true);
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->CurrentState(), "idle");
    animator->SetTrigger("strike");
    t.Step(30);
    EXPECT_EQ(copy->Find("body")->LocalPosition(), (Vec3{0, 60, 0}));
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 0, 0})) << "the template's parts stay put";
    EXPECT_EQ(tint->color, Color::White());
}

}  // namespace
}  // namespace engine
