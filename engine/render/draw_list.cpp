#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/damage_tracker.h"

namespace engine {

namespace {

// How far back a quad may move to join a batch of its texture; a bound on the search, not on
// the result (a longer look rarely finds more).
constexpr std::size_t kLookBack = 16;
// Quads closer than this (layout pixels) count as overlapping, so rounding at their shared edge
// can never put a pixel under both.
constexpr float kOverlapMargin = 2;

Rect BoundsOf(const std::array<Vec2, 4>& corners) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w + kOverlapMargin && b.x < a.x + a.w + kOverlapMargin &&
           a.y < b.y + b.h + kOverlapMargin && b.y < a.y + a.h + kOverlapMargin;
}

// The pixels a run of output vertices can touch: a pixel is drawn when its centre is inside a
// triangle, so the bounds rounded outwards hold every one (one more for safety).
PixelRect PixelBoundsOf(const platform::Vertex* v, std::size_t count) {
    if (count == 0) return {};
    float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    const int left = static_cast<int>(std::floor(x0)) - 1;
    const int top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1;
    const int bottom = static_cast<int>(std::ceil(y1)) + 1;
    return {left, top, right - left, bottom - top};
}

}  // namespace

void DrawList::Clear() {
    for (std::size_t i = 0; i < used_; ++i) {
        batches_[i].vertices.clear();
        batches_[i].indices.clear();
        batches_[i].output.clear();
    }
    used_ = 0;
    clip_ = {};
}

DrawList::Batch& DrawList::BatchFor(const DrawTexture& texture, const Rect& bounds) {
    // Walk back over the batches this quad would be drawn after; it may join the first one of
    // its texture and clip as long as every batch it passes lies clear of it.
    for (std::size_t back = 0; back < std::min(used_, kLookBack); ++back) {
        Batch& b = batches_[used_ - 1 - back];
        if (b.texture == texture && b.clip == clip_) {
            b.bounds = Union(b.bounds, bounds);
            return b;
        }
        if (Overlap(b.bounds, bounds)) break;
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[used_++];
    b.texture = texture;
    b.clip = clip_;
    b.bounds = bounds;
    return b;
}

void DrawList::AddQuad(const DrawTexture& texture, const std::array<Vec2, 4>& corners,
                       const Rect& uv, Color color) {
    if (color.a <= 0) return;
    Batch& b = BatchFor(texture, BoundsOf(corners));
    const int base = static_cast<int>(b.vertices.size());
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    b.vertices.push_back({corners[0].x, corners[0].y, u0, v0, color});
    b.vertices.push_back({corners[1].x, corners[1].y, u1, v0, color});
    b.vertices.push_back({corners[2].x, corners[2].y, u1, v1, color});
    b.vertices.push_back({corners[3].x, corners[3].y, u0, v1, color});
    b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawList::AddRect(const DrawTexture& texture, const Rect& r, const Rect& uv, Color color) {
    AddQuad(
        texture,
        {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}},
        uv, color);
}

std::size_t DrawList::QuadCount() const {
    std::size_t quads = 0;
    for (const Batch& b : Batches()) quads += b.vertices.size() / 4;
    return quads;
}

void DrawList::Place(float scale, Vec2 offset, platform::Size output) {
    outputRect_ = {0, 0, output.w, output.h};
    for (std::size_t i = 0; i < used_; ++i) {
        Batch& b = batches_[i];
        b.output = b.vertices;
        for (platform::Vertex& v : b.output) {
            v.x = v.x * scale + offset.x;
            v.y = v.y * scale + offset.y;
        }
        b.pixelClip = outputRect_;
        if (b.clip.w > 0 && b.clip.h > 0)
            b.pixelClip = Intersect(
                outputRect_, SnapToPixels({b.clip.x * scale + offset.x, b.clip.y * scale + offset.y,
                                           b.clip.w * scale, b.clip.h * scale}));
        b.pixelBounds = Intersect(b.pixelClip, PixelBoundsOf(b.output.data(), b.output.size()));
    }
}

void DrawList::Track(DamageTracker& damage) const {
    for (const Batch& b : Batches()) {
        if (b.pixelBounds.Empty()) continue;
        Fingerprint common;
        common.Add(b.texture.kind);
        common.Add(b.texture.picture);
        common.Add(b.texture.page);
        common.Add(b.pixelClip);
        for (std::size_t q = 0; q + 4 <= b.output.size(); q += 4) {
            const PixelRect bounds = Intersect(b.pixelClip, PixelBoundsOf(&b.output[q], 4));
            if (bounds.Empty()) continue;
            Fingerprint quad = common;
            quad.Add(&b.output[q], 4 * sizeof(platform::Vertex));
            damage.Add(bounds, quad.Value());
        }
    }
}

int DrawList::Submit(platform::Renderer& renderer, const Resolver& resolve,
                     const PixelRect* area) const {
    int calls = 0;
    for (const Batch& b : Batches()) {
        PixelRect clip = b.pixelClip;
        if (area) {
            if (Intersect(*area, b.pixelBounds).Empty()) continue;
            clip = Intersect(*area, clip);
        }
        if (clip.Empty()) continue;
        platform::TextureId id = 0;
        if (b.texture.kind != DrawTexture::Kind::None) {
            id = resolve(b.texture);
            if (id == 0) continue;
        }
        // Whole-pixel clips: the renderer snaps them back to exactly these pixels.
        if (area || !(clip == outputRect_) || (b.clip.w > 0 && b.clip.h > 0))
            renderer.SetClip(ToRect(clip));
        else
            renderer.SetClip({});
        renderer.DrawTriangles(id, b.output.data(), static_cast<int>(b.output.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        ++calls;
    }
    renderer.SetClip({});
    return calls;
}

}  // namespace engine
