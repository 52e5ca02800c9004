/*
 * Draws batches of coloured, textured triangles onto a browser canvas through WebGL. A frame opens
 * with BeginFrame or ContinueFrame, which aim drawing at a texture of the output's size when one
 * can be had and at the canvas otherwise; Present then copies that texture to the canvas. Init
 * sets up the shader, buffers and blending once per context, and later draws rely on that state
 * staying bound. When the browser takes the context away the renderer only marks itself lost; once
 * it is given back, the old GL names and texture ids are dropped and Init runs again.
 */
#include "engine/platform/web/web_gl_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>

namespace engine::platform {
namespace {

constexpr int kBytesPerPixel = 4;

// GLSL ES 1.00 runs on WebGL 1 and 2 alike. Positions arrive in output pixels, y down.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uOutputSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = clamp(aColor, 0.0, 1.0);
    vec2 clip = aPosition / uOutputSize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
}
)";

// Glyph atlases are large, so texture coordinates want all the precision a phone offers.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Fixed locations that Link gives the shader's inputs, so Init can describe the vertex layout
// without asking the program where they ended up.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };

// Returns 0 with the compiler's log in `error`, cut to 511 characters. A failed shader is deleted
// here, so the caller owns only a non-zero result.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    // Skipped when the vertex shader failed, so `error` keeps the first failure.
    GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // A binding takes effect only at the next link, so these come before glLinkProgram.
    glBindAttribLocation(program, kPosition, "aPosition");
    glBindAttribLocation(program, kUv, "aUv");
    glBindAttribLocation(program, kColor, "aColor");
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion and go away with the program, so
    // neither outcome below has to clean them up.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Acts on whichever texture is bound, so callers bind theirs first. The filter has to be set: GL's
// default minifying filter expects mipmaps, and a texture without them would sample as black.
void SetSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping is also what lets WebGL 1 sample textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A clip edge lands on the pixel boundary nearest to it, as on the desktop.
int RoundEdge(float edge) {
    // Halves round up on both sides of zero: 10.5 becomes 11 and -0.5 becomes 0.
    return static_cast<int>(std::floor(edge + 0.5f));
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreateContext(const std::string& selector, int version) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the page never shows through the game
    // Triangles simply cover each other in the order they are drawn, so depth and stencil buffers
    // would only cost memory.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The canvas may be emptied once it has been shown; what carries a picture over to the next
    // frame is the frame texture.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = version;
    attributes.minorVersion = 0;
    return emscripten_webgl_create_context(selector.c_str(), &attributes);
}

// Answering true keeps the browser's default from happening: for a lost context the default is
// never to give it back.
EM_BOOL OnLost(int, const void*, void* renderer) {
    static_cast<WebGlRenderer*>(renderer)->LoseContext();
    return EM_TRUE;
}

EM_BOOL OnRestored(int, const void*, void* renderer) {
    static_cast<WebGlRenderer*>(renderer)->RestoreContext();
    return EM_TRUE;
}

}  // namespace

// Tries WebGL 2 first and WebGL 1 after it. The version has to be recorded before Init, which
// decides from it whether 32-bit indices are built in.
std::unique_ptr<WebGlRenderer> WebGlRenderer::ForCanvas(const std::string& selector,
                                                        std::string& error) {
    std::unique_ptr<WebGlRenderer> renderer(new WebGlRenderer(selector));
    renderer->context_ = CreateContext(selector, 2);
    renderer->webglVersion_ = 2;
    if (renderer->context_ <= 0) {
        renderer->context_ = CreateContext(selector, 1);
        renderer->webglVersion_ = 1;
    }
    if (renderer->context_ <= 0) {
        error = "this browser offers no WebGL";
        return nullptr;
    }
    emscripten_webgl_make_context_current(renderer->context_);
    if (!renderer->Init(error)) return nullptr;
    // The callbacks hold a raw pointer to this renderer, so they are registered only once it
    // works, and the destructor takes them off again.
    renderer->ListenForContextLoss();
    return renderer;
}

void WebGlRenderer::ListenForContextLoss() {
    emscripten_set_webglcontextlost_callback(selector_.c_str(), this, EM_FALSE, &OnLost);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), this, EM_FALSE, &OnRestored);
}

// Makes no GL calls, as there is no context to take them. With frameKept_ cleared, KeepsLastFrame
// answers false and the next frame is drawn whole.
void WebGlRenderer::LoseContext() {
    contextLost_ = true;
    frameKept_ = false;
    if (lost_) lost_();
}

