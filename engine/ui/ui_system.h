#pragma once
// The canvases seen as one list of graphics in draw order, and the routing of the pointer to
// the widgets: only the topmost graphic that takes clicks is hit (highest canvas sort order,
// then latest drawn), and its event goes to the nearest widget above it in the tree that
// handles that kind of event.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_space.h"

namespace engine {

class Graphic;
class InputState;
class Scene;

// One graphic of a canvas as it is drawn this frame.
struct UiNode {
    Graphic* graphic = nullptr;
    UiSpace space;
    Rect clip;  // layout coordinates; w <= 0: not clipped
};

class UiSystem {
  public:
    // Pointer travel (layout units) after which a press on a button inside a scroll view turns
    // into a drag of the scroll view.
    static constexpr float kDragThreshold = 8;

    explicit UiSystem(Scene& scene) : scene_(scene) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Every active graphic of every active canvas, canvases in ascending sort order, each in
    // tree order. Lays out vertical layout groups on the way.
    void Collect(std::vector<UiNode>& out);
    // The topmost graphic that takes clicks at a layout point, or null.
    Graphic* Raycast(Vec2 layoutPoint);
    bool IsOverWidget(Vec2 layoutPoint) { return Raycast(layoutPoint) != nullptr; }

    // Runs once per frame after the input state is ready: hover, press, release, click, drag
    // and wheel for the primary pointer (mouse button 0 or the first finger).
    void ProcessPointer(const InputState& input);

  private:
    enum class Need { Press, Drag, Scroll };
    static PointerHandler* HandlerOf(Component* c);
    Component* FindHandler(Graphic* hit, Need need) const;
    void SetHover(Component* target);
    PointerEvent Event(const InputState& input, Vec2 at) const;
    void Down(const InputState& input, Component* press, Graphic* hit);
    void Move(const InputState& input);
    void Up(const InputState& input, Component* press);

    Scene& scene_;
    std::vector<UiNode> nodes_;
    // The last hit, valid while the scene has not changed: game code may ask whether the pointer
    // is over a widget every frame.
    std::uint64_t hitStamp_ = 0;
    Vec2 hitPoint_;
    Ref<Graphic> hit_;
    Ref<Component> hovered_;
    Ref<Component> pressed_;
    Ref<Component> dragTarget_;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
};

}  // namespace engine
