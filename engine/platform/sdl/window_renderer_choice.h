#pragma once
// How a window is drawn: through the system's OpenGL, or by SDL's CPU renderer straight into the
// window's own pixels. OpenGL pays off only on a graphics card; when the only OpenGL is a
// software rasteriser it costs far more CPU, memory and threads than drawing on the CPU directly.

#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine::platform {

enum class RendererChoice {
    Auto,  // a graphics card's OpenGL when there is one, the CPU renderer otherwise
    Gl,    // the accelerated SDL renderer even when it turns out to be a software rasteriser
    Cpu,   // the CPU renderer into the window surface
};

// "auto", "gl" or "cpu"; nothing for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);

// Whether an OpenGL renderer string (glGetString(GL_RENDERER)) names a rasteriser that runs on
// the CPU: Mesa's llvmpipe, softpipe and swrast, or a system's own software OpenGL.
bool NamesSoftwareRasteriser(std::string_view glRenderer);

// What can be told about the window's OpenGL before loading it, which under a software
// rasteriser alone costs about 120 ms, starts a thread per CPU and maps some 60 MiB that stay
// after the context is gone.
struct GlOutlook {
    bool softwareOnly = false;  // no graphics card can be behind the window's OpenGL
    std::string reason;         // one line for the log
};

// From the environment (Mesa's own switches that force its software rasteriser) and, on X11,
// from the display server: without DRI3, DRI2 or NVIDIA's GLX extension no graphics card can
// draw for the window, so Mesa would rasterise on the CPU. Elsewhere it cannot tell, and says
// a card may be there.
GlOutlook LookAtWindowGl(SDL_Window* window);

}  // namespace engine::platform