// nextTexture_ is not reset, so an id from before the loss cannot come to mean a texture created
// afterwards; drawing with it finds nothing.
void WebGlRenderer::RestoreContext() {
    contextLost_ = false;
    // Every name of the old context is gone with it; the engine's ids for them are forgotten, so
    // nothing can draw with a texture that no longer holds its picture.
    textures_.clear();
    program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    frameTexture_ = frameBuffer_ = 0;
    // An empty size matches no real output, so the next frame builds a new frame texture instead
    // of taking the old size as settled.
    frameSize_ = {};
    frameUnavailable_ = false;
    frameKept_ = drawingToFrame_ = false;
    emscripten_webgl_make_context_current(context_);
    std::string error;
    if (!Init(error)) {
        // A context given back that cannot run the shader is as good as none: draw nothing.
        contextLost_ = true;
        std::fprintf(stderr, "lumo: the drawing context came back unusable (%s)\n", error.c_str());
        return;
    }
    // Comes last because Init must have rebuilt the GL state before the callback can create
    // textures again.
    if (restored_) restored_();
}

bool WebGlRenderer::Init(std::string& error) {
    // Without 32-bit indices SubmitTriangles narrows them to 16 bits, which limits a single draw
    // to 65536 vertices.
    uintIndices_ = webglVersion_ >= 2 ||
                   emscripten_webgl_enable_extension(context_, "OES_element_index_uint") != 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    program_ = Link(error);
    if (program_ == 0) return false;
    glUseProgram(program_);
    outputSizeUniform_ = glGetUniformLocation(program_, "uOutputSize");
    // The sampler reads unit 0, the unit made active below; every later glBindTexture relies on it
    // staying active.
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Both buffers stay bound from here on: SubmitTriangles fills them without binding, and the
    // attribute pointers below attach to the vertex buffer bound at this moment.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex is read as 8 packed floats");
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));

    // Stands in for texture id 0: sampling white gives 1 in every channel, so the shader's product
    // is the vertex colour alone.
    const std::uint8_t white[kBytesPerPixel] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    SetSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha, as the desktop blends: colour by source alpha, alpha accumulated.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

WebGlRenderer::~WebGlRenderer() {
    // Reached when ForCanvas got no context: nothing was created or registered.
    if (context_ <= 0) return;
    // Taken off first, so no loss event can reach a renderer that is being destroyed.
    emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
    // GL calls go to the current context, which need not be this one by now.
    emscripten_webgl_make_context_current(context_);
    for (auto& [id, entry] : textures_) glDeleteTextures(1, &entry.gl);
    ForgetFrameTexture();
    if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    if (program_ != 0) glDeleteProgram(program_);
    emscripten_webgl_destroy_context(context_);
}

// Returns 0 without creating anything when a side is not positive or exceeds what the GPU allows.
TextureId WebGlRenderer::CreateTexture(int w, int h, const std::uint8_t* rgba) {
    if (w <= 0 || h <= 0 || w > std::numeric_limits<int>::max() / kBytesPerPixel) return 0;
    if (w > maxTextureSize_ || h > maxTextureSize_) return 0;
    GLuint gl = 0;
    glGenTextures(1, &gl);
    glBindTexture(GL_TEXTURE_2D, gl);
    SetSampling();
    // Without pixels the texture starts transparent, as SDL's do (WebGL clears new storage).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const TextureId id = nextTexture_++;
    textures_[id] = TextureEntry{gl, w, h};
    return id;
}

