/*
 * Works out, without loading OpenGL, whether a graphics card could stand behind the window's
 * OpenGL, and turns a setting's text into a renderer choice. LookAtWindowGl asks the environment
 * first and then, in builds with SDL's X11 driver, the X server; the first source with a definite
 * answer fills in the outlook and its log line. When neither can tell, softwareOnly stays false.
 */
#include "engine/platform/sdl/window_renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace engine::platform {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A switch such as LIBGL_ALWAYS_SOFTWARE counts as on when set to anything but empty, 0 or false.
bool SwitchOn(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return false;
    const std::string v = Lowered(value);
    return !v.empty() && v != "0" && v != "false";
}

bool MesaForcedToSoftware(std::string& reason) {
    if (SwitchOn("LIBGL_ALWAYS_SOFTWARE")) {
        reason = "LIBGL_ALWAYS_SOFTWARE is set";
        return true;
    }
    if (const char* gallium = std::getenv("GALLIUM_DRIVER")) {
        // "swr" has to match as a whole, while the shared list matches anywhere in the name, so
        // "LLVMpipe" counts too.
        if (NamesSoftwareRasteriser(gallium) || Lowered(gallium) == "swr") {
            reason = std::string("GALLIUM_DRIVER is ") + gallium;
            return true;
        }
    }
    return false;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Asks the X server which of the extensions a graphics card's OpenGL needs it offers. Xlib is
// already loaded by SDL's X11 driver; looking its function up keeps the game from linking it.
bool XServerOffersGpuGl(SDL_Window* window, bool& known) {
    // A true result with `known` still false means the question could not be put, for instance
    // because the window is not on X11. Callers must read `known` first.
    known = false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr)
        return true;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool offered = true;
    if (query != nullptr) {
        // From here the answer is definite: it starts as no, and one extension found is enough to
        // make it yes.
        known = true;
        offered = false;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(info.info.x11.display, extension, &opcode, &event, &error) != 0) {
                offered = true;
                break;
            }
        }
    }
    // `query` points into this library, so it must not be called after the unload.
    SDL_UnloadObject(xlib);
    return offered;
}
#endif

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    // The match is exact and case-sensitive: "GL" or "gl " yields nullopt.
    if (text == "auto") return RendererChoice::Auto;
    if (text == "gl") return RendererChoice::Gl;
    if (text == "cpu") return RendererChoice::Cpu;
    return std::nullopt;
}

bool NamesSoftwareRasteriser(std::string_view glRenderer) {
    const std::string name = Lowered(glRenderer);
    for (std::string_view part : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                  "software renderer", "gdi generic"})
        if (Contains(name, part)) return true;
    return false;
}

GlOutlook LookAtWindowGl(SDL_Window* window) {
    GlOutlook outlook;
    if (MesaForcedToSoftware(outlook.reason)) {
        outlook.softwareOnly = true;
        return outlook;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    bool known = false;
    const bool offered = XServerOffersGpuGl(window, known);
    if (known && !offered) {
        outlook.softwareOnly = true;
        outlook.reason = "the X server offers no DRI3, DRI2 or NV-GLX";
        return outlook;
    }
    if (known) {
        outlook.reason = "the X server offers a graphics card's OpenGL";
        return outlook;
    }
#else
    (void)window;
#endif
    outlook.reason = "a graphics card may draw for the window";
    return outlook;
}

}  // namespace engine::platform
