/*
 * Scrolls by moving the content's anchored y, which is the only place the scroll position is kept.
 * Wheel, drag and normalized changes all pass through SetScrollPosition, which limits them to the
 * range from 0 to MaxScroll. That range is measured from the current rectangles on each call, so
 * it follows a content or viewport that changes size.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ScrollView::ScrollView(const ScrollView& other)
    : ComponentOf<ScrollView>(other),
      PointerHandler(other),
      content_(other.content_),
      viewport_(other.viewport_),
      sensitivity_(other.sensitivity_) {}

RectTransform* ScrollView::Content() const {
    return content_.Get();
}

void ScrollView::SetContent(RectTransform* content) {
    content_ = content;
    // Setting the position to itself looks idle but pulls the new content into range, keeping its
    // offset where that is allowed.
    SetScrollPosition(ScrollPosition());
}

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return Registry() ? GetObject().GetComponent<RectTransform>() : nullptr;
}

void ScrollView::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    // Awake does the same for the viewport known at that time; one given later gets its mask here.
    if (viewport && !viewport->GetObject().GetComponent<RectMask>())
        viewport->GetObject().AddComponent<RectMask>();
}

float ScrollView::MaxScroll() const {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return 0;
    // Content shorter than the viewport gives 0, which pins it to the top.
    return std::max(0.0f, content->Size().y - viewport->Size().y);
}

float ScrollView::ScrollPosition() const {
    RectTransform* content = Content();
    return content ? content->AnchoredPosition().y : 0;
}

void ScrollView::SetScrollPosition(float y) {
    RectTransform* content = Content();
    if (!content) return;
    Vec2 at = content->AnchoredPosition();
    content->SetAnchoredPosition({at.x, std::clamp(y, 0.0f, MaxScroll())});
}

float ScrollView::VerticalNormalizedPosition() const {
    float max = MaxScroll();
    // Content that fits counts as being at the top, which also avoids dividing by zero. With a
    // maximum of 300, a position of 75 gives 0.75.
    return max <= 0 ? 1 : 1 - ScrollPosition() / max;
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    SetScrollPosition((1 - std::clamp(t, 0.0f, 1.0f)) * MaxScroll());
}

float ScrollView::ViewScale() const {
    RectTransform* viewport = Viewport();
    return viewport ? SpaceOf(viewport->GetObject()).toLayout.Scale().y : 1;
}

// In a viewport scaled by 2, dragging 20 layout units up moves the content 10 of its own units, so
// it keeps pace with the pointer. The small floor prevents a division by zero when the scale is 0.
void ScrollView::OnDrag(const PointerEvent& e) {
    // Layout y points down and the content follows the finger: dragging up scrolls further.
    SetScrollPosition(ScrollPosition() - e.delta.y / std::max(1e-6f, ViewScale()));
}

void ScrollView::OnScroll(const PointerEvent& e) {
    // A wheel turned away from the player shows what is above.
    SetScrollPosition(ScrollPosition() - e.wheel * sensitivity_);
}

void ScrollView::Awake() {
    RectTransform* viewport = Viewport();
    if (viewport && !viewport->GetObject().GetComponent<RectMask>())
        viewport->GetObject().AddComponent<RectMask>();
}

void ScrollView::RemapRefs(const RefRemap& remap) {
    remap(content_);
    remap(viewport_);
}

void ScrollView::Dump(nlohmann::json& entry) const {
    entry["scroll"] = ScrollPosition();
}

}  // namespace engine
