#pragma once
// Stacks the active children of its object from the top, one under the other, with padding and
// spacing, and makes the object just tall enough to hold them (what a scroll view's content
// wants). Each child keeps its own height; its width fills the padded width, or keeps its own
// and is aligned. The canvas re-lays the group whenever it draws or routes the pointer;
// RebuildImmediate does it now, for code that needs the positions in the same frame.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/text/text_layout.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup> {
  public:
    VerticalLayoutGroup() = default;
    explicit VerticalLayoutGroup(float spacing, Padding padding = {})
        : spacing_(spacing), padding_(padding) {}

    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(const Padding& padding);
    HorizontalAlign ChildAlignment() const { return alignment_; }
    void SetChildAlignment(HorizontalAlign alignment);
    bool ControlChildWidth() const { return controlWidth_; }
    void SetControlChildWidth(bool on);
    bool FitHeight() const { return fitHeight_; }
    void SetFitHeight(bool on);

    void RebuildImmediate();
    // The same, given this object's rectangle in its own units (the canvas already knows it).
    void Rebuild(const Rect& ownRect);
    // Height the children need with padding and spacing.
    float ContentHeight() const { return contentHeight_; }

  private:
    float spacing_ = 0;
    Padding padding_;
    HorizontalAlign alignment_ = HorizontalAlign::Left;
    bool controlWidth_ = true;
    bool fitHeight_ = true;
    float contentHeight_ = 0;
};

}  // namespace engine
