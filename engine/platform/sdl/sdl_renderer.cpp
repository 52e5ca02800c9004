#include "engine/platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/pixel_rect.h"
#include "engine/platform/sdl/sdl_window.h"

namespace engine::platform {
namespace {

// Byte order R, G, B, A in memory on any endianness, which is what Image and the engine use.
constexpr Uint32 kRgbaFormat = SDL_PIXELFORMAT_RGBA32;
constexpr int kBytesPerPixel = 4;
// SDL's software blitters have fast paths for this layout that they lack for RGBA32, which makes
// tinted and translucent draws about 40% cheaper headless; read-back converts to RGBA anyway.
constexpr Uint32 kOffscreenFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdlColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void UseStraightAlpha(SDL_Renderer* renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Let SDL queue draws and submit them together; we never touch the graphics API behind its back.
void AllowBatching() {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

// What the renderer's OpenGL calls itself (glGetString(GL_RENDERER)); empty when it is not
// OpenGL. SDL has made the renderer's context current.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return "";
    if (std::string_view(info.name).substr(0, 6) != "opengl") return "";
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return "";
    const GLubyte* name = getString(GL_RENDERER);
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SdlWindow& window, bool vsync,
                                                    RendererChoice choice, std::string& error) {
    AllowBatching();
    SDL_Window* handle = window.Handle();
    auto onSurface = [&](SDL_Renderer* renderer, const std::string& why) {
        UseStraightAlpha(renderer);
        auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
        made->WatchWindowSurface(handle);
        made->choice_ = "the CPU into the window surface: " + why;
        return made;
    };
    std::string why;
    if (choice == RendererChoice::Auto) {
        const GlOutlook outlook = LookAtWindowGl(handle);
        why = outlook.reason;
        if (outlook.softwareOnly) {
            if (SDL_Renderer* renderer = CreateForWindowSurface(handle))
                return onSurface(renderer, why);
            why = std::string("no window surface (") + SDL_GetError() + ")";
        }
    } else if (choice == RendererChoice::Cpu) {
        if (SDL_Renderer* renderer = CreateForWindowSurface(handle))
            return onSurface(renderer, "chosen on the command line");
        why = std::string("no window surface (") + SDL_GetError() + ")";
    } else {
        why = "chosen on the command line";
    }

    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(handle, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (renderer != nullptr && choice == RendererChoice::Auto) {
        const std::string gl = GlRendererName(renderer);
        if (NamesSoftwareRasteriser(gl)) {
            // Found out only now: what the rasteriser loaded stays loaded, but every frame is
            // still much cheaper drawn on the CPU directly.
            SDL_DestroyRenderer(renderer);
            if (SDL_Renderer* cpu = CreateForWindowSurface(handle))
                return onSurface(cpu, "OpenGL is " + gl);
            why = "OpenGL is " + gl + ", and there is no window surface";
            renderer = SDL_CreateRenderer(handle, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
        } else if (!gl.empty()) {
            why = "OpenGL is " + gl;
        }
    }
    if (renderer == nullptr) {
        const std::string glError = SDL_GetError();
        if (choice != RendererChoice::Cpu) {
            if (SDL_Renderer* cpu = CreateForWindowSurface(handle))
                return onSurface(cpu, "no accelerated renderer (" + glError + ")");
        }
        renderer = SDL_CreateRenderer(handle, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
        if (renderer == nullptr) {
            error = "cannot create a renderer: " + glError;
            return nullptr;
        }
    }
    UseStraightAlpha(renderer);
    auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
    made->choice_ = "the accelerated renderer: " + why;
    return made;
}

SDL_Renderer* SdlRenderer::CreateForWindowSurface(SDL_Window* window) {
    // The window surface must be the window's own pixels (memory shared with the X server, a
    // bitmap on Windows), not SDL's stand-in for them drawn through an accelerated renderer,
    // which would load OpenGL after all. Where the system has no such pixels there is no
    // surface, and the window is drawn through the accelerated renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void SdlRenderer::WatchWindowSurface(SDL_Window* window) {
    window_ = window;
    SDL_AddEventWatch(&SdlRenderer::OnWindowEvent, this);
}

int SdlRenderer::OnWindowEvent(void* renderer, SDL_Event* event) {
    auto* self = static_cast<SdlRenderer*>(renderer);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != SDL_GetWindowID(self->window_))
        return 0;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL makes a new surface (at a new size or the same one): the last frame is gone
            // with the old one.
            self->surfaceWatch_.OnWindowEvent(WindowSurfaceWatch::Event::SizeChanged);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The display lost what it showed of the window (it was covered, or shown again).
            // The next frame draws it whole, which also mends a surface SDL made again meanwhile.
            self->surfaceWatch_.OnWindowEvent(WindowSurfaceWatch::Event::Exposed);
            break;
        default:
            break;
    }
    return 0;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int w, int h, std::string& error) {
    if (w <= 0 || h <= 0) {
        error = "offscreen size must be positive";
        return nullptr;
    }
    AllowBatching();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kOffscreenFormat);
    if (surface == nullptr) {
        error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("cannot create a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    UseStraightAlpha(renderer);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {}

SdlRenderer::~SdlRenderer() {
    if (window_ != nullptr) SDL_DelEventWatch(&SdlRenderer::OnWindowEvent, this);
    for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

TextureId SdlRenderer::CreateTexture(int w, int h, const std::uint8_t* rgba) {
    if (w <= 0 || h <= 0 || w > std::numeric_limits<int>::max() / kBytesPerPixel) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kRgbaFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) return 0;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (rgba != nullptr) SDL_UpdateTexture(texture, nullptr, rgba, w * kBytesPerPixel);
    const TextureId id = nextTexture_++;
    textures_[id] = TextureEntry{texture, w, h};
    return id;
}

void SdlRenderer::UpdateTexture(TextureId id, int x, int y, int w, int h,
                                const std::uint8_t* rgba) {
    const auto found = textures_.find(id);
    if (found == textures_.end() || rgba == nullptr) return;
    const TextureEntry& entry = found->second;
    if (!RegionInside({entry.w, entry.h}, x, y, w, h)) return;
    const SDL_Rect region{x, y, w, h};
    SDL_UpdateTexture(entry.texture, &region, rgba, w * kBytesPerPixel);
}

void SdlRenderer::DestroyTexture(TextureId id) {
    const auto found = textures_.find(id);
    if (found == textures_.end()) return;
    SDL_DestroyTexture(found->second.texture);
    textures_.erase(found);
}

Size SdlRenderer::OutputSize() const {
    // Between frames no target is set, and during one the target has the output's size.
    Size size;
    SDL_GetRendererOutputSize(renderer_, &size.w, &size.h);
    return size;
}

bool SdlRenderer::UseFrameTarget() {
    // The memory surface and the window surface keep their pixels by themselves.
    if (surface_ != nullptr || window_ != nullptr) return true;
    const Size size = OutputSize();
    if (frame_ != nullptr && !(frameSize_ == size)) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        frameKept_ = false;
    }
    if (frame_ == nullptr && !frameUnsupported_ && size.w > 0 && size.h > 0) {
        frame_ =
            SDL_CreateTexture(renderer_, kRgbaFormat, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
        frameSize_ = size;
        // Without render targets every frame is drawn whole, straight into the window.
        frameUnsupported_ = frame_ == nullptr;
        if (frame_ != nullptr) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    if (frame_ == nullptr) return false;
    return SDL_SetRenderTarget(renderer_, frame_) == 0;
}

void SdlRenderer::BeginFrame(Color clear) {
    const bool target = UseFrameTarget();
    clipIsEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdlColor(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    frameKept_ = target;
    if (window_ != nullptr) {
        const SDL_Surface* surface = SDL_GetWindowSurface(window_);
        surfaceWatch_.DrawnWhole(surface, surface != nullptr ? surface->pixels : nullptr);
    }
    drawnWhole_ = true;
    drawnRects_.clear();
}

bool SdlRenderer::SurfaceLost() const {
    // After an event SDL may not have made the new surface yet; asking for it is left to the
    // drawing that follows.
    if (surfaceWatch_.LostByEvent()) return true;
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    return surfaceWatch_.Lost(surface, surface != nullptr ? surface->pixels : nullptr);
}

bool SdlRenderer::OutputLost() const {
    return window_ != nullptr && SurfaceLost();
}

bool SdlRenderer::KeepsLastFrame() const {
    if (!frameKept_) return false;
    if (window_ != nullptr) return !SurfaceLost();
    return surface_ != nullptr || (frame_ != nullptr && frameSize_ == OutputSize());
}

void SdlRenderer::ContinueFrame() {
    if (!UseFrameTarget()) frameKept_ = false;
    clipIsEmpty_ = false;
    hasClip_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawnWhole_ = false;
    drawnRects_.clear();
}

void SdlRenderer::NoteDrawn() {
    if (window_ == nullptr || drawnWhole_) return;
    if (!hasClip_) {
        drawnWhole_ = true;
        return;
    }
    if (clip_.Empty()) return;  // wholly outside the output: SDL drew nothing
    if (drawnRects_.empty() || !(drawnRects_.back() == clip_)) drawnRects_.push_back(clip_);
}

void SdlRenderer::FillClip(Color color) {
    if (clipIsEmpty_) return;
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, nullptr);
    UseStraightAlpha(renderer_);
    NoteDrawn();
}

void SdlRenderer::SetClip(const Rect& clip) {
    if (clip.w <= 0 || clip.h <= 0) {
        clipIsEmpty_ = false;
        hasClip_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect pixels = SnapToPixels(clip);
    if (window_ != nullptr) {
        const Size output = OutputSize();
        hasClip_ = true;
        clip_ = Intersect(pixels, {0, 0, output.w, output.h});
    }
    // Nothing can be drawn through a clip thinner than a pixel; skip the draws rather than
    // trust every SDL backend to treat a zero-sized scissor alike.
    clipIsEmpty_ = pixels.Empty();
    if (clipIsEmpty_) return;
    const SDL_Rect rect{pixels.x, pixels.y, pixels.w, pixels.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (vertices == nullptr || vertexCount < 3 || clipIsEmpty_) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        const auto found = textures_.find(texture);
        if (found == textures_.end()) return;
        sdlTexture = found->second.texture;
    }
    scratch_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[static_cast<std::size_t>(i)] =
            SDL_Vertex{{v.x, v.y}, ToSdlColor(v.color), {v.u, v.v}};
    }
    const bool indexed = indices != nullptr && indexCount > 0;
    SDL_RenderGeometry(renderer_, sdlTexture, scratch_.data(), vertexCount,
                       indexed ? indices : nullptr, indexed ? indexCount : 0);
    NoteDrawn();
}

void SdlRenderer::Present() {
    if (window_ != nullptr) {
        // Only what this frame drew to reaches the display; the surface already holds the rest.
        SDL_RenderFlush(renderer_);
        if (drawnWhole_) {
            SDL_UpdateWindowSurface(window_);
        } else if (!drawnRects_.empty()) {
            std::vector<SDL_Rect> rects;
            rects.reserve(drawnRects_.size());
            for (const PixelRect& r : drawnRects_) rects.push_back({r.x, r.y, r.w, r.h});
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        }
        drawnWhole_ = false;
        drawnRects_.clear();
        return;
    }
    if (frame_ != nullptr && SDL_GetRenderTarget(renderer_) == frame_) {
        // The kept frame reaches the window as one opaque copy.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, Size& size) {
    size = OutputSize();
    if (size.w <= 0 || size.h <= 0) return false;
    rgba.resize(static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h) *
                kBytesPerPixel);
    // In a window the kept frame is read, which stays whole after presenting.
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    const bool fromFrame = frame_ != nullptr && frameKept_ && current != frame_;
    if (fromFrame) SDL_SetRenderTarget(renderer_, frame_);
    const int result =
        SDL_RenderReadPixels(renderer_, nullptr, kRgbaFormat, rgba.data(), size.w * kBytesPerPixel);
    if (fromFrame) SDL_SetRenderTarget(renderer_, current);
    return result == 0;
}

std::string SdlRenderer::DriverName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "";
    return info.name;
}

bool SdlRenderer::IsVsync() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

}  // namespace engine::platform
