/*
 * Drives a SkeletonAnimation, which plays clips by name and hands back an entry for each request.
 * Tests set an animation, hang a callback on the returned entry, step frames of 1/60 s and check
 * both the pose and the frame on which the callback ran. An entry reports completion only while it
 * is the current one, so replacing it or clearing the track silences it. Further tests cover
 * refused requests, time scale, the order of components within a frame, the dump and clones.
 */
#include "engine/anim/skeleton_animation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "tests/anim/anim_fixture.h"

namespace engine {
namespace {

class SkeletonAnimationTest : public test::AnimTest {
  protected:
    // With the default empty start nothing plays until a test calls SetAnimation.
    SkeletonAnimation* MakeSkeleton(std::string start = {}, bool loop = true) {
        return figure->AddComponent<SkeletonAnimation>(set, std::move(start), loop);
    }
    // Lets callbacks record the frame they ran on. The fixture has stepped no frames beforehand,
    // so the count equals the frames stepped by the test.
    std::int64_t Frame() const { return t.engine->GetTime().frameCount; }
};

TEST_F(SkeletonAnimationTest, MovesPartsAtChosenTimes) {
    SkeletonAnimation* s = MakeSkeleton();
    s->SetAnimation(0, "hop", false);
    EXPECT_EQ(s->CurrentAnimationName(), "hop");
    // The hop takes 0.5 s, so 0.1 s is a fifth of it: y is 60 / 5 = 12 and x scale is 1.2. At 0.3
    // s, three fifths, y is 36 and green has fallen from 1 to 0.4.
    t.Step(6);  // 0.1 s
    EXPECT_NEAR(body->LocalPosition().y, 12.0f, 1e-3);
    EXPECT_NEAR(arm->LocalScale().x, 1.2f, 1e-3);
    t.Step(12);  // 0.3 s
    EXPECT_NEAR(body->LocalPosition().y, 36.0f, 1e-3);
    EXPECT_NEAR(tint->color.g, 0.4f, 1e-3);
}

TEST_F(SkeletonAnimationTest, CompletionFiresOnceOnTheFrameTheAnimationEnds) {
    SkeletonAnimation* s = MakeSkeleton();
    std::vector<std::int64_t> firedAt;
    auto entry = s->SetAnimation(0, "hop", false);
    // Setting the callback after SetAnimation returns is early enough, because completion is
    // reported from a later frame step.
    entry->onComplete = [&] { firedAt.push_back(Frame()); };
    t.Step(29);
    EXPECT_TRUE(firedAt.empty());
    t.Step(1);  // 30 frames of 1/60 s: 0.5 s
    ASSERT_EQ(firedAt, std::vector<std::int64_t>{30});
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 60, 0})) << "the last pose shows before it fires";
    t.Step(60);
    EXPECT_EQ(firedAt.size(), 1u);
    EXPECT_EQ(s->CurrentAnimationName(), "hop") << "a finished animation holds";
    EXPECT_TRUE(entry->IsCurrent());
    // The track time stops at the clip's length although 90 frames, 1.5 s, have gone by.
    EXPECT_NEAR(entry->TrackTime(), 0.5, 1e-6);
}

TEST_F(SkeletonAnimationTest, LoopingAnimationCompletesAtEveryLoopEnd) {
    SkeletonAnimation* s = MakeSkeleton();
    std::vector<std::int64_t> firedAt;
    s->SetAnimation(0, "wave", true)->onComplete = [&] { firedAt.push_back(Frame()); };
    t.Step(60);  // a 0.25 s loop, four times
    EXPECT_EQ(firedAt, (std::vector<std::int64_t>{15, 30, 45, 60}));
    // Frame 65 is 5 frames into the fifth pass, a third of the 15-frame loop.
    t.Step(5);
    EXPECT_NEAR(arm->LocalRotation(), 30.0f, 1e-3);
}

