/*
 * Flattens the enabled canvases into a list of graphics ordered back to front, and turns one frame
 * of pointer input into calls on the widgets. Collect builds the list through Visit, Raycast reads
 * it from the end to find the topmost hit, and FindHandler climbs from that graphic to a component
 * taking the event. ProcessPointer runs Down, Move and Up in that order, and these share the
 * pressed component, the drag target and the last position. Event measures its delta from that
 * last position, so when it is updated decides what a handler sees.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/render/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

namespace {

constexpr Rect kLayoutRect{0, 0, Viewport::kLayoutWidth, Viewport::kLayoutHeight};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A disabled canvas doesn't count, so below another canvas its objects are drawn as ordinary
// children of that one.
bool IsCanvasRoot(const Object& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->Enabled();
}

void Visit(Object& o, const UiSpace& parent, const Rect& clip, bool root,
           std::vector<UiNode>& out) {
    if (!o.ActiveInHierarchy()) return;
    // A canvas inside another one is drawn in its own sort order, not as part of its parent.
    if (!root && IsCanvasRoot(o)) return;
    UiSpace space = root ? CanvasSpace() : ChildSpace(parent, o);
    // The rebuild has to come before the children are visited, because it places them and their
    // spaces are computed from those places.
    if (auto* group = o.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) {
        group->Rebuild(space.local);
        // Fitting the group's height moved its own rectangle.
        if (!root) space = ChildSpace(parent, o);
    }
    // A disabled graphic drops out alone and its children are still visited, whereas an inactive
    // object takes its whole subtree with it.
    for (auto& c : o.Components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->Enabled())
            out.push_back({g, space, clip});
    // The object's own graphics were stored with the inherited clip, so a mask cuts only what lies
    // below it in the tree.
    Rect childClip = clip;
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled()) {
        childClip = Intersect(clip, space.LayoutRect());
        // Returning here also keeps empty clips out of the list, where UiNode defines a width of
        // zero as not clipped.
        if (childClip.w <= 0 || childClip.h <= 0) return;  // nothing inside can show or be hit
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        Visit(*o.Child(i), space, childClip, false, out);
}

}  // namespace

void UiSystem::Collect(std::vector<UiNode>& out) {
    out.clear();
    std::vector<Canvas*> canvases = scene_.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->Enabled(); });
    // Stable, so canvases of equal order keep their found order: orders 0, 5, 0 are visited first,
    // third, second.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    for (Canvas* c : canvases) Visit(c->GetObject(), CanvasSpace(), kLayoutRect, true, out);
}

Graphic* UiSystem::Raycast(Vec2 p) {
    // The cached answer holds only if whatever can alter a hit also changes the scene's stamp.
    if (hitStamp_ == scene_.ChangeStamp() && hitPoint_ == p) return hit_.Get();
    Collect(nodes_);
    Graphic* hit = nullptr;
    for (auto it = nodes_.rbegin(); it != nodes_.rend() && !hit; ++it)
        if (it->graphic->RaycastTarget() && it->clip.Contains(p) &&
            it->space.LayoutRect().Contains(p))
            hit = it->graphic;
    // Collecting may itself settle layout groups, so the stamp is read afterwards.
    hitStamp_ = scene_.ChangeStamp();
    hitPoint_ = p;
    hit_ = hit;
    return hit;
}

PointerHandler* UiSystem::HandlerOf(Component* c) {
    return c ? ComponentCast<PointerHandler>(c) : nullptr;
}

// Starts at the graphic's own object and ends after the nearest enabled canvas, so events don't
// leave a nested canvas. An object without a parent is not examined. The need is asked separately
// each time: from a button's label inside a scroll view, Press finds the button, while Drag passes
// it by and finds the scroll view.
Component* UiSystem::FindHandler(Graphic* hit, Need need) const {
    if (!hit) return nullptr;
    for (Object* o = &hit->GetObject(); o && o->Parent(); o = o->Parent()) {
        for (auto& c : o->Components()) {
            PointerHandler* h = HandlerOf(c.get());
            if (!h || !c->IsActiveAndEnabled()) continue;
            bool takes = need == Need::Press  ? h->HandlesPress()
                         : need == Need::Drag ? h->HandlesDrag()
                                              : h->HandlesScroll();
            if (takes) return c.get();
        }
        if (IsCanvasRoot(*o)) break;
    }
    return nullptr;
}

void UiSystem::SetHover(Component* target) {
    Component* old = hovered_.Get();
    if (old == target) return;
    hovered_ = target;
    if (PointerHandler* h = HandlerOf(old)) h->OnPointerExit();
    if (PointerHandler* h = HandlerOf(target)) h->OnPointerEnter();
}

PointerEvent UiSystem::Event(const InputState& input, Vec2 at) const {
    PointerEvent e;
    e.position = at;
    e.delta = at - lastPosition_;
    e.pressPosition = pressPosition_;
    e.wheel = input.WheelDelta();
    e.touch = input.PointerIsTouch();
    return e;
}

void UiSystem::ProcessPointer(const InputState& input) {
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    const float wheel = input.WheelDelta();
    // Idle frames cost nothing: only pointer activity can change what the widgets show.
    if (!down && !up && !input.PointerMoved() && wheel == 0) return;
    const Vec2 p = input.PointerPosition();
    Graphic* hit = Raycast(p);
    Component* press = FindHandler(hit, Need::Press);
    // A finger that left the screen hovers over nothing.
    const bool fingerUp = input.PointerIsTouch() && !input.GetMouseButton(0) && !down;
    SetHover(fingerUp ? nullptr : press);
    // A press and release within one frame still gives both a down and a click, since Down runs
    // before Up.
    if (down) Down(input, press, hit);
    if (pressing_ && p != lastPosition_) Move(input);
    if (up && pressing_) Up(input, press);
    if (wheel != 0)
        if (PointerHandler* h = HandlerOf(FindHandler(hit, Need::Scroll)))
            h->OnScroll(Event(input, p));
}

void UiSystem::Down(const InputState& input, Component* press, Graphic* hit) {
    const Vec2 p = input.PointerPosition();
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = p;
    pressed_ = press;
    Component* drag = FindHandler(hit, Need::Drag);
    dragTarget_ = drag;
    if (PointerHandler* h = HandlerOf(press)) h->OnPointerDown(Event(input, p));
    // A slider starts dragging here, with a zero delta; other drag targets wait for the threshold
    // in Move.
    if (PointerHandler* h = HandlerOf(drag); h && h->DragsFromPress()) {
        dragging_ = true;
        h->OnBeginDrag(Event(input, p));
    }
}

void UiSystem::Move(const InputState& input) {
    const Vec2 p = input.PointerPosition();
    PointerHandler* drag = HandlerOf(dragTarget_.Get());
    if (!dragging_ && drag) {
        Vec2 d = p - pressPosition_;
        // Pressed at (100, 100), a move to (103, 104) is 5 units and starts nothing. At (106, 108)
        // the distance is 10, so the drag begins with delta (6, 8), not (3, 4).
        if (std::hypot(d.x, d.y) >= kDragThreshold) {
            dragging_ = true;
            // The content then follows the pointer from where the press began.
            lastPosition_ = pressPosition_;
            drag->OnBeginDrag(Event(input, p));
            // The drag takes the press over: the button under it must not click on release.
            if (Component* pressed = pressed_.Get(); pressed && pressed != dragTarget_.Get()) {
                pressed_.Reset();
                // No null test is needed, as FindHandler returns only components that are
                // handlers.
                HandlerOf(pressed)->OnPointerUp(Event(input, p));
            }
        }
    }
    if (dragging_ && drag) drag->OnDrag(Event(input, p));
    lastPosition_ = p;
}

void UiSystem::Up(const InputState& input, Component* press) {
    const Vec2 p = input.PointerPosition();
    PointerEvent e = Event(input, p);
    Component* pressed = pressed_.Get();
    Component* drag = dragTarget_.Get();
    const bool wasDragging = dragging_;
    // The press state is cleared before the callbacks, so they run with no press in progress.
    pressing_ = dragging_ = false;
    pressed_.Reset();
    dragTarget_.Reset();
    if (PointerHandler* h = HandlerOf(pressed)) {
        h->OnPointerUp(e);
        // Leaving the widget and coming back before release still clicks; releasing elsewhere
        // gives only the up.
        if (press == pressed) h->OnPointerClick(e);
    }
    if (PointerHandler* h = HandlerOf(drag); h && wasDragging) h->OnEndDrag(e);
}

}  // namespace engine
