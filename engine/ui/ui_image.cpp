/*
 * Draws one rectangle tinted by the graphic's colour, with the picture on it if there is one.
 * Aspect fitting is worked out while drawing and leaves the RectTransform as it is, whereas
 * SetNativeSize does change it.
 */
#include "engine/ui/ui_image.h"

#include <nlohmann/json.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/visual_change.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UiImage::UiImage(TexturePtr picture, Color color, bool raycastTarget)
    : picture_(std::move(picture)) {
    SetColor(color);
    SetRaycastTarget(raycastTarget);
}

void UiImage::SetPicture(TexturePtr picture) {
    // Compares the texture pointers, not the pixels, so setting the same picture again marks no
    // visual change.
    if (picture == picture_) return;
    picture_ = std::move(picture);
    MarkVisualChange(*this);
}

void UiImage::SetNativeSize() {
    if (!picture_ || !Registry()) return;
    if (auto* rt = GetObject().GetComponent<RectTransform>()) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                      static_cast<float>(picture_->Width()));
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                      static_cast<float>(picture_->Height()));
    }
}

void UiImage::SetPreserveAspect(bool on) {
    SetVisual(*this, preserveAspect_, on);
}

void UiImage::AppendDraw(DrawList& list, const UiSpace& space, FontService&) {
    Rect r = space.LayoutRect();
    // Skips empty rectangles, which also keeps the ratio below from dividing by zero.
    if (r.w <= 0 || r.h <= 0) return;
    if (preserveAspect_ && picture_ && picture_->Width() > 0 && picture_->Height() > 0) {
        float aspect =
            static_cast<float>(picture_->Width()) / static_cast<float>(picture_->Height());
        // A square picture in a 200 by 100 rectangle has the smaller ratio, so it keeps the
        // height, becomes 100 wide and is moved in by 50. In a 100 by 200 rectangle it keeps the
        // width and is centred vertically instead.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r = {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
        } else {
            float h = r.w / aspect;
            r = {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
        }
    }
    DrawTexture texture = picture_ ? DrawTexture::Of(picture_.get()) : DrawTexture::Plain();
    list.AddRect(texture, r, {0, 0, 1, 1}, DrawColor());
}

void UiImage::Dump(nlohmann::json& entry) const {
    Graphic::Dump(entry);
    entry["image"] = picture_ ? nlohmann::json(picture_->name) : nlohmann::json(nullptr);
}

}  // namespace engine
