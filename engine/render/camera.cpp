/*
 * Converts points between layout and world space from the camera's position and one scale,
 * ignoring rotation.
 */
#include "engine/render/camera.h"

#include "engine/render/viewport.h"
#include "engine/scene/object.h"

namespace engine {

float Camera::WorldUnitsPerPixel() const {
    // Size 5 over 720 layout pixels gives 10 / 720, about 0.0139.
    return 2 * orthographicSize / Viewport::kLayoutHeight;
}

Vec3 Camera::ScreenToWorld(Vec2 p) const {
    Vec3 c = GetObject().Position();
    float k = WorldUnitsPerPixel();
    return {c.x + (p.x - Viewport::kLayoutWidth / 2) * k,
            c.y - (p.y - Viewport::kLayoutHeight / 2) * k, 0};
}

Vec2 Camera::WorldToScreen(Vec3 w) const {
    Vec3 c = GetObject().Position();
    // Divides below, so orthographicSize must not be zero.
    float k = WorldUnitsPerPixel();
    return {(w.x - c.x) / k + Viewport::kLayoutWidth / 2,
            -(w.y - c.y) / k + Viewport::kLayoutHeight / 2};
}

}  // namespace engine