TEST_F(SkeletonAnimationTest, ReplacedEntryNeverFires) {
    SkeletonAnimation* s = MakeSkeleton();
    int oldFired = 0, newFired = 0;
    auto first = s->SetAnimation(0, "hop", false);
    first->onComplete = [&] { ++oldFired; };
    // The hop is replaced 10 frames before its end. The 60 frames below go well past that point,
    // so a callback left behind would have had time to run.
    t.Step(20);
    auto second = s->SetAnimation(0, "wave", false);
    second->onComplete = [&] { ++newFired; };
    EXPECT_FALSE(first->IsCurrent());
    EXPECT_TRUE(second->IsCurrent());
    EXPECT_EQ(s->CurrentAnimationName(), "wave");
    t.Step(60);
    EXPECT_EQ(oldFired, 0);
    EXPECT_EQ(newFired, 1);
}

TEST_F(SkeletonAnimationTest, CallbackCanStartTheNextAnimation) {
    SkeletonAnimation* s = MakeSkeleton();
    int hopFired = 0, idleStarts = 0;
    // The variable is called hop, but the entry it holds plays "wave", whose first loop ends at
    // frame 15.
    auto hop = s->SetAnimation(0, "wave", true);
    hop->onComplete = [&] {
        ++hopFired;
        // Replaces the entry from inside its own callback. The new entry has no callback, so the
        // idle loop ending 60 frames later leaves both counts at 1.
        s->SetAnimation(0, "idle", true);
        ++idleStarts;
    };
    t.Step(15);
    EXPECT_EQ(hopFired, 1) << "the loop ended once, and the callback replaced the entry";
    EXPECT_EQ(s->CurrentAnimationName(), "idle");
    t.Step(60);
    EXPECT_EQ(hopFired, 1);
    EXPECT_EQ(idleStarts, 1);
}

TEST_F(SkeletonAnimationTest, UnknownNameOrTrackIsLoggedAndWhatPlaysGoesOn) {
    SkeletonAnimation* s = MakeSkeleton();
    auto playing = s->SetAnimation(0, "hop", false);
    int fired = 0;
    auto unknown = s->SetAnimation(0, "fly", false);
    // A refused request still returns an entry, so callers can set onComplete without a null
    // check. That entry is never current and its callback never runs.
    ASSERT_NE(unknown, nullptr);
    unknown->onComplete = [&] { ++fired; };
    // Only track 0 plays; a request for another one is logged and leaves the hop alone.
    auto otherTrack = s->SetAnimation(1, "wave", false);
    ASSERT_NE(otherTrack, nullptr);
    otherTrack->onComplete = [&] { ++fired; };
    EXPECT_FALSE(unknown->IsCurrent());
    EXPECT_EQ(unknown->Animation(), "");
    EXPECT_EQ(s->CurrentAnimationName(), "hop");
    EXPECT_TRUE(playing->IsCurrent());
    EXPECT_EQ(LogLinesContaining("skeleton animation figure: no animation \"fly\""), 1);
    EXPECT_EQ(LogLinesContaining("on track 1 ignored"), 1);
    t.Step(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 60, 0}));
    EXPECT_EQ(s->GetCurrent(1), nullptr);
}

TEST_F(SkeletonAnimationTest, ClearTrackKeepsThePoseAndSilencesTheEntry) {
    SkeletonAnimation* s = MakeSkeleton();
    int fired = 0;
    auto entry = s->SetAnimation(0, "hop", false);
    entry->onComplete = [&] { ++fired; };
    t.Step(15);
    s->ClearTrack();
    const Vec3 pose = body->LocalPosition();
    // 15 frames were played before the clear, so these 30 would have carried the hop past its end.
    t.Step(30);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(body->LocalPosition(), pose);
    EXPECT_EQ(s->CurrentAnimationName(), "");
    EXPECT_EQ(s->GetCurrent(), nullptr);
    EXPECT_FALSE(entry->IsCurrent());
}

TEST_F(SkeletonAnimationTest, StartAnimationPlaysWhenEnabled) {
    SkeletonAnimation* s = MakeSkeleton("idle", true);
    EXPECT_EQ(s->CurrentAnimationName(), "idle");
    ASSERT_NE(s->GetCurrent(), nullptr);
    EXPECT_TRUE(s->GetCurrent()->Loop());
    t.Step(15);
    EXPECT_NEAR(body->LocalRotation(), 15.0f, 1e-3);
}

