/*
 * Tests world points against boxes worked out afresh from the object's position and scale on each
 * call, so no stored bounds need updating when it moves. The scene-wide functions skip disabled
 * colliders.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace engine {

bool Bounds::Contains(Vec3 p) const {
    Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Bounds BoxCollider2D::WorldBounds() const {
    const Object& o = GetObject();
    Vec3 s = o.LossyScale();
    Vec3 center = o.LocalToWorld({offset.x, offset.y, 0});
    // The absolute value keeps a mirrored object's box usable: size 2 at scale -3 gives half size
    // 3, where -3 would put Min above Max and leave no point inside.
    return {{center.x, center.y, o.Position().z},
            {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2, 0}};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Bounds b = WorldBounds();
    // The box has no depth, so the point borrows its z to pass that test.
    return b.Contains({world.x, world.y, b.center.z});
}

std::optional<Vec2> BoxCollider2D::ClickPoint() const {
    Camera* camera = GetEngine().MainCamera();
    if (!camera) return std::nullopt;
    return camera->WorldToScreen(WorldBounds().center);
}

std::vector<BoxCollider2D*> OverlapPointAll(Scene& scene, Vec2 world) {
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* c : scene.FindObjectsOfType<BoxCollider2D>())
        if (c->Enabled() && c->OverlapPoint(world)) hits.push_back(c);
    return hits;
}

BoxCollider2D* OverlapPoint(Scene& scene, Vec2 world) {
    for (BoxCollider2D* c : scene.FindObjectsOfType<BoxCollider2D>())
        if (c->Enabled() && c->OverlapPoint(world)) return c;
    return nullptr;
}

}  // namespace engine
