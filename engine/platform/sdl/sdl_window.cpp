#include "engine/platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/platform/sdl/sdl_keys.h"

namespace engine::platform {
namespace {

bool VideoDriverChosenByUser() {
    return std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// Without these SDL would try a console video driver and either fail obscurely or take over the
// screen; an explicit SDL_VIDEODRIVER still lets someone choose one on purpose.
bool HasDisplay(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (VideoDriverChosenByUser()) return true;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    (void)error;
    return true;
}

// When the real display cannot be reached SDL quietly falls back to a driver that shows nothing;
// a window nobody can see is worse than the clear failure that lets the caller run headless.
bool IsInvisibleDriver(const char* driver) {
    if (driver == nullptr) return true;
    const std::string_view name(driver);
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

void SetHintsBeforeVideo() {
    // Window coordinates stay in points and the drawable grows on high-DPI Windows screens, the
    // same model macOS and Wayland use, so the engine handles one case.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
    // Touch already arrives as finger events; a mouse must not turn into a second touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

std::optional<MouseButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

InputEvent MakeEvent(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}

// `quitSent` carries across one poll: closing the last window makes SDL send both a close and a
// quit, and the engine should hear one.
void Translate(const SDL_Event& event, SDL_Window* window, std::vector<InputEvent>& out,
               bool& quitSent) {
    auto quit = [&] {
        if (!quitSent) out.push_back(MakeEvent(InputEvent::Type::Quit));
        quitSent = true;
    };
    switch (event.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(MakeEvent(InputEvent::Type::WillEnterBackground));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(MakeEvent(InputEvent::Type::EnteredForeground));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != SDL_GetWindowID(window)) break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit();
            // A minimised or hidden window is away like a phone app switched away from.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                out.push_back(MakeEvent(InputEvent::Type::WillEnterBackground));
            if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN)
                out.push_back(MakeEvent(InputEvent::Type::EnteredForeground));
            // SIZE_CHANGED covers user drags, fullscreen toggles and DPI changes alike.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.push_back(MakeEvent(InputEvent::Type::Resized));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::optional<Key> key = KeyFromScancode(event.key.keysym.scancode);
            if (!key) break;
            InputEvent e = MakeEvent(event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown
                                                               : InputEvent::Type::KeyUp);
            e.key = *key;
            e.repeat = event.key.repeat != 0;
            out.push_back(e);
            break;
        }
        // SDL also reports each touch as a mouse; those copies are skipped so a tap counts once.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const std::optional<MouseButton> button = ButtonFromSdl(event.button.button);
            if (!button) break;
            InputEvent e =
                MakeEvent(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                            : InputEvent::Type::PointerUp);
            e.button = *button;
            e.position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            out.push_back(e);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            InputEvent e = MakeEvent(InputEvent::Type::PointerMove);
            e.position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            out.push_back(e);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            InputEvent e = MakeEvent(InputEvent::Type::Wheel);
            const float steps = event.wheel.preciseY;
            e.wheel = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
            e.position = {static_cast<float>(event.wheel.mouseX),
                          static_cast<float>(event.wheel.mouseY)};
            out.push_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const InputEvent::Type type = event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                                          : event.type == SDL_FINGERUP
                                              ? InputEvent::Type::TouchUp
                                              : InputEvent::Type::TouchMove;
            InputEvent e = MakeEvent(type);
            // Finger positions are 0..1 across the window; the engine wants window pixels.
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            e.position = {event.tfinger.x * static_cast<float>(w),
                          event.tfinger.y * static_cast<float>(h)};
            e.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            out.push_back(e);
            break;
        }
        default:
            break;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int w, int h,
                                             std::string& error) {
    if (!HasDisplay(error)) return nullptr;
    SetHintsBeforeVideo();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    if (!VideoDriverChosenByUser() && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        const char* driver = SDL_GetCurrentVideoDriver();
        error = std::string("no display: SDL could only start the '") +
                (driver != nullptr ? driver : "?") + "' video driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The game has no text fields; leaving text input on would pop up the IME on CJK systems.
    SDL_StopTextInput();
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::PollEvents(std::vector<InputEvent>& out) {
    bool quitSent = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Translate(event, window_, out, quitSent);
}

Size SdlWindow::WindowSize() const {
    Size size;
    SDL_GetWindowSize(window_, &size.w, &size.h);
    return size;
}

void SdlWindow::SetSize(Size size) {
    SDL_SetWindowSize(window_, size.w, size.h);
}

void SdlWindow::SetIcon(const Image& icon) {
    if (icon.w <= 0 || icon.h <= 0 ||
        icon.rgba.size() != static_cast<std::size_t>(icon.w) * icon.h * 4)
        return;
    // SDL only reads the pixels while setting the icon, so the surface can borrow them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.w,
                                           icon.h, 32, icon.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::string SdlWindow::DriverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

}  // namespace engine::platform