// Reads w × h × 4 bytes from `rgba` with no padding between rows, so a 10 × 2 patch takes 80
// bytes. An unknown id, null pixels or a region that RegionInside refuses leaves the texture as it
// was.
void WebGlRenderer::UpdateTexture(TextureId id, int x, int y, int w, int h,
                                  const std::uint8_t* rgba) {
    const auto found = textures_.find(id);
    if (found == textures_.end() || rgba == nullptr) return;
    const TextureEntry& entry = found->second;
    if (!RegionInside({entry.w, entry.h}, x, y, w, h)) return;
    glBindTexture(GL_TEXTURE_2D, entry.gl);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void WebGlRenderer::DestroyTexture(TextureId id) {
    const auto found = textures_.find(id);
    if (found == textures_.end()) return;
    glDeleteTextures(1, &found->second.gl);
    textures_.erase(found);
}

Size WebGlRenderer::OutputSize() const {
    // A lost context may say its drawing buffer is empty; the game's layout stays as it was.
    if (contextLost_) return lastOutputSize_;
    Size size;
    emscripten_webgl_get_drawing_buffer_size(context_, &size.w, &size.h);
    lastOutputSize_ = size;
    return size;
}

// Leaves frameSize_ alone on purpose: UseFrameTexture needs it to remember a size that already
// failed.
void WebGlRenderer::ForgetFrameTexture() {
    if (frameBuffer_ != 0) glDeleteFramebuffers(1, &frameBuffer_);
    if (frameTexture_ != 0) glDeleteTextures(1, &frameTexture_);
    frameBuffer_ = frameTexture_ = 0;
    frameKept_ = false;
}

// Makes the frame texture at most once per size, whether that works or not. With a limit of 4096,
// an output 5000 wide fails once and then returns false at the size comparison each frame, with no
// new allocation or log line; a resize to 1920 tries again.
bool WebGlRenderer::UseFrameTexture(Size size) {
    if (size.w <= 0 || size.h <= 0) return false;
    if (frameSize_ == size) return !frameUnavailable_ && frameTexture_ != 0;
    ForgetFrameTexture();
    frameSize_ = size;
    // Assumes failure until the framebuffer proves complete, so each early return below leaves the
    // size marked as unusable.
    frameUnavailable_ = true;
    if (size.w > maxTextureSize_ || size.h > maxTextureSize_) return false;
    glGenTextures(1, &frameTexture_);
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    // Copied to the canvas pixel for pixel: every pixel samples its own texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.w, size.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    // A texture the GPU had no memory for leaves the framebuffer incomplete too.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        ForgetFrameTexture();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        std::fprintf(stderr, "lumo: no frame texture of %dx%d; frames are drawn whole\n", size.w,
                     size.h);
        return false;
    }
    frameUnavailable_ = false;
    return true;
}

// Each frame starts without a clip, as the scissor of the previous one would otherwise limit the
// clear in BeginFrame. The viewport and uOutputSize set here also serve the copy in Present.
void WebGlRenderer::TargetFrame(Size size) {
    drawingToFrame_ = UseFrameTexture(size);
    glBindFramebuffer(GL_FRAMEBUFFER, drawingToFrame_ ? frameBuffer_ : 0);
    clipIsEmpty_ = false;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.w, size.h);
    // The vertex shader divides by this size, so an empty output counts as 1 × 1.
    glUniform2f(outputSizeUniform_, static_cast<float>(std::max(size.w, 1)),
                static_cast<float>(std::max(size.h, 1)));
}

void WebGlRenderer::BeginFrame(Color clear) {
    TargetFrame(OutputSize());
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // True from the clear onward, since nothing of an older frame is left in the texture. Drawing
    // straight to the canvas keeps nothing.
    frameKept_ = drawingToFrame_;
}

// Comparing with the current output size makes a resize since the last frame force a whole redraw.
bool WebGlRenderer::KeepsLastFrame() const {
    return !contextLost_ && frameKept_ && frameSize_ == OutputSize();
}

void WebGlRenderer::ContinueFrame() {
    TargetFrame(OutputSize());
    // Drawn straight to the canvas after all (cannot happen after KeepsLastFrame said true):
    // what the canvas holds is not the last frame.
    if (!drawingToFrame_) frameKept_ = false;
}