TEST_F(SkeletonAnimationTest, TimeScaleZeroHoldsItAndItsCallback) {
    SkeletonAnimation* s = MakeSkeleton();
    int fired = 0;
    s->SetAnimation(0, "hop", false)->onComplete = [&] { ++fired; };
    t.Step(15);
    t.engine->GetTime().timeScale = 0;
    // 60 held frames would be enough to finish the hop twice over; completion depends on animation
    // time and not on the number of frames.
    t.Step(60);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(body->LocalPosition().y, 30.0f, 1e-3);
    t.engine->GetTime().timeScale = 1;
    t.Step(15);
    EXPECT_EQ(fired, 1);
}

// Starts the hop from its own per-frame step on a chosen frame.
class HopStarter : public ComponentOf<HopStarter> {
  public:
    HopStarter(SkeletonAnimation* s, std::int64_t frame) : skeleton(s), onFrame(frame) {}
    void OnUpdate() override {
        // The exact comparison makes the request happen once, so the first starter stays quiet
        // when the second one acts at frame 20.
        if (GetEngine().GetTime().frameCount == onFrame) skeleton->SetAnimation(0, "hop", false);
    }
    SkeletonAnimation* skeleton;
    std::int64_t onFrame;
};

// The pose must not depend on whether the starter steps before or after the skeleton.
TEST_F(SkeletonAnimationTest, AnimationSetDuringAFrameAdvancesFromTheNextOneWhoeverSetIt) {
    SkeletonAnimation* s = MakeSkeleton();
    Object* before = t.scene().CreateObject("before");  // steps before the figure
    before->SetSiblingIndex(0);
    before->AddComponent<HopStarter>(s, 4);
    // The request is made during frame 4, which still shows the first pose. The next 6 frames add
    // 0.1 s and give y = 12.
    t.Step(4);
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 0, 0}));
    t.Step(6);
    const float early = body->LocalPosition().y;

    s->ClearTrack();
    arm->AddComponent<HopStarter>(s, 20);  // steps after the figure
    // Ten frames have passed, so this reaches frame 20, where the second request is made. The
    // position is back at 0 because the hop's first pose is written at once.
    t.Step(10);
    EXPECT_EQ(body->LocalPosition(), (Vec3{0, 0, 0}));
    t.Step(6);
    EXPECT_NEAR(early, 12.0f, 1e-3);
    EXPECT_NEAR(body->LocalPosition().y, 12.0f, 1e-3);
}

TEST_F(SkeletonAnimationTest, DumpReportsAnimationLoopAndTime) {
    SkeletonAnimation* s = MakeSkeleton();
    nlohmann::json before;
    s->Dump(before);
    EXPECT_TRUE(before["skeleton"]["animation"].is_null());
    s->SetAnimation(0, "wave", true);
    t.Step(20);
    nlohmann::json entry;
    s->Dump(entry);
    EXPECT_EQ(entry["skeleton"]["animation"], "wave");
    EXPECT_EQ(entry["skeleton"]["loop"], true);
    // The time runs on across loops: 20 frames give 0.333 s although the clip lasts 0.25 s.
    EXPECT_NEAR(entry["skeleton"]["time"].get<double>(), 20 / 60.0, 1e-6);
}

TEST_F(SkeletonAnimationTest, CloneStartsWhatTheOriginalPlaysWithoutItsCallback) {
    SkeletonAnimation* s = MakeSkeleton();
    int fired = 0;
    s->SetAnimation(0, "hop", false)->onComplete = [&] { ++fired; };
    // The copy is made before any frame is stepped, so both hops end on the same frame and a
    // copied callback would raise the count to 2.
    Object* copy = t.scene().Instantiate(*figure);
    auto* cs = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->CurrentAnimationName(), "hop");
    EXPECT_NE(cs->GetCurrent(), s->GetCurrent());
    t.Step(30);
    EXPECT_EQ(fired, 1) << "only the original's entry has the callback";
    EXPECT_EQ(copy->Find("body")->LocalPosition(), (Vec3{0, 60, 0}));
}

}  // namespace
}  // namespace engine
