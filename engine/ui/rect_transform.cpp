/*
 * Works out UI rectangles from anchors, pivot, size delta and the object's local position. A query
 * climbs through SpaceOf to the nearest canvas or the root, then ChildSpace narrows the space one
 * object at a time on the way back down, so results are recomputed on each call and follow changes
 * to an ancestor. The offset lives in the object and not in this component, so it can be read or
 * written only once Registry() is set.
 */
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include "engine/render/visual_change.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform::RectTransform(Vec2 anchor, Vec2 size, Vec2 pivot)
    : anchorMin_(anchor), anchorMax_(anchor), pivot_(pivot), sizeDelta_(size) {}

RectTransform::RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 pivot)
    : anchorMin_(anchorMin), anchorMax_(anchorMax), pivot_(pivot), sizeDelta_(sizeDelta) {}

void RectTransform::SetAnchorMin(Vec2 a) {
    SetVisual(*this, anchorMin_, a);
}

void RectTransform::SetAnchorMax(Vec2 a) {
    SetVisual(*this, anchorMax_, a);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vec2 p) {
    SetVisual(*this, pivot_, p);
}

void RectTransform::SetSizeDelta(Vec2 s) {
    SetVisual(*this, sizeDelta_, s);
}

Vec2 RectTransform::AnchoredPosition() const {
    return Registry() ? GetObject().LocalPosition().xy() : Vec2{};
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    if (!Registry()) return;
    Vec3 local = GetObject().LocalPosition();
    // The depth is carried over, so placing a rectangle does not disturb the object's local z.
    GetObject().SetLocalPosition({p.x, p.y, local.z});
}

// Solves the size formula of RectIn for the size delta. With anchors 0 to 1 across a parent 200
// wide, asking for 150 stores a delta of -50; with both anchors at one point the delta is the size
// itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = Registry() && GetObject().Parent() ? SpaceOf(*GetObject().Parent()).local
                                                     : CanvasSpace().local;
    Vec2 s = sizeDelta_;
    if (axis == Axis::Horizontal)
        s.x = size - (anchorMax_.x - anchorMin_.x) * parent.w;
    else
        s.y = size - (anchorMax_.y - anchorMin_.y) * parent.h;
    SetSizeDelta(s);
}

// On a parent 200 wide with a centred pivot, insets of 10 left and 30 right give a width delta of
// -40 and an x of -10: the pivot lands at 90, the width is 160, and the left edge is at 10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({-(left + right), -(bottom + top)});
    // The centre of the insets, wherever the pivot is.
    SetAnchoredPosition(
        {left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y});
}

Rect RectTransform::RectIn(const Rect& parent) const {
    Vec2 lo{parent.x + anchorMin_.x * parent.w, parent.y + anchorMin_.y * parent.h};
    Vec2 hi{parent.x + anchorMax_.x * parent.w, parent.y + anchorMax_.y * parent.h};
    Vec2 size{hi.x - lo.x + sizeDelta_.x, hi.y - lo.y + sizeDelta_.y};
    Vec2 at = AnchoredPosition();
    // The pivot fraction is applied twice: first between the anchor points to find where the pivot
    // sits, then to the final size to step back to the corner.
    Vec2 pivotPoint{Lerp(lo.x, hi.x, pivot_.x) + at.x, Lerp(lo.y, hi.y, pivot_.y) + at.y};
    return {pivotPoint.x - pivot_.x * size.x, pivotPoint.y - pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::Size() const {
    Rect r = Space().local;
    return {r.w, r.h};
}

UiSpace RectTransform::Space() const {
    if (!Registry()) return CanvasSpace();
    return SpaceOf(GetObject());
}

std::optional<Vec2> RectTransform::ClickPoint() const {
    return LayoutRect().Center();
}

void RectTransform::Dump(nlohmann::json& entry) const {
    Rect r = LayoutRect();
    entry["rect"] = nlohmann::json::array({r.x, r.y, r.w, r.h});
}

UiSpace ChildSpace(const UiSpace& parent, const Object& child) {
    // Tested before the RectTransform, so a nested canvas starts again from the whole layout
    // whatever its parent's space is.
    if (child.GetComponent<Canvas>()) return CanvasSpace();
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    Rect r = rt->RectIn(parent.local);
    Vec2 pivot{r.x + rt->Pivot().x * r.w, r.y + rt->Pivot().y * r.h};
    Vec3 s = child.LocalScale();
    // The scale goes into the transform and leaves the rectangle alone, so Size() stays in
    // unscaled units while children inherit the scaling.
    return {r, parent.toLayout.ScaledAround(pivot, {s.x, s.y})};
}

UiSpace SpaceOf(const Object& object) {
    if (object.GetComponent<Canvas>() || !object.Parent()) return CanvasSpace();
    return ChildSpace(SpaceOf(*object.Parent()), object);
}

}  // namespace engine
