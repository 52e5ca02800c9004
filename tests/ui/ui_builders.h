#pragma once
// Small helpers that build UI the way scene code does, for the UI tests and the showcase.
// Rectangles are given like the layout: relative to the parent's top-left corner, y down.

#include <string>

#include "engine/core/math.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace lumo::test {

engine::Object* MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
// Anchors the object's rectangle to its parent's top-left corner at `r`.
engine::RectTransform* Place(engine::Object& object, engine::Rect r);
engine::Object* MakeRect(engine::Scene& scene, engine::Object* parent, const std::string& name,
                         engine::Rect r);
engine::UiImage* MakeImage(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           engine::Rect r, engine::Color color);
engine::Label* MakeLabel(engine::Scene& scene, engine::Object* parent, const std::string& name,
                         engine::Rect r, const std::string& text, int size = 24,
                         engine::Color color = engine::Color::White());
// An image with a button on it; with text, a centred label child named "text".
engine::Button* MakeButton(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           engine::Rect r, engine::Color color, const std::string& text = "");

}  // namespace lumo::test
