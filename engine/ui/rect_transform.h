#pragma once
// The rectangle of a UI object, relative to its parent's rectangle, as UI layouts are usually
// written: anchors and pivot as fractions of the parent (0,0 bottom-left, 1,1 top-right), the
// anchored position and size delta in layout units with y UP.
//
// The anchored position is the object's local position (x, y), so moving or tweening a UI
// object's local position moves its rectangle; its local scale scales the rectangle and its
// children around the pivot. Rotation does not apply to UI.

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_space.h"

namespace engine {

class RectTransform : public ComponentOf<RectTransform> {
  public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    // The common cases in one line: a size at a point of the parent (anchorMin = anchorMax).
    RectTransform(Vec2 anchor, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 pivot);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Makes the rectangle this long along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent with these insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle's size in its own units.
    Vec2 Size() const;
    // Where it is on the layout (y down): what is drawn and hit-tested.
    Rect LayoutRect() const { return Space().LayoutRect(); }
    UiSpace Space() const;

    // The rectangle of this transform inside a parent space, before its own scale applies.
    Rect RectIn(const Rect& parent) const;

    std::optional<Vec2> ClickPoint() const override;
    // Adds "rect": [x, y, w, h] on the layout.
    void Dump(nlohmann::json& entry) const override;

  private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

// The space of an object under a canvas: canvases cover the whole layout, objects without a
// RectTransform share their parent's space. Objects under no canvas are placed as if the
// layout were their canvas.
UiSpace SpaceOf(const Object& object);
// The space of a child inside its parent's space.
UiSpace ChildSpace(const UiSpace& parent, const Object& child);

}  // namespace engine
