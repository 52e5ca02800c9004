#include "engine/ui/graphic.h"

#include <nlohmann/json.hpp>

#include "engine/render/visual_change.h"

namespace engine {

void Graphic::SetColor(Color color) {
    SetVisual(*this, color_, color);
}

void Graphic::SetAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    SetColor(c);
}

void Graphic::SetRaycastTarget(bool on) {
    // Not visible, but what the pointer hits changed, and cached hits go by the change stamp.
    SetVisual(*this, raycastTarget_, on);
}

void Graphic::SetTint(Color tint) {
    SetVisual(*this, tint_, tint);
}

void Graphic::Dump(nlohmann::json& entry) const {
    entry["color"] = ColorJson(color_);
}

nlohmann::json ColorJson(Color c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

}  // namespace engine
