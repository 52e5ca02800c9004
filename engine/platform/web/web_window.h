#pragma once
// The page's canvas as the engine's window: mouse, wheel, touch, keys, resizing and page
// visibility from the browser become the engine's input events. Window coordinates are CSS
// pixels of the canvas, which fills the page from its top-left corner; the drawing buffer is kept
// at the CSS size times the device pixel ratio, so phones draw at their full sharpness.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

struct EmscriptenMouseEvent;
struct EmscriptenWheelEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenUiEvent;
struct EmscriptenFocusEvent;
struct EmscriptenVisibilityChangeEvent;

namespace engine::platform {

class WebWindow final : public Window {
  public:
    // Listens on the canvas matching the CSS selector and on the page around it.
    static std::unique_ptr<WebWindow> ForCanvas(const std::string& selector, std::string& error);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    void PollEvents(std::vector<InputEvent>& out) override;
    Size WindowSize() const override { return cssSize_; }
    // The whole page goes fullscreen. Browsers grant it only while handling the player's own
    // click or key, so a request from elsewhere may be refused; nothing else changes then.
    void SetFullscreen(bool on) override;
    bool IsFullscreen() const override;

    // A page that is hidden may never run another frame, so going to the background is handed
    // over at once, inside the browser's event, instead of waiting in the queue. Coming back is
    // an ordinary event of the next frame.
    void OnWillEnterBackground(std::function<void()> handler) { background_ = std::move(handler); }
    // A phone held upright: the layout is landscape, so the page asks for the phone to be turned.
    bool IsUprightPhone() const { return touchDevice_ && cssSize_.h > cssSize_.w; }

  private:
    explicit WebWindow(std::string selector);
    void Listen();
    void FitCanvas();
    void Push(const InputEvent& e) { pending_.push_back(e); }
    void ReleaseHeldKeys();

    static int OnMouse(int type, const ::EmscriptenMouseEvent* e, void* self);
    static int OnWheel(int type, const ::EmscriptenWheelEvent* e, void* self);
    static int OnTouch(int type, const ::EmscriptenTouchEvent* e, void* self);
    static int OnKey(int type, const ::EmscriptenKeyboardEvent* e, void* self);
    static int OnResize(int type, const ::EmscriptenUiEvent* e, void* self);
    static int OnBlur(int type, const ::EmscriptenFocusEvent* e, void* self);
    static int OnVisibility(int type, const ::EmscriptenVisibilityChangeEvent* e, void* self);

    std::string selector_;
    Size cssSize_;
    bool touchDevice_ = false;
    std::vector<InputEvent> pending_;
    std::set<Key> heldKeys_;  // released when the page loses the keyboard
    std::function<void()> background_;
};

}  // namespace engine::platform
