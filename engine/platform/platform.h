#pragma once
// The narrow seam between the engine and an operating-system backend. The SDL backend implements
// it today; a web backend can implement the same without touching the rest of the engine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine::platform {

// One thing the player did, in window pixel coordinates (origin top-left, y down).
struct InputEvent {
    enum class Type : std::uint8_t {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        PointerMove,
        Wheel,
        TouchDown,
        TouchUp,
        TouchMove,
        Quit,
        WillEnterBackground,  // the app is about to be hidden: minimised, or switched away
        EnteredForeground,    // it is shown again
        Resized,
    };
    Type type = Type::PointerMove;
    Key key = Key::None;
    MouseButton button = MouseButton::Left;
    Vec2 position;            // pointer or touch position in window pixels
    float wheel = 0;          // wheel steps, positive away from the player
    bool repeat = false;      // key auto-repeat
    std::int64_t finger = 0;  // which finger a touch event belongs to, stable while it is down
};

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

class Window {
  public:
    virtual ~Window() = default;
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Size in window coordinates (the ones input events use).
    virtual Size WindowSize() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool IsFullscreen() const = 0;
};

// A vertex of a textured, coloured triangle in output pixels (origin top-left, y down).
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color color;
};

using TextureId = std::uint32_t;  // 0 means "no texture": plain colour

// Whether the region at (x, y) of w x h texels lies wholly inside a texture of `texture`'s size,
// and has texels at all: what Renderer::UpdateTexture takes (anything else it ignores). No sum
// here can overflow, whatever the numbers.
constexpr bool RegionInside(Size texture, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && w > 0 && h > 0 && w <= texture.w - x && h <= texture.h - y;
}

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual TextureId CreateTexture(int w, int h, const std::uint8_t* rgba) = 0;
    // Replaces a region of a texture (glyph atlases grow glyph by glyph); a region that is not
    // RegionInside the texture changes nothing.
    virtual void UpdateTexture(TextureId id, int x, int y, int w, int h,
                               const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Output size in pixels (drawable size; larger than the window size on high-DPI screens).
    virtual Size OutputSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    // Whether the pixels of the last presented frame are still there for the next one, so a
    // frame may draw again only what changed (ContinueFrame). Renderers that lose their frame at
    // presenting keep the default and are always drawn whole.
    virtual bool KeepsLastFrame() const { return false; }
    // Whether what the output showed was lost without a change of size (a window surface made
    // again): the engine then draws the whole frame at once, even when nothing in it changed.
    virtual bool OutputLost() const { return false; }
    // Starts a frame over the last one's pixels: only what the clips set afterwards let through
    // changes. Only after KeepsLastFrame said true.
    virtual void ContinueFrame() {}
    // Replaces the pixels inside the current clip (all of them without one) by a colour.
    virtual void FillClip(Color) {}
    // Restricts drawing to a rectangle in output pixels; an empty optional-like rect (w<=0) clears
    // it.
    virtual void SetClip(const Rect& clip) = 0;
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    virtual void Present() = 0;
    // Reads back what the last frame drew, as RGBA rows top to bottom.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, Size& size) = 0;
};

// Sound output fed from the main thread: the mixer tops the queue up once per frame, so no
// game or engine code ever runs on an audio thread.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual int SampleRate() const = 0;    // frames per second
    virtual int QueuedFrames() const = 0;  // stereo frames not yet played
    virtual void Queue(const float* interleavedStereo, int frames) = 0;
};

// What the player's device asks of the game and what its screen reader hears. Only the browser
// build has one; elsewhere nothing is asked and nothing is read out.
class Accessibility {
  public:
    virtual ~Accessibility() = default;
    // The device's own "reduce motion" request.
    virtual bool PrefersReducedMotion() const = 0;
    // Hands `text` to screen readers, to be read after what they are reading now.
    virtual void Announce(const std::string& text) = 0;
    // Reads `text` aloud in Chinese, cutting short what was being read.
    virtual void Speak(const std::string& text) = 0;
};

}  // namespace engine::platform
