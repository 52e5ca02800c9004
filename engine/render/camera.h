#pragma once
// The orthographic camera that maps the 2D world onto the layout. World y points up; layout
// (screen) coordinates are 1280 x 720 with y down.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
  public:
    // Half the visible world height, in world units.
    float orthographicSize = 5;
    Color background = Color::Black();

    float WorldUnitsPerPixel() const;
    Vec3 ScreenToWorld(Vec2 layoutPoint) const;
    Vec2 WorldToScreen(Vec3 world) const;
};

}  // namespace engine
