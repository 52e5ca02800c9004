#pragma once
// A screen-space root for UI: it covers the whole 1280 x 720 layout and draws its objects in
// tree order (children after their parents) after the world. Canvases draw in ascending sort
// order; one with a higher order is in front, for drawing and for the pointer alike.

#include "engine/scene/component.h"

namespace engine {

class Canvas : public ComponentOf<Canvas> {
  public:
    Canvas() = default;
    explicit Canvas(int sortOrder) : sortOrder_(sortOrder) {}

    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);

  private:
    int sortOrder_ = 0;
};

// Clips what its children draw (and where they can be hit) to this object's rectangle; what a
// scroll view puts on its viewport.
class RectMask : public ComponentOf<RectMask> {};

}  // namespace engine
