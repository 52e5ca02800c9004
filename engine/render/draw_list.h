#pragma once
// One frame's geometry in layout coordinates, gathered before anything reaches the renderer so
// that consecutive quads sharing a texture and a clip become one DrawTriangles call, and so the
// glyph atlas can be uploaded after every label has asked for its glyphs.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/platform.h"

namespace engine {

struct Texture;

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
        Rect clip;  // layout coordinates; w <= 0: no clip
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from the batch's first vertex
    };

    void Clear();
    // Later quads are clipped to this layout rectangle (w <= 0: not clipped).
    void SetClip(const Rect& clip) { clip_ = clip; }
    // Corners in layout coordinates in the order top-left, top-right, bottom-right,
    // bottom-left of the picture; uv covers the same corners.
    void AddQuad(const DrawTexture& texture, const std::array<Vec2, 4>& corners, const Rect& uv,
                 Color color);
    void AddRect(const DrawTexture& texture, const Rect& rect, const Rect& uv, Color color);

    using Resolver = std::function<platform::TextureId(const DrawTexture&)>;
    // Draws every batch, mapping layout coordinates by `scale` then `offset` (the letterbox).
    // Batches whose texture resolves to 0 (a picture that could not be uploaded) draw nothing.
    void Submit(platform::Renderer& renderer, const Resolver& resolve, float scale, Vec2 offset);

    const std::vector<Batch>& Batches() const { return batches_; }
    std::size_t QuadCount() const { return vertices_.size() / 4; }

  private:
    Batch& BatchFor(const DrawTexture& texture);

    std::vector<platform::Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    std::vector<platform::Vertex> scratch_;
    Rect clip_;
};

}  // namespace engine
