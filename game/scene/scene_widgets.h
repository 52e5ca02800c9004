#pragma once
// Building blocks of the game's screens, placed the way a layout is drawn: a box is x, y, width
// and height in layout units from the top-left corner of the parent's rectangle, y down.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/media/texture_cache.h"
#include "engine/text/text_layout.h"

namespace engine {
class Button;
class Label;
class Object;
class RectTransform;
class Scene;
class Slider;
class UiImage;
}  // namespace engine

namespace lumo {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class ButtonKind { Primary, Normal, Small };

engine::RectTransform* PlaceAt(engine::Object& object, Box box);
// Stretched over the parent with insets (left, top, right, bottom).
engine::RectTransform* Stretch(engine::Object& object, float left = 0, float top = 0,
                               float right = 0, float bottom = 0);

engine::Object* MakeRect(engine::Scene& scene, engine::Object* parent, const std::string& name,
                         Box box);
engine::UiImage* MakeImage(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           Box box, engine::Color color, engine::TexturePtr picture = nullptr);
// Stretched over the whole parent.
engine::UiImage* MakeCover(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           engine::Color color, engine::TexturePtr picture = nullptr);
engine::Label* MakeLabel(engine::Scene& scene, engine::Object* parent, const std::string& name,
                         Box box, const std::string& text, int size, engine::Color color,
                         engine::HorizontalAlign h = engine::HorizontalAlign::Left,
                         engine::VerticalAlign v = engine::VerticalAlign::Top);
// A button with its caption (child "label"), hover and pressed looks and the click sound.
engine::Button* MakeButton(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           Box box, const std::string& caption, ButtonKind kind);
// A horizontal slider from 0 to 1 with track, fill and handle.
engine::Slider* MakeSlider(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           Box box, float value);
// A window's top-level object named after its class, with its canvas; returns it.
engine::Object* MakeWindowObject(engine::Scene& scene, const std::string& name, int sortOrder);
// The "root" child of a window object, over the whole screen.
engine::Object* MakeWindowRoot(engine::Scene& scene, engine::Object* window);
// A centred panel with an accent edge along its top; or, given the name of a frame picture drawn
// at the panel's size, that picture instead (the plain panel when the content folder lacks it or
// its file is damaged).
engine::UiImage* MakePanel(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           engine::Vec2 size, std::string_view framePicture = {});
// A label hidden until its window gives it words.
void MakeHiddenLabel(engine::Scene& scene, engine::Object* parent, const std::string& name, Box box,
                     int size, engine::Color color);

struct NamedButton {
    const char* name;
    const char* caption;
};
// Small buttons of `size`, `columns` to a row from the parent's top left in reading order, with
// `gap` between columns (x) and between rows (y).
void MakeButtonGrid(engine::Scene& scene, engine::Object* parent,
                    std::initializer_list<NamedButton> buttons, int columns, engine::Vec2 size,
                    engine::Vec2 gap);

// The puzzles' step panel at `box`: `caption` small at its top left, the number (`numberName`,
// "0" at first) large under it, and the hints used ("提示 0", m_lblHints) at its top right.
// Returns the panel's object.
engine::Object* MakeStepPanel(engine::Scene& scene, engine::Object* root, const std::string& name,
                              Box box, const std::string& caption, const std::string& numberName);

}  // namespace lumo
