// The singleton accessor and the completion handle that routines wait on.

#include <gtest/gtest.h>

#include "game/basic/scene_singleton.h"
#include "game/basic/yield_operation_handle.h"
#include "tests/support/test_engine.h"

namespace {

// Checks that one component of a type answers for the scene, and that coroutines wait on a shared
// handle until it is done. The fixture makes its own scene the active one before a test body runs.
// Director counts runs of its creation hook and WaitOn counts resumptions, so the tests step
// frames and then read a counter.
class Director : public lumo::SceneSingleton<Director> {
  public:
    int created = 0;
    void OnCreate() override { ++created; }
};

struct SingletonTest : ::testing::Test {
    lumo::test::TestEngine t;
    SingletonTest() { lumo::ActiveScene::Set(&t.scene()); }
    // The destructor body runs before the member t is destroyed, so the active scene pointer is
    // cleared while the scene still exists.
    ~SingletonTest() override { lumo::ActiveScene::Set(nullptr); }
};

TEST_F(SingletonTest, ASecondInstanceDestroysItselfAndTheAccessorKeepsTheFirst) {
    EXPECT_EQ(Director::I(), nullptr) << "nothing in the scene";
    auto* first = t.scene().CreateObject("GE")->AddComponent<Director>();
    engine::Object* other = t.scene().CreateObject("GE2");
    auto* second = other->AddComponent<Director>();
    EXPECT_EQ(Director::I(), first);
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(second->created, 0);
    // The reference is taken while the object lives, because the raw pointer could not be tested
    // after the step. The whole object goes, not just the surplus component.
    engine::Ref<engine::Object> otherRef = other;
    t.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Director::I(), first);
}

TEST_F(SingletonTest, TheAccessorFindsAnObjectBeforeItsHookRanAndAReplacementAfterDestruction) {
    t.scene().BeginBuild();
    engine::Object* o = t.scene().CreateObject("GE");
    o->SetActive(false);
    auto* d = o->AddComponent<Director>();
    EXPECT_EQ(Director::I(), d) << "found while the scene is still being built";
    t.scene().EndBuild();
    EXPECT_EQ(d->created, 1) << "its creation keeps it registered and runs the hook once";
    t.scene().Destroy(o);
    t.Step();
    EXPECT_EQ(Director::I(), nullptr);
    auto* again = t.scene().CreateObject("GE")->AddComponent<Director>();
    EXPECT_EQ(Director::I(), again);
    EXPECT_EQ(again->created, 1);
}

class Waiter : public engine::ComponentOf<Waiter> {};

// The handle comes by value, so the coroutine frame keeps its own copy across the wait. The
// counter is a reference and must outlive the routine.
engine::Routine WaitOn(lumo::YieldHandle h, int& resumed) {
    co_await engine::WaitFor(h);
    ++resumed;
}

TEST_F(SingletonTest, HandlesHoldWaitersUntilDoneAndResetMakesNewWaitersWait) {
    auto* w = t.scene().CreateObject("w")->AddComponent<Waiter>();
    auto h = std::make_shared<lumo::YieldOperationHandle>();
    int resumed = 0;
    w->StartRoutine(WaitOn(h, resumed));
    t.Step(5);
    EXPECT_EQ(resumed, 0);
    h->SetDone();
    h->SetDone();
    EXPECT_FALSE(h->keepWaiting());
    t.Step();
    EXPECT_EQ(resumed, 1);
    // The routine runs to its end inside StartRoutine: the count is 2 with no frame stepped.
    w->StartRoutine(WaitOn(h, resumed));
    EXPECT_EQ(resumed, 2) << "a done handle does not hold back";
    h->Reset();
    w->StartRoutine(WaitOn(h, resumed));
    t.Step(3);
    EXPECT_EQ(resumed, 2);
    // No handle at all resumes on the next frame.
    w->StartRoutine(WaitOn(nullptr, resumed));
    EXPECT_EQ(resumed, 2);
    t.Step();
    // The waiter held since Reset is still waiting; had it resumed too, the count would be 4.
    EXPECT_EQ(resumed, 3);
}

}  // namespace
