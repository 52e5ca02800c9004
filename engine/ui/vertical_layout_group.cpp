/*
 * Stacks children downwards by rewriting their anchors, size and position, then fits the object's
 * own height to the total. Rebuild does the work from a rectangle the caller supplies, and
 * RebuildImmediate looks that rectangle up first.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/render/visual_change.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void VerticalLayoutGroup::SetSpacing(float spacing) {
    SetVisual(*this, spacing_, spacing);
}

void VerticalLayoutGroup::SetPadding(const Padding& padding) {
    SetVisual(*this, padding_, padding);
}

void VerticalLayoutGroup::SetChildAlignment(HorizontalAlign alignment) {
    SetVisual(*this, alignment_, alignment);
}

void VerticalLayoutGroup::SetControlChildWidth(bool on) {
    SetVisual(*this, controlWidth_, on);
}

void VerticalLayoutGroup::SetFitHeight(bool on) {
    SetVisual(*this, fitHeight_, on);
}

void VerticalLayoutGroup::RebuildImmediate() {
    if (!Registry()) return;
    Rebuild(SpaceOf(GetObject()).local);
}

void VerticalLayoutGroup::Rebuild(const Rect& own) {
    if (!Registry()) return;
    const float room = own.w - padding_.left - padding_.right;
    float y = padding_.top;
    int placed = 0;
    for (auto& child : GetObject().Children()) {
        if (!child->ActiveSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // Spacing goes only between placed children; inactive ones and those without a
        // RectTransform take no room.
        if (placed++ > 0) y += spacing_;
        // Children hang from the top-left corner, so their positions do not depend on this
        // object's height, which changes below.
        float width = controlWidth_
                          ? room
                          : (rt->AnchorMax().x - rt->AnchorMin().x) * own.w + rt->SizeDelta().x;
        // Must be read before the anchors change. A child spanning the full height of 300 with
        // delta -20 gets 280; its anchors then span nothing and its delta is 280, so the next
        // rebuild finds 280 again.
        float height = (rt->AnchorMax().y - rt->AnchorMin().y) * own.h + rt->SizeDelta().y;
        float x = padding_.left;
        if (alignment_ == HorizontalAlign::Center) x += (room - width) * 0.5f;
        if (alignment_ == HorizontalAlign::Right) x += room - width;
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta({width, height});
        Vec2 pivot = rt->Pivot();
        // With y = 10, height 40 and pivot.y 0.5 this gives -10 - 20 = -30, the pivot's distance
        // below the top edge.
        rt->SetAnchoredPosition({x + pivot.x * width, -y - (1 - pivot.y) * height});
        y += height;
    }
    contentHeight_ = y + padding_.bottom;
    if (!fitHeight_) return;
    if (auto* own_rt = GetObject().GetComponent<RectTransform>()) {
        // Own height = anchor span * parent height + size delta; only the delta changes.
        Vec2 s = own_rt->SizeDelta();
        // With own.h = 200 and s.y = 50 the anchors supply 150, so content of 320 needs a delta of
        // 170.
        own_rt->SetSizeDelta({s.x, contentHeight_ - (own.h - s.y)});
    }
}

}  // namespace engine
