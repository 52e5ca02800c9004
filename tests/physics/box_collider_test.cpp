// Point tests, bounds and pointer presses on 2D colliders through the camera.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "tests/support/test_engine.h"

namespace {

// Counts the presses delivered to its own object, so two cells can be told apart by their counts.
class PressCounter : public engine::ComponentOf<PressCounter> {
  public:
    int presses = 0;
    void OnPointerPress() override { ++presses; }
};

struct ColliderTest : ::testing::Test {
    lumo::test::TestEngine t;
    engine::Camera* camera = nullptr;
    void SetUp() override {
        engine::Object* cam = t.scene().CreateObject("camera");
        camera = cam->AddComponent<engine::Camera>();
        // The size is half the visible height, so one world unit is 72 pixels; the pixel offsets
        // in the tests below rest on this.
        camera->orthographicSize = 5;  // 10 world units over 720 pixels
    }
    // The size is the collider's own, before the object's scale is applied.
    engine::Object* Cell(const char* name, engine::Vec3 at, engine::Vec2 size = {1, 1}) {
        engine::Object* o = t.scene().CreateObject(name);
        o->SetLocalPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
};

TEST_F(ColliderTest, BoundsFollowPositionAndScaleAndContainTheirFaces) {
    engine::Object* o = Cell("cell", {2, 3, 0}, {2, 1});
    // Size (2, 1) times scale (2, -1) gives a box 4 wide and 1 high round (2, 3): x runs from 0 to
    // 4 and y from 2.5 to 3.5.
    o->SetLocalScale({2, -1, 1});  // a flipped object keeps a positive size
    engine::Bounds b = o->GetComponent<engine::BoxCollider2D>()->WorldBounds();
    EXPECT_FLOAT_EQ(b.extents.x, 2);
    EXPECT_FLOAT_EQ(b.extents.y, 0.5f);
    // This point is the box's corner, so the faces themselves count as inside.
    EXPECT_TRUE(b.Contains({4, 3.5f, 0}));
    EXPECT_FALSE(b.Contains({4.01f, 3, 0}));
    EXPECT_FALSE(b.Contains({2, 3, 1})) << "a 2D box has no depth";
    EXPECT_EQ(engine::OverlapPoint(t.scene(), {0.5f, 3}), o->GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(engine::OverlapPoint(t.scene(), {-0.5f, 3}), nullptr);
}

TEST_F(ColliderTest, CameraConvertsBetweenLayoutAndWorld) {
    // The centre of the 1280 by 720 layout, (640, 360), shows the point the camera stands at.
    camera->GetObject().SetLocalPosition({10, 20, -10});
    engine::Vec3 w = camera->ScreenToWorld({640, 360});
    EXPECT_FLOAT_EQ(w.x, 10);
    EXPECT_FLOAT_EQ(w.y, 20);
    w = camera->ScreenToWorld({640 + 72, 360 + 72});
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.y, 19, 1e-5) << "layout y grows downwards, world y upwards";
    engine::Vec2 s = camera->WorldToScreen({11, 19, 0});
    EXPECT_NEAR(s.x, 712, 1e-3);
    EXPECT_NEAR(s.y, 432, 1e-3);
}

TEST_F(ColliderTest, APressReachesOnlyTheColliderUnderThePointerAndInactiveOnesAreIgnored) {
    engine::Object* a = Cell("a", {0, 0, 0});
    engine::Object* b = Cell("b", {2, 0, 0});
    auto* pa = a->AddComponent<PressCounter>();
    auto* pb = b->AddComponent<PressCounter>();
    ASSERT_TRUE(t.driver->Click("b"));
    EXPECT_EQ(pa->presses, 0);
    EXPECT_EQ(pb->presses, 1);
    // With the camera at the origin, the layout's centre lies over the first cell, which spans
    // -0.5 to 0.5.
    t.driver->Click({640, 360});
    EXPECT_EQ(pa->presses, 1);
    b->SetActive(false);
    // The press goes to the place where the now inactive cell still stands, so its count must stay
    // at 1.
    t.driver->Click(camera->WorldToScreen({2, 0, 0}));
    EXPECT_EQ(pb->presses, 1);
    t.driver->Click({640, 360}, engine::MouseButton::Right);
    EXPECT_EQ(pa->presses, 1) << "only the primary button presses";
}

}  // namespace