// Clearing ignores blending, so a translucent colour replaces what was there, alpha included,
// rather than mixing with it.
void WebGlRenderer::FillClip(Color color) {
    if (clipIsEmpty_) return;
    // Clearing keeps to the scissor rectangle.
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Leaves the canvas bound, so the next drawing has to start with BeginFrame or ContinueFrame to
// reach the frame texture again.
void WebGlRenderer::Present() {
    if (contextLost_ || !drawingToFrame_) return;
    const float w = static_cast<float>(frameSize_.w), h = static_cast<float>(frameSize_.h);
    // GL keeps the texture's bottom row first: the top of the output samples v = 1.
    const Vertex quad[6] = {
        {0, 0, 0, 1, Color::White()}, {w, 0, 1, 1, Color::White()}, {w, h, 1, 0, Color::White()},
        {0, 0, 0, 1, Color::White()}, {w, h, 1, 0, Color::White()}, {0, h, 0, 0, Color::White()},
    };
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // The frame is already blended; blending it again by its own alpha would mix in whatever the
    // canvas held.
    glDisable(GL_BLEND);
    // Goes past DrawTriangles, which looks up engine ids rather than GL names and would drop the
    // copy if the frame ended with an empty clip.
    SubmitTriangles(frameTexture_, quad, 6, nullptr, 0);
    glEnable(GL_BLEND);
}

// A size of zero or less removes the clip, while a positive one that rounds to no pixels hides
// everything: x = 10.2 with w = 0.2 has both edges at 10, so nothing is drawn.
void WebGlRenderer::SetClip(const Rect& clip) {
    if (clip.w <= 0 || clip.h <= 0) {
        clipIsEmpty_ = false;
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const int left = RoundEdge(clip.x);
    const int top = RoundEdge(clip.y);
    // Rounds the far edge, not the width, so clips that share an edge meet exactly: x = 10.4 with
    // w = 10.4 ends at 21, where a neighbour starting at 20.8 begins.
    const int right = RoundEdge(clip.x + clip.w);
    const int bottom = RoundEdge(clip.y + clip.h);
    clipIsEmpty_ = right <= left || bottom <= top;
    // The previous scissor stays in force here, so FillClip and DrawTriangles have to check
    // clipIsEmpty_ themselves.
    if (clipIsEmpty_) return;
    // GL counts scissor rows from the bottom of the output.
    const Size size = OutputSize();
    glEnable(GL_SCISSOR_TEST);
    // In an output 600 high, a clip from row 100 to 150 starts at GL row 450 and is 50 rows high.
    glScissor(left, size.h - bottom, right - left, bottom - top);
}

// Id 0 means untextured and draws with the white texture; any other id that is not in the map
// draws nothing, which covers ids from before a context loss.
void WebGlRenderer::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
    if (vertices == nullptr || vertexCount < 3 || clipIsEmpty_) return;
    GLuint gl = whiteTexture_;
    if (texture != 0) {
        const auto found = textures_.find(texture);
        if (found == textures_.end()) return;
        gl = found->second.gl;
    }
    SubmitTriangles(gl, vertices, vertexCount, indices, indexCount);
}

// Takes a GL texture name, not an engine id, and draws to whichever framebuffer is bound. Null
// indices or a count of 0 use the vertices in order, three to a triangle.
void WebGlRenderer::SubmitTriangles(unsigned gl, const Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    glBindTexture(GL_TEXTURE_2D, gl);
    // Replaces the buffer's whole storage on each draw, so the driver need not wait for earlier
    // draws still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * sizeof(Vertex), vertices,
                 GL_STREAM_DRAW);
    const bool indexed = indices != nullptr && indexCount > 0;
    if (!indexed) {
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
        return;
    }
    // An index outside the vertices would read whatever the buffer held before; such a draw is
    // dropped whole, as a malformed mesh should be.
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return;
    if (uintIndices_) {
        // The ints can be read as unsigned because the loop above has ruled out negative ones.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount) * sizeof(int),
                     indices, GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // With 65536 vertices the highest index is 65535, the largest 16 bits can hold; one vertex
    // more and the draw is dropped.
    if (vertexCount > std::numeric_limits<std::uint16_t>::max() + 1) return;
    // Narrowing loses nothing, as each index was checked to be below vertexCount.
    shortIndices_.assign(indices, indices + indexCount);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(shortIndices_.size() * sizeof(std::uint16_t)),
                 shortIndices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

bool WebGlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, Size& size) {
    if (contextLost_) return false;
    size = OutputSize();
    if (size.w <= 0 || size.h <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(size.w) * kBytesPerPixel;
    rgba.resize(row * static_cast<std::size_t>(size.h));
    // Prefers the kept frame, which survives presenting; the canvas is read only when no kept
    // frame matches the output's size.
    glBindFramebuffer(GL_FRAMEBUFFER, frameKept_ && frameSize_ == size ? frameBuffer_ : 0);
    glReadPixels(0, 0, size.w, size.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; the engine wants the top first.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows in pairs from the outside in. With 5 rows it swaps 0 with 4 and 1 with 3, and row
    // 2 stays in place.
    for (int top = 0, bottom = size.h - 1; top < bottom; ++top, --bottom) {
        auto* a = rgba.data() + static_cast<std::size_t>(top) * row;
        auto* b = rgba.data() + static_cast<std::size_t>(bottom) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine::platform
