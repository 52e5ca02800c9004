#pragma once
// The engine's renderer over WebGL 2, or WebGL 1 with 32-bit indices where 2 is missing: one
// shader for textured, coloured triangles with straight alpha blending, as the desktop draws them.
//
// Frames are drawn into a texture of the drawing buffer's size that the renderer keeps, and each
// presented frame copies it to the canvas with one opaque full-screen quad. So a frame can draw
// again only the tiles that changed: the canvas's own buffer is not ours to keep, as the browser
// may clear it after every frame it shows, and asking it to keep it (preserveDrawingBuffer)
// makes many phones copy or reload the whole buffer at every frame the page composites, an
// idle one too, where our copy costs only in frames the game draws. The kept texture is also
// what screenshots read, at any time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/platform.h"

namespace engine::platform {

class WebGlRenderer final : public Renderer {
  public:
    // Draws into the canvas matching the CSS selector. Null with a reason in `error` when the
    // browser offers no usable WebGL.
    static std::unique_ptr<WebGlRenderer> ForCanvas(const std::string& selector,
                                                    std::string& error);
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    // Textures sample linearly and clamp at their edges, as on the desktop.
    TextureId CreateTexture(int w, int h, const std::uint8_t* rgba) override;
    void UpdateTexture(TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    Size OutputSize() const override;
    void BeginFrame(Color clear) override;
    // False after a lost context, a new drawing buffer size, or where the drawing buffer is too
    // big for a texture (then frames go straight to the canvas and are drawn whole).
    bool KeepsLastFrame() const override;
    void ContinueFrame() override;
    void FillClip(Color color) override;
    // Edges are rounded to whole pixels: a pixel is inside when its centre is.
    void SetClip(const Rect& clip) override;
    // Null indices (or a count of 0) draw the vertices as consecutive triangles. Drawing with an
    // unknown texture draws nothing.
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    // Copies the kept frame to the canvas; the browser shows it when the animation frame
    // callback returns.
    void Present() override;
    // The kept frame, at any time; without one (drawn straight to the canvas), only before
    // returning to the browser, which may clear the canvas after showing it.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, Size& size) override;

    int WebGlVersion() const { return webglVersion_; }

    // The browser may take the drawing context away (a phone short of memory, a graphics reset)
    // and later give it back without any of its textures. Meanwhile nothing is drawn and the game
    // runs on; once it is back the renderer makes its shader and buffers again, forgets every
    // texture and runs `restored`, which must have the engine upload them anew
    // (Engine::AttachRenderer does). `lost` runs when it goes.
    void OnContextLost(std::function<void()> lost) { lost_ = std::move(lost); }
    void OnContextRestored(std::function<void()> restored) { restored_ = std::move(restored); }
    bool ContextLost() const { return contextLost_; }
    // What the browser's context events do (public for their handlers).
    void LoseContext();
    void RestoreContext();

  private:
    struct TextureEntry {
        unsigned gl = 0;
        int w = 0, h = 0;
    };

    explicit WebGlRenderer(std::string selector) : selector_(std::move(selector)) {}
    bool Init(std::string& error);
    void ListenForContextLoss();
    // Makes the kept frame's texture match `size`; false when it cannot be had.
    bool UseFrameTexture(Size size);
    void ForgetFrameTexture();
    // Points drawing at the kept frame (or the canvas) with the output size in the shader.
    void TargetFrame(Size size);
    void SubmitTriangles(unsigned gl, const Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount);

    std::string selector_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    bool contextLost_ = false;
    mutable Size lastOutputSize_;  // what a lost context's drawing buffer was
    std::function<void()> lost_, restored_;
    int webglVersion_ = 0;
    bool uintIndices_ = false;
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned whiteTexture_ = 0;  // what untextured triangles sample
    int outputSizeUniform_ = -1;
    int maxTextureSize_ = 0;
    std::unordered_map<TextureId, TextureEntry> textures_;
    TextureId nextTexture_ = 1;
    bool clipIsEmpty_ = false;
    unsigned frameTexture_ = 0;
    unsigned frameBuffer_ = 0;
    Size frameSize_;
    bool frameUnavailable_ = false;  // for frameSize_: drawn straight to the canvas
    bool drawingToFrame_ = false;
    bool frameKept_ = false;                   // the kept frame holds a whole frame of frameSize_
    std::vector<std::uint16_t> shortIndices_;  // WebGL 1 without 32-bit indices
};

}  // namespace engine::platform
