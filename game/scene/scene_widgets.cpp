/*
 * Builds UI objects for screens by creating a scene object, giving it a rectangle and then adding
 * the component that draws it or takes input. PlaceAt and Stretch are the two ways a rectangle is
 * set here for general use: a fixed box, or insets that follow the parent's size. Larger pieces
 * are put together from smaller ones, so a button is an image with a label below it, and a step
 * panel an image with three labels. No state is kept between calls; a parent has to exist before
 * its children, and children are added in the order they should stack.
 */
#include "game/scene/scene_widgets.h"

#include <utility>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/menu/button_click_sfx.h"
#include "game/scene/palette.h"
#include "game/scene/scene_sprites.h"

namespace lumo {

namespace {

constexpr float kEdge = 4;  // accent edge of panels

// What differs between kinds of button; the tints for hover and press are the same for them and
// come from ButtonColors.
struct ButtonLook {
    engine::Color fill;
    engine::Color text;
    int fontSize;
};

// Normal leaves the switch and takes the last return, which also serves a value outside the enum.
ButtonLook LookOf(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Primary:
            return {palette::kAccent, palette::kTextDark, 28};
        case ButtonKind::Small:
            return {palette::kButton, palette::kText, 22};
        case ButtonKind::Normal:
            break;
    }
    return {palette::kButton, palette::kText, 26};
}

// The fill colour is drawn a little below full brightness so that hovering can light it up.
engine::ColorBlock ButtonColors() {
    // These tint the target graphic, a button's fill or a slider's knob: pressing goes darker than
    // rest (0.66 against 0.88), and disabled is both dim and partly see-through (alpha 0.55).
    engine::ColorBlock c;
    c.normal = {0.88f, 0.88f, 0.88f, 1};
    c.highlighted = {1, 1, 1, 1};
    c.pressed = {0.66f, 0.66f, 0.66f, 1};
    c.disabled = {0.5f, 0.5f, 0.52f, 0.55f};
    return c;
}

}  // namespace

// Anchors and pivot all sit at the top-left corner, so the position is the distance between the
// parent's corner and the object's own. The rectangle's y runs upwards while a box's runs down,
// hence the minus: a box at x 60, y 28 gets the position (60, -28).
engine::RectTransform* PlaceAt(engine::Object& object, Box box) {
    // An existing rectangle is reused, so an object can be placed again without gaining a second
    // one.
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta({box.w, box.h});
    rect->SetAnchoredPosition({box.x, -box.y});
    return rect;
}

engine::RectTransform* Stretch(engine::Object& object, float left, float top, float right,
                               float bottom) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = object.AddComponent<engine::RectTransform>();
    // The argument order changes here: this function takes left, top, right, bottom, but the
    // rectangle's own Stretch takes left, bottom, right, top.
    rect->Stretch(left, bottom, right, top);
    return rect;
}

engine::Object* MakeRect(engine::Scene& scene, engine::Object* parent, const std::string& name,
                         Box box) {
    engine::Object* object = scene.CreateObject(name, parent);
    PlaceAt(*object, box);
    return object;
}

engine::UiImage* MakeImage(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           Box box, engine::Color color, engine::TexturePtr picture) {
    engine::Object* object = MakeRect(scene, parent, name, box);
    return object->AddComponent<engine::UiImage>(std::move(picture), color);
}

engine::UiImage* MakeCover(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           engine::Color color, engine::TexturePtr picture) {
    engine::Object* object = scene.CreateObject(name, parent);
    Stretch(*object);
    return object->AddComponent<engine::UiImage>(std::move(picture), color);
}

engine::Label* MakeLabel(engine::Scene& scene, engine::Object* parent, const std::string& name,
                         Box box, const std::string& text, int size, engine::Color color,
                         engine::HorizontalAlign h, engine::VerticalAlign v) {
    engine::Object* object = MakeRect(scene, parent, name, box);
    auto* label = object->AddComponent<engine::Label>(text, size, color);
    label->SetAlignment(h, v);
    return label;
}

engine::Button* MakeButton(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           Box box, const std::string& caption, ButtonKind kind) {
    const ButtonLook look = LookOf(kind);
    engine::UiImage* fill = MakeImage(scene, parent, name, box, look.fill);
    // The button, its click sound and the fill share one object, so the clickable area is the box
    // that is drawn.
    engine::Object& object = fill->GetObject();
    auto* button = object.AddComponent<engine::Button>();
    button->SetTargetGraphic(fill);
    button->SetColors(ButtonColors());
    object.AddComponent<ButtonClickSfx>();
    engine::Object* text = scene.CreateObject("label", &object);
    // Insets of 8 at left and right keep the caption off the button's edges; its height is the
    // button's.
    Stretch(*text, 8, 0, 8, 0);
    auto* label = text->AddComponent<engine::Label>(caption, look.fontSize, look.text);
    label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    return button;
}

