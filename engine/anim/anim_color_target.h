#pragma once
// What a colour track needs from a part: any component that tints what it draws (sprites,
// images, labels) implements this next to its usual base, and colour keys reach it with no
// knowledge of its type:
//
//     class SpriteRenderer : public ComponentOf<SpriteRenderer>, public AnimColorTarget {
//         Color AnimColor() const override { return color_; }
//         void SetAnimColor(Color c) override { SetColor(c); }
//     };

#include "engine/core/math.h"

namespace engine {

class AnimColorTarget {
  public:
    virtual Color AnimColor() const = 0;
    // Should go through the component's own setter, so a change is noticed like any other.
    virtual void SetAnimColor(Color color) = 0;

  protected:
    ~AnimColorTarget() = default;
};

}  // namespace engine
