#include "engine/render/draw_list.h"

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clip_ = {};
}

DrawList::Batch& DrawList::BatchFor(const DrawTexture& texture) {
    if (batches_.empty() || !(batches_.back().texture == texture) ||
        !(batches_.back().clip == clip_)) {
        Batch b;
        b.texture = texture;
        b.clip = clip_;
        b.firstVertex = static_cast<int>(vertices_.size());
        b.firstIndex = static_cast<int>(indices_.size());
        batches_.push_back(b);
    }
    return batches_.back();
}

void DrawList::AddQuad(const DrawTexture& texture, const std::array<Vec2, 4>& corners,
                       const Rect& uv, Color color) {
    if (color.a <= 0) return;
    Batch& b = BatchFor(texture);
    const int base = b.vertexCount;
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    vertices_.push_back({corners[0].x, corners[0].y, u0, v0, color});
    vertices_.push_back({corners[1].x, corners[1].y, u1, v0, color});
    vertices_.push_back({corners[2].x, corners[2].y, u1, v1, color});
    vertices_.push_back({corners[3].x, corners[3].y, u0, v1, color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    b.vertexCount += 4;
    b.indexCount += 6;
}

void DrawList::AddRect(const DrawTexture& texture, const Rect& r, const Rect& uv, Color color) {
    AddQuad(
        texture,
        {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}},
        uv, color);
}

void DrawList::Submit(platform::Renderer& renderer, const Resolver& resolve, float scale,
                      Vec2 offset) {
    for (const Batch& b : batches_) {
        platform::TextureId id = 0;
        if (b.texture.kind != DrawTexture::Kind::None) {
            id = resolve(b.texture);
            if (id == 0) continue;
        }
        if (b.clip.w > 0 && b.clip.h > 0)
            renderer.SetClip({b.clip.x * scale + offset.x, b.clip.y * scale + offset.y,
                              b.clip.w * scale, b.clip.h * scale});
        else
            renderer.SetClip({});
        scratch_.assign(vertices_.begin() + b.firstVertex,
                        vertices_.begin() + b.firstVertex + b.vertexCount);
        for (platform::Vertex& v : scratch_) {
            v.x = v.x * scale + offset.x;
            v.y = v.y * scale + offset.y;
        }
        renderer.DrawTriangles(id, scratch_.data(), b.vertexCount, indices_.data() + b.firstIndex,
                               b.indexCount);
    }
    renderer.SetClip({});
}

}  // namespace engine
