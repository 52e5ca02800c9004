#pragma once
// A picture in the 2D world, centred on its object, drawn through the main camera. Its world
// size is the picture's pixels divided by pixels-per-unit, times the object's scale (a negative
// scale mirrors it); it turns with the object's rotation. Sprites draw before every canvas, in
// ascending sorting order, ties in scene order.

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/anim_color_target.h"
#include "engine/core/math.h"
#include "engine/media/texture_cache.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;
class DrawList;

class SpriteRenderer : public ComponentOf<SpriteRenderer>, public AnimColorTarget {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    SpriteRenderer() = default;
    explicit SpriteRenderer(TexturePtr picture, Color color = Color::White(), int sortingOrder = 0)
        : picture_(std::move(picture)), color_(color), sortingOrder_(sortingOrder) {}

    const TexturePtr& Picture() const { return picture_; }
    void SetPicture(TexturePtr picture);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu);

    Color AnimColor() const override { return color_; }
    void SetAnimColor(Color color) override { SetColor(color); }

    // The picture's size in world units before the object's scale (0, 0 without a picture).
    Vec2 LocalSize() const;
    // Corners in the world: top-left, top-right, bottom-right, bottom-left of the picture.
    void WorldCorners(Vec3 (&out)[4]) const;

    void AppendDraw(DrawList& list, const Camera& camera) const;
    // Adds "image" (resource name or null), "color" and "sortingOrder".
    void Dump(nlohmann::json& entry) const override;

  private:
    TexturePtr picture_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

}  // namespace engine
