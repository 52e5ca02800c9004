#pragma once
// Axis-aligned 2D box colliders: point tests for the world under the pointer, and presses.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

// A box in 3D, as the world bounds of a 2D collider (z has no depth).
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half sizes
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    // Points on the faces count as inside.
    bool Contains(Vec3 p) const;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D> {
  public:
    Vec2 size{1, 1};
    Vec2 offset;

    Bounds WorldBounds() const;
    bool OverlapPoint(Vec2 world) const;
    std::optional<Vec2> ClickPoint() const override;
};

// The colliders under a world point, active ones only, in scene order.
std::vector<BoxCollider2D*> OverlapPointAll(Scene& scene, Vec2 world);
// The first collider under a world point, or nullptr.
BoxCollider2D* OverlapPoint(Scene& scene, Vec2 world);

}  // namespace engine
