/*
 * Builds canvases, rectangles and widgets as objects of the given scene. MakeImage and MakeLabel
 * start from MakeRect, and MakeButton starts from MakeImage, so their geometry comes from Place. A
 * button's optional label is a child object.
 */
#include "tests/ui/ui_builders.h"

namespace lumo::test {

using namespace engine;

Object* MakeCanvas(Scene& scene, const std::string& name, int sortOrder) {
    Object* o = scene.CreateObject(name);
    o->AddComponent<Canvas>(sortOrder);
    return o;
}

RectTransform* Place(Object& object, Rect r) {
    auto* rt = object.GetComponent<RectTransform>();
    // Reuses a transform that is already there, so Place can also move an object placed before.
    if (!rt) rt = object.AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({r.w, r.h});
    // Anchored positions have y up while `r` has y down, so y changes sign: a top of 30 becomes
    // -30.
    rt->SetAnchoredPosition({r.x, -r.y});
    return rt;
}

Object* MakeRect(Scene& scene, Object* parent, const std::string& name, Rect r) {
    Object* o = scene.CreateObject(name, parent);
    Place(*o, r);
    return o;
}

UiImage* MakeImage(Scene& scene, Object* parent, const std::string& name, Rect r, Color color) {
    return MakeRect(scene, parent, name, r)->AddComponent<UiImage>(nullptr, color);
}

Label* MakeLabel(Scene& scene, Object* parent, const std::string& name, Rect r,
                 const std::string& text, int size, Color color) {
    return MakeRect(scene, parent, name, r)->AddComponent<Label>(text, size, color);
}

Button* MakeButton(Scene& scene, Object* parent, const std::string& name, Rect r, Color color,
                   const std::string& text) {
    UiImage* image = MakeImage(scene, parent, name, r, color);
    Object& o = image->GetObject();
    if (!text.empty()) {
        Object* t = scene.CreateObject("text", &o);
        // Stretched without margins, so the text is centred over the whole button.
        t->AddComponent<RectTransform>()->Stretch();
        t->AddComponent<Label>(text, 26)->SetAlignment(HorizontalAlign::Center,
                                                       VerticalAlign::Middle);
    }
    return o.AddComponent<Button>();
}

}  // namespace lumo::test
