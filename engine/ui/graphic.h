#pragma once
// Something a canvas draws: an image or a label. It has a colour (what the scene sets and
// dumps), a tint that buttons and toggles use to show their state without touching that colour,
// and a flag saying whether the pointer stops at it.

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/anim_color_target.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_space.h"

namespace engine {

class DrawList;
class FontService;

class Graphic : public Component, public AnimColorTarget {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha);

    // Whether clicks stop here (and so never reach what is behind, or the world).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);

    // Multiplies the colour when drawing; set by the widget that owns this graphic's looks.
    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    Color DrawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    // Colour keys of animations go through SetColor, so they are noticed like any change.
    Color AnimColor() const override { return color_; }
    void SetAnimColor(Color color) override { SetColor(color); }

    // Adds this graphic's quads, placed in `space`, to the frame.
    virtual void AppendDraw(DrawList& list, const UiSpace& space, FontService& fonts) = 0;

    // Adds "color": [r, g, b, a].
    void Dump(nlohmann::json& entry) const override;

  protected:
    Graphic() = default;

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

nlohmann::json ColorJson(Color c);

}  // namespace engine
