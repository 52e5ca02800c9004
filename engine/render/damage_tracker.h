#pragma once
// Which parts of the output a frame has to draw again. The output is cut into square tiles and
// every draw mixes its fingerprint (texture, clip, corners, colours) into the tiles its bounds
// touch, in the order of drawing. A tile with the same fingerprint as in the last frame is made
// of exactly the same draws, so its pixels are the same and it is left as it is: a typing line
// redraws the few tiles under its newest characters, not the screen.

#include <cstdint>
#include <vector>

#include "engine/core/pixel_rect.h"

namespace engine {

class DamageTracker {
  public:
    static constexpr int kTileSize = 32;

    // Starts gathering a frame of this output size (whole pixels).
    void Begin(int width, int height);
    // One draw that can change the pixels inside `bounds` (already cut to its clip).
    void Add(const PixelRect& bounds, std::uint64_t fingerprint);
    // Compares with the last frame. Whole() tells whether everything has to be drawn (first
    // frame, new size, Invalidate, or so much changed that one pass is cheaper); otherwise
    // Rects() covers every tile that differs, and is empty when nothing does.
    void Finish();
    bool Whole() const { return whole_; }
    const std::vector<PixelRect>& Rects() const { return rects_; }
    // The next frame is drawn whole (its pixels can no longer be trusted: new textures, another
    // renderer).
    void Invalidate() { valid_ = false; }

  private:
    void MergeRuns();

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<std::uint64_t> current_, previous_;
    std::vector<PixelRect> rects_;
    bool valid_ = false;
    bool whole_ = true;
};

// Fingerprints: a running 64-bit mix of whatever a draw is made of.
class Fingerprint {
  public:
    void Add(const void* data, std::size_t size);
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const { return state_; }

  private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
