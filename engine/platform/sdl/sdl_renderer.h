#pragma once
// The engine's renderer over SDL_Renderer: batched textured, coloured triangles with straight
// alpha blending. It draws into a window, or headless into a memory surface that needs no
// display at all, which is how tests and screenshots see the game.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/pixel_rect.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/window_renderer_choice.h"
#include "engine/platform/sdl/window_surface_watch.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::platform {

class SdlWindow;

class SdlRenderer final : public Renderer {
  public:
    // With Auto, the accelerated renderer when a graphics card draws for the window, otherwise
    // (no accelerated renderer, or OpenGL that rasterises on the CPU) SDL's software renderer
    // straight into the window surface, which shows only the changed rectangles again. Either
    // choice falls back to the other when it cannot be had. The renderer must be destroyed
    // before the window.
    static std::unique_ptr<SdlRenderer> ForWindow(SdlWindow& window, bool vsync,
                                                  RendererChoice choice, std::string& error);
    // Draws into a w × h memory surface with the software renderer; no video subsystem needed.
    static std::unique_ptr<SdlRenderer> Offscreen(int w, int h, std::string& error);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Textures sample linearly, so pictures stay smooth when the layout scales them.
    TextureId CreateTexture(int w, int h, const std::uint8_t* rgba) override;
    void UpdateTexture(TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    Size OutputSize() const override;
    // Through OpenGL the frame is drawn into a texture of the output's size that outlives
    // presenting, so the next frame can draw only what changed; the window surface and the
    // memory surface keep it by themselves, until the window's size changes.
    void BeginFrame(Color clear) override;
    bool KeepsLastFrame() const override;
    // In a window: its surface was made again, or the display lost what it showed.
    bool OutputLost() const override;
    void ContinueFrame() override;
    void FillClip(Color color) override;
    // Edges are rounded to whole pixels: a pixel is inside when its centre is.
    void SetClip(const Rect& clip) override;
    // Null indices (or a count of 0) draw the vertices as consecutive triangles. Drawing with an
    // unknown texture draws nothing.
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void Present() override;
    // Reads the kept frame (in a window too, also after Present); where the window could not
    // give a frame texture, call it before Present, as the back buffer is undefined after.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, Size& size) override;

    // SDL's name for the render driver in use ("opengl", "software", ...), for the log.
    std::string DriverName() const;
    // Which way the window is drawn and why, one line for the log.
    const std::string& Choice() const { return choice_; }
    // Whether it draws with the CPU into the window surface.
    bool DrawsIntoWindowSurface() const { return window_ != nullptr; }
    bool IsVsync() const;

  private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    // SDL's software renderer on the window's own surface, or null.
    static SDL_Renderer* CreateForWindowSurface(SDL_Window* window);
    void WatchWindowSurface(SDL_Window* window);
    static int OnWindowEvent(void* renderer, SDL_Event* event);
    // Notes that the current clip (or, without one, the whole output) is drawn to, so presenting
    // into the window surface shows it.
    void NoteDrawn();
    // Whether the window surface as it is now lacks the last whole frame.
    bool SurfaceLost() const;
    // Directs drawing at the kept frame, made or remade at the output's size; false when drawing
    // goes straight to the window.
    bool UseFrameTarget();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned when offscreen, null in a window
    std::unordered_map<TextureId, TextureEntry> textures_;
    TextureId nextTexture_ = 1;
    bool clipIsEmpty_ = false;
    SDL_Texture* frame_ = nullptr;  // the kept frame in a window
    Size frameSize_;
    bool frameKept_ = false;  // a whole frame was drawn where the next one will start from
    bool frameUnsupported_ = false;
    std::vector<SDL_Vertex> scratch_;  // reused so a frame of draws allocates nothing
    std::string choice_;

    // Drawing into the window surface: the window, whether the surface still holds the last
    // frame, and what this frame drew to (all of it, or these rectangles).
    SDL_Window* window_ = nullptr;
    WindowSurfaceWatch surfaceWatch_;
    bool hasClip_ = false;
    PixelRect clip_;
    bool drawnWhole_ = false;
    std::vector<PixelRect> drawnRects_;
};

}  // namespace engine::platform
