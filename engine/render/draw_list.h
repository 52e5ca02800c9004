#pragma once
// One frame's geometry, gathered before anything reaches the renderer. This is the one batcher
// every renderer is fed by: quads that share a texture and a clip go into one DrawTriangles
// call, also when other quads were gathered between them, as long as none of those overlaps
// them (drawing non-overlapping quads in another order gives the same pixels). Gathering first
// also lets the glyph atlas be uploaded after every label has asked for its glyphs, and lets the
// frame find which of its parts differ from the last one.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/pixel_rect.h"
#include "engine/platform/platform.h"

namespace engine {

struct Texture;
class DamageTracker;

// What a quad samples, named in engine terms; the renderer's texture is looked up at submit.
struct DrawTexture {
    enum class Kind : std::uint8_t { None, Picture, GlyphPage };
    Kind kind = Kind::None;
    const Texture* picture = nullptr;
    int page = 0;

    static DrawTexture Plain() { return {}; }
    static DrawTexture Of(const Texture* picture) { return {Kind::Picture, picture, 0}; }
    static DrawTexture Glyphs(int page) { return {Kind::GlyphPage, nullptr, page}; }
    bool operator==(const DrawTexture&) const = default;
};

class DrawList {
  public:
    struct Batch {
        DrawTexture texture;
        Rect clip;    // layout coordinates; w <= 0: no clip
        Rect bounds;  // layout coordinates, around every quad of the batch
        std::vector<platform::Vertex> vertices;  // layout coordinates, four per quad
        std::vector<int> indices;                // from the batch's first vertex
        // Filled by Place: the vertices in output pixels, the pixels the clip lets through and
        // the pixels the quads can touch.
        std::vector<platform::Vertex> output;
        PixelRect pixelClip;
        PixelRect pixelBounds;
    };

    void Clear();
    // Later quads are clipped to this layout rectangle (w <= 0: not clipped).
    void SetClip(const Rect& clip) { clip_ = clip; }
    // Corners in layout coordinates in the order top-left, top-right, bottom-right,
    // bottom-left of the picture; uv covers the same corners.
    void AddQuad(const DrawTexture& texture, const std::array<Vec2, 4>& corners, const Rect& uv,
                 Color color);
    void AddRect(const DrawTexture& texture, const Rect& rect, const Rect& uv, Color color);

    // Maps the gathered quads to an output of this size, layout coordinates scaled by `scale`
    // then moved by `offset` (the letterbox). Call once after gathering, before the rest.
    void Place(float scale, Vec2 offset, platform::Size output);
    // Gives every placed quad's bounds and fingerprint to the tracker, in drawing order.
    void Track(DamageTracker& damage) const;

    using Resolver = std::function<platform::TextureId(const DrawTexture&)>;
    // Draws every placed batch; with `area`, only what falls inside it, clipped to it. Batches
    // whose texture resolves to 0 (a picture that could not be uploaded) draw nothing. Returns
    // the number of DrawTriangles calls.
    int Submit(platform::Renderer& renderer, const Resolver& resolve,
               const PixelRect* area = nullptr) const;

    std::span<const Batch> Batches() const { return {batches_.data(), used_}; }
    std::size_t QuadCount() const;

  private:
    Batch& BatchFor(const DrawTexture& texture, const Rect& bounds);

    std::vector<Batch> batches_;  // the first used_ are this frame's; the rest keep capacity
    std::size_t used_ = 0;
    Rect clip_;
    PixelRect outputRect_;
};

}  // namespace engine
