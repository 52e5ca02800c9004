#pragma once
// A vertical scroll view: its content rectangle moves up and down inside the viewport under the
// wheel, a mouse drag or a touch drag, and never further than its ends. The viewport clips what
// the content draws (a RectMask is added to it when it has none) and needs a graphic that takes
// clicks (even a transparent one) for the wheel and drags to find it. A drag that starts on a
// button inside begins after a few pixels of movement and cancels that button's press.
//
// The content is expected to hang from the viewport's top edge (anchors and pivot at the top,
// as a vertical layout group makes it); its anchored y is the scroll position, 0 at the top.

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class RectTransform;

class ScrollView : public ComponentOf<ScrollView>, public PointerHandler {
  public:
    ScrollView() = default;
    ScrollView(const ScrollView& other);

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    // The clipping window; this object's own rectangle when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    // Layout units moved per wheel step.
    float ScrollSensitivity() const { return sensitivity_; }
    void SetScrollSensitivity(float units) { sensitivity_ = units; }

    // How far the content is scrolled from its top, in layout units.
    float ScrollPosition() const;
    void SetScrollPosition(float y);
    float MaxScroll() const;
    // 1 at the top, 0 at the bottom.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

    void Awake() override;
    void RemapRefs(const RefRemap& remap) override;
    // Adds "scroll": the scroll position.
    void Dump(nlohmann::json& entry) const override;

  private:
    // Layout units per unit of the content's position (the viewport may be scaled).
    float ViewScale() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    float sensitivity_ = 40;
};

}  // namespace engine
