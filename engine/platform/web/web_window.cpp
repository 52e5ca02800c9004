/*
 * Turns browser events on the canvas, document and window into the engine's input events. The
 * browser calls the static handlers with the window as their user data; they translate what they
 * get and append it to pending_, which PollEvents hands over in order of arrival. The exception is
 * a page being hidden, which calls the background handler on the spot. A handler's return value
 * tells the browser whether the event was used up, so EM_TRUE suppresses the browser's own
 * reaction. Held keys are tracked so that they can be released when the page loses the keyboard.
 */
#include "engine/platform/web/web_window.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/platform/web/web_keys.h"
#include "engine/platform/web/web_page.h"

namespace engine::platform {
namespace {

// Mouse moves and releases are heard on the whole document, so a drag that leaves the canvas
// still ends; presses count only on the canvas.
const char* const kDocument = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
// Keys are heard on the window, so they arrive without the canvas having to hold the focus.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

InputEvent MakeEvent(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}

// Further buttons, such as back and forward on the side of a mouse, give nothing, and OnMouse then
// leaves them to the browser.
std::optional<MouseButton> ButtonFromBrowser(unsigned short button) {
    switch (button) {
        case 0:
            return MouseButton::Left;
        case 1:
            return MouseButton::Middle;
        case 2:
            return MouseButton::Right;
        default:
            return std::nullopt;
    }
}

// Browsers report the wheel in pixels, lines or pages; the engine counts notches, which Chrome and
// Firefox report as 100 pixels or 3 lines.
float WheelSteps(const EmscriptenWheelEvent& e) {
    // The sign is flipped because browsers count scrolling down as positive: a deltaY of 100
    // pixels or 3 lines becomes -1. In page mode one page counts as one notch.
    switch (e.deltaMode) {
        case DOM_DELTA_PIXEL:
            return static_cast<float>(-e.deltaY / 100.0);
        case DOM_DELTA_LINE:
            return static_cast<float>(-e.deltaY / 3.0);
        default:
            return static_cast<float>(-e.deltaY);
    }
}

// Keys the browser keeps for itself even while the game has them: reload, fullscreen and the
// developer tools, and anything with Ctrl or the system key (copy, close tab, ...).
bool BrowserKeepsKey(const EmscriptenKeyboardEvent& e, Key key) {
    // This decides only who else gets the key. OnKey has queued the event by the time it asks, so
    // the game sees Ctrl combinations too.
    if (e.ctrlKey || e.metaKey) return true;
    return key == Key::F5 || key == Key::F11 || key == Key::F12;
}

}  // namespace

// Asking for the element's size doubles as the test that the selector matches something. The
// canvas is fitted before the listeners go in, so the first event already finds a valid cssSize_.
std::unique_ptr<WebWindow> WebWindow::ForCanvas(const std::string& selector, std::string& error) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size(selector.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "the page has no canvas " + selector;
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<WebWindow> window(new WebWindow(selector));
    window->touchDevice_ = web::IsTouchDevice();
    window->FitCanvas();
    window->Listen();
    return window;
}

WebWindow::WebWindow(std::string selector) : selector_(std::move(selector)) {}

// The browser holds a raw pointer to this window, so each callback set in Listen must be cleared
// here on the same target, or a later event would call into a destroyed object. A null callback
// removes the registration.
WebWindow::~WebWindow() {
    const char* canvas = selector_.c_str();
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(kDocument, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(kDocument, nullptr, EM_FALSE, nullptr);
    emscripten_set_wheel_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(kWindow, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(kWindow, nullptr, EM_FALSE, nullptr);
    emscripten_set_resize_callback(kWindow, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(kWindow, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

// Whatever is added here needs its counterpart in the destructor.
void WebWindow::Listen() {
    const char* canvas = selector_.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, &WebWindow::OnMouse);
    emscripten_set_mouseup_callback(kDocument, this, EM_FALSE, &WebWindow::OnMouse);
    emscripten_set_mousemove_callback(kDocument, this, EM_FALSE, &WebWindow::OnMouse);
    emscripten_set_wheel_callback(canvas, this, EM_FALSE, &WebWindow::OnWheel);
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, &WebWindow::OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, &WebWindow::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, &WebWindow::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, &WebWindow::OnTouch);
    emscripten_set_keydown_callback(kWindow, this, EM_FALSE, &WebWindow::OnKey);
    emscripten_set_keyup_callback(kWindow, this, EM_FALSE, &WebWindow::OnKey);
    emscripten_set_resize_callback(kWindow, this, EM_FALSE, &WebWindow::OnResize);
    emscripten_set_blur_callback(kWindow, this, EM_FALSE, &WebWindow::OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebWindow::OnVisibility);
}

void WebWindow::FitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(selector_.c_str(), &w, &h);
    // A page laid out at no size at all (a collapsed frame) still maps input without dividing by 0.
    cssSize_ = {std::max(1, static_cast<int>(std::lround(w))),
                std::max(1, static_cast<int>(std::lround(h)))};
    // The unrounded size is scaled, so rounding happens once: 100.4 CSS pixels at a ratio of 2.5
    // give 251, where the rounded 100 would give 250.
    const double ratio = emscripten_get_device_pixel_ratio();
    const int pixelsW = std::max(1, static_cast<int>(std::lround(w * ratio)));
    const int pixelsH = std::max(1, static_cast<int>(std::lround(h * ratio)));
    // Setting a canvas's size clears its drawing buffer, even when the size is unchanged, so the
    // picture has to be drawn again afterwards.
    emscripten_set_canvas_element_size(selector_.c_str(), pixelsW, pixelsH);
}

// Appends to what the caller already has in `out`, and hands over each event once.
void WebWindow::PollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void WebWindow::SetFullscreen(bool on) {
    web::RequestPageFullscreen(on);
}

// Asks the browser instead of remembering the last request, since a request can be refused and the
// player can leave fullscreen with Escape. A failed query counts as not fullscreen.
bool WebWindow::IsFullscreen() const {
    EmscriptenFullscreenChangeEvent status;
    if (emscripten_get_fullscreen_status(&status) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    return status.isFullscreen != 0;
}

// Queues one KeyUp for each held key, however often it repeated. Clearing the set makes a second
// call harmless, as when a page loses the focus and is then hidden.
void WebWindow::ReleaseHeldKeys() {
    for (Key key : heldKeys_) {
        InputEvent e = MakeEvent(InputEvent::Type::KeyUp);
        e.key = key;
        Push(e);
    }
    heldKeys_.clear();
}

int WebWindow::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    // Client coordinates are measured from the page's visible top-left corner. They serve as
    // window coordinates only because the canvas starts at that corner.
    const Vec2 position{static_cast<float>(e->clientX), static_cast<float>(e->clientY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        InputEvent move = MakeEvent(InputEvent::Type::PointerMove);
        move.position = position;
        window.Push(move);
        return EM_FALSE;
    }
    const std::optional<MouseButton> button = ButtonFromBrowser(e->button);
    if (!button) return EM_FALSE;
    InputEvent press = MakeEvent(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::Type::PointerDown
                                                                    : InputEvent::Type::PointerUp);
    press.button = *button;
    press.position = position;
    window.Push(press);
    // A press on the canvas selects nothing and focuses nothing; a release elsewhere on the
    // page keeps its normal meaning.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

int WebWindow::OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    InputEvent wheel = MakeEvent(InputEvent::Type::Wheel);
    wheel.wheel = WheelSteps(*e);
    wheel.position = {static_cast<float>(e->mouse.clientX), static_cast<float>(e->mouse.clientY)};
    window.Push(wheel);
    return EM_TRUE;  // the page itself never scrolls under the game
}

int WebWindow::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    // A cancelled touch falls through to TouchUp, so a finger the browser takes away does not stay
    // down in the game.
    const InputEvent::Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputEvent::Type::TouchDown
                                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Type::TouchMove
                                                                       : InputEvent::Type::TouchUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that merely rest on the screen. With two down and one
        // moving, only the moving one makes an event.
        if (!t.isChanged) continue;
        InputEvent touch = MakeEvent(kind);
        touch.position = {static_cast<float>(t.clientX), static_cast<float>(t.clientY)};
        // The identifier stays the same while the finger is down, which ties its moves and release
        // to its press.
        touch.finger = static_cast<std::int64_t>(t.identifier);
        window.Push(touch);
    }
    // Handled here, so the browser makes no mouse events of its own from the touch: a tap is
    // one press, not a touch and then a click.
    return EM_TRUE;
}

int WebWindow::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    const std::optional<Key> key = KeyFromCode(e->code);
    // Keys the engine has no name for keep their normal effect in the browser.
    if (!key) return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    InputEvent event = MakeEvent(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
    event.key = *key;
    event.repeat = down && e->repeat != 0;
    window.Push(event);
    // A set, so the repeated presses of a held key still leave a single entry to release.
    if (down)
        window.heldKeys_.insert(*key);
    else
        window.heldKeys_.erase(*key);
    return BrowserKeepsKey(*e, *key) ? EM_FALSE : EM_TRUE;
}

int WebWindow::OnResize(int, const EmscriptenUiEvent*, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    // Fitted before the event is queued, so whoever reads Resized already gets the new
    // WindowSize().
    window.FitCanvas();
    window.Push(MakeEvent(InputEvent::Type::Resized));
    return EM_FALSE;
}

// A key released while another window had the focus never reaches the page.
int WebWindow::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebWindow*>(self)->ReleaseHeldKeys();
    return EM_FALSE;
}

int WebWindow::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    if (!e->hidden) {
        window.Push(MakeEvent(InputEvent::Type::EnteredForeground));
        return EM_FALSE;
    }
    // The key releases wait in the queue for the next PollEvents, but background_ runs before this
    // function returns, so its handler cannot count on the game having seen them.
    window.ReleaseHeldKeys();
    if (window.background_) window.background_();
    return EM_FALSE;
}

}  // namespace engine::platform
