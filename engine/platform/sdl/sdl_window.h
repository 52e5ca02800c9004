#pragma once
// A desktop window over SDL2 that turns SDL's events into the engine's input events. The header
// stays free of SDL so that the app can own a window without seeing SDL itself.

#include <memory>
#include <string>
#include <vector>

#include "engine/media/image.h"
#include "engine/platform/platform.h"

struct SDL_Window;

namespace engine::platform {

class SdlWindow final : public Window {
  public:
    // Opens a resizable, high-DPI aware window. Returns nullptr and a one-line reason in `error`
    // when there is no display to open it on.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int w, int h,
                                             std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void PollEvents(std::vector<InputEvent>& out) override;
    Size WindowSize() const override;
    // Asks for a new size in window coordinates, as dragging the window's edge does.
    void SetSize(Size size);
    // Desktop fullscreen: no mode switch, so toggling is instant and never upsets the monitor.
    void SetFullscreen(bool on) override;
    bool IsFullscreen() const override;

    // The picture the desktop shows for the window (title bar, task switcher). RGBA, any size.
    void SetIcon(const Image& icon);

    // The SDL video driver in use ("x11", "wayland", "cocoa", ...), for the log.
    std::string DriverName() const;

  private:
    explicit SdlWindow(SDL_Window* window);

    // The renderer draws into this window; nothing outside the SDL backend needs the handle.
    friend class SdlRenderer;
    SDL_Window* Handle() const { return window_; }

    SDL_Window* window_ = nullptr;
};

}  // namespace engine::platform
