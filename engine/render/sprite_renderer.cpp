/*
 * Turns a picture on a scene object into one textured quad: pixels become world units, the
 * object's transform places the corners, and the camera maps them to screen points for the draw
 * list. The setters report through the shared change helpers, so an idle scene redraws only when a
 * value really differs.
 */
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/visual_change.h"

namespace engine {

void SpriteRenderer::SetPicture(TexturePtr picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    MarkVisualChange(*this);
}

void SpriteRenderer::SetColor(Color color) {
    SetVisual(*this, color_, color);
}

void SpriteRenderer::SetAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

void SpriteRenderer::SetSortingOrder(int order) {
    SetVisual(*this, sortingOrder_, order);
}

void SpriteRenderer::SetPixelsPerUnit(float ppu) {
    // Zero, negative and NaN values are ignored, which keeps the division in LocalSize valid. At
    // 100 per unit, a 200 x 100 picture measures 2 x 1 units.
    if (ppu > 0) SetVisual(*this, pixelsPerUnit_, ppu);
}

Vec2 SpriteRenderer::LocalSize() const {
    if (!picture_) return {};
    return {static_cast<float>(picture_->Width()) / pixelsPerUnit_,
            static_cast<float>(picture_->Height()) / pixelsPerUnit_};
}

void SpriteRenderer::WorldCorners(Vec3 (&out)[4]) const {
    Vec2 half = LocalSize() * 0.5f;
    const Object& o = GetObject();
    // World y points up, so the top corners take +half.y. AppendDraw relies on this order when it
    // pairs the corners with the full texture rectangle.
    out[0] = o.LocalToWorld({-half.x, half.y, 0});
    out[1] = o.LocalToWorld({half.x, half.y, 0});
    out[2] = o.LocalToWorld({half.x, -half.y, 0});
    out[3] = o.LocalToWorld({-half.x, -half.y, 0});
}

void SpriteRenderer::AppendDraw(DrawList& list, const Camera& camera) const {
    if (!picture_ || picture_->Width() <= 0 || picture_->Height() <= 0) return;
    Vec3 world[4];
    WorldCorners(world);
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[static_cast<std::size_t>(i)] = camera.WorldToScreen(world[i]);
    list.AddQuad(DrawTexture::Of(picture_.get()), corners, {0, 0, 1, 1}, color_);
}

void SpriteRenderer::Dump(nlohmann::json& entry) const {
    entry["image"] = picture_ ? nlohmann::json(picture_->name) : nlohmann::json(nullptr);
    entry["color"] = nlohmann::json::array({color_.r, color_.g, color_.b, color_.a});
    entry["sortingOrder"] = sortingOrder_;
}

}  // namespace engine