engine::Slider* MakeSlider(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           Box box, float value) {
    engine::UiImage* track = MakeImage(scene, parent, name, box, palette::kTrack);
    engine::Object& object = track->GetObject();
    engine::Object* area = scene.CreateObject("fillArea", &object);
    // Fill and handle both lie in this inset area, so they share one scale and the track shows as
    // a rim 4 units wide.
    Stretch(*area, 4, 4, 4, 4);
    engine::Object* fill = scene.CreateObject("fill", area);
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    // Both x anchors are 0 and the size adds nothing, so the fill starts with no width at the left
    // edge, over the area's full height.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetPivot({0, 0.5f});
    fillRect->SetSizeDelta({0, 0});
    fill->AddComponent<engine::UiImage>(nullptr, palette::kAccent);
    engine::Object* handle = scene.CreateObject("handle", area);
    // The knob is 22 wide and 16 taller than the track: on a track 20 high it is 36, standing out
    // 8 above and 8 below.
    handle->AddComponent<engine::RectTransform>(engine::Vec2{0, 0.5f},
                                                engine::Vec2{22, box.h + 16});
    auto* knob = handle->AddComponent<engine::UiImage>(nullptr, palette::kText);
    auto* slider = object.AddComponent<engine::Slider>(0.0f, 1.0f, value);
    slider->SetFillRect(fillRect);
    slider->SetHandleRect(handle->GetComponent<engine::RectTransform>());
    slider->SetTargetGraphic(knob);
    slider->SetColors(ButtonColors());
    return slider;
}

engine::Object* MakeWindowObject(engine::Scene& scene, const std::string& name, int sortOrder) {
    engine::Object* window = scene.CreateObject(name);
    window->AddComponent<engine::Canvas>(sortOrder);
    return window;
}

engine::Object* MakeWindowRoot(engine::Scene& scene, engine::Object* window) {
    engine::Object* root = scene.CreateObject("root", window);
    Stretch(*root);
    return root;
}

engine::UiImage* MakePanel(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           engine::Vec2 size, std::string_view framePicture) {
    engine::Object* object = scene.CreateObject(name, parent);
    object->AddComponent<engine::RectTransform>(engine::Vec2{0.5f, 0.5f}, size);
    // A frame that is missing or damaged gives way to the plain panel: a window drawn over the
    // game needs its ground, or its words stand on the scene behind it.
    if (engine::TexturePtr frame =
            framePicture.empty() ? nullptr : LoadChecked(scene.GetEngine(), framePicture))
        return object->AddComponent<engine::UiImage>(std::move(frame));
    auto* panel = object->AddComponent<engine::UiImage>(nullptr, palette::kPanel);
    engine::Object* edge = scene.CreateObject("edge", object);
    auto* edgeRect = edge->AddComponent<engine::RectTransform>();
    // Anchored to both top corners, the strip takes the panel's width, and its top pivot makes it
    // grow kEdge units downwards, inside the panel.
    edgeRect->SetAnchors({0, 1}, {1, 1});
    edgeRect->SetPivot({0.5f, 1});
    edgeRect->SetSizeDelta({0, kEdge});
    edge->AddComponent<engine::UiImage>(nullptr, palette::kPanelEdge);
    return panel;
}

void MakeHiddenLabel(engine::Scene& scene, engine::Object* parent, const std::string& name, Box box,
                     int size, engine::Color color) {
    // The object itself is switched off, so it has to be activated as well as given its text.
    MakeLabel(scene, parent, name, box, "", size, color)->GetObject().SetActive(false);
}

// `columns` must be above zero, since it divides the running index.
void MakeButtonGrid(engine::Scene& scene, engine::Object* parent,
                    std::initializer_list<NamedButton> buttons, int columns, engine::Vec2 size,
                    engine::Vec2 gap) {
    int k = 0;
    for (const NamedButton& b : buttons) {
        const float column = static_cast<float>(k % columns);
        // The division is done in whole numbers before the cast, or rows would be fractional. With
        // 3 columns, the fifth button (k = 4) is in column 1, row 1; at size 100 by 40 and gap 10
        // by 8 it lies at (110, 48).
        const float row = static_cast<float>(k / columns);
        MakeButton(scene, parent, b.name,
                   {column * (size.x + gap.x), row * (size.y + gap.y), size.x, size.y}, b.caption,
                   ButtonKind::Small);
        ++k;
    }
}

engine::Object* MakeStepPanel(engine::Scene& scene, engine::Object* root, const std::string& name,
                              Box box, const std::string& caption, const std::string& numberName) {
    engine::Object* panel = &MakeImage(scene, root, name, box, palette::kPanel)->GetObject();
    const float inset = 16;
    // The inset is taken off both sides, so a box 300 wide leaves 268 for the labels. Their
    // heights are fixed and the lowest ends at 104, whatever box.h is.
    const float width = box.w - 2 * inset;
    MakeLabel(scene, panel, "caption", {inset, 10, width, 30}, caption, 22, palette::kTextSoft);
    MakeLabel(scene, panel, numberName, {inset, 38, width, 66}, "0", 52, palette::kText,
              engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    // Shares the caption's rectangle and is told apart only by its right alignment, so caption and
    // hint count together must fit in one width. Unlike the number's, this name is fixed.
    MakeLabel(scene, panel, "m_lblHints", {inset, 10, width, 30}, "提示 0", 22, palette::kTextSoft,
              engine::HorizontalAlign::Right);
    return panel;
}

}  // namespace lumo
