#pragma once
// A picture on a canvas, stretched over its rectangle and tinted by its colour. Without a
// picture it is a plain rectangle of its colour (panels, bars, hit areas). Named UiImage because
// engine::Image is the decoded pixel buffer.

#include "engine/media/texture_cache.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiImage : public ComponentOf<UiImage, Graphic> {
  public:
    UiImage() : UiImage(nullptr) {}
    explicit UiImage(TexturePtr picture, Color color = Color::White(), bool raycastTarget = true);

    const TexturePtr& Picture() const { return picture_; }
    void SetPicture(TexturePtr picture);
    // Sizes the rectangle to the picture's pixels (needs a RectTransform; no picture: no change).
    void SetNativeSize();
    // Fits the picture inside the rectangle at its own aspect ratio instead of stretching it.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);

    void AppendDraw(DrawList& list, const UiSpace& space, FontService& fonts) override;
    // Adds "image" (the picture's resource name, or null) and "color".
    void Dump(nlohmann::json& entry) const override;

  private:
    TexturePtr picture_;
    bool preserveAspect_ = false;
};

}  // namespace engine
