#include "engine/render/damage_tracker.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Past this share of the output changed, one whole pass costs less than many clipped ones.
constexpr double kWholeShare = 0.6;
// More separate rectangles than this are drawn as their common bounds: every rectangle is a
// pass over the draws that touch it.
constexpr std::size_t kMaxRects = 12;

std::uint64_t Mix(std::uint64_t tile, std::uint64_t draw) {
    // Order matters: the same draws in another order can blend to other pixels.
    std::uint64_t h = (tile ^ draw) * 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

}  // namespace

void Fingerprint::Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        state_ ^= bytes[i];
        state_ *= 0x100000001b3ull;
    }
}

void DamageTracker::Begin(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        columns_ = (std::max(width, 0) + kTileSize - 1) / kTileSize;
        rows_ = (std::max(height, 0) + kTileSize - 1) / kTileSize;
        previous_.clear();
        valid_ = false;
    }
    current_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
}

void DamageTracker::Add(const PixelRect& bounds, std::uint64_t fingerprint) {
    const PixelRect r = Intersect(bounds, {0, 0, width_, height_});
    if (r.Empty()) return;
    const int c0 = r.x / kTileSize, c1 = (r.Right() - 1) / kTileSize;
    const int r0 = r.y / kTileSize, r1 = (r.Bottom() - 1) / kTileSize;
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            std::uint64_t& tile = current_[static_cast<std::size_t>(row * columns_ + col)];
            tile = Mix(tile, fingerprint);
        }
}

void DamageTracker::Finish() {
    rects_.clear();
    whole_ = !valid_ || previous_.size() != current_.size();
    if (!whole_) {
        MergeRuns();
        long long area = 0;
        PixelRect bounds = rects_.empty() ? PixelRect{} : rects_.front();
        for (const PixelRect& r : rects_) {
            area += static_cast<long long>(r.w) * r.h;
            const int right = std::max(bounds.Right(), r.Right());
            const int bottom = std::max(bounds.Bottom(), r.Bottom());
            bounds.x = std::min(bounds.x, r.x);
            bounds.y = std::min(bounds.y, r.y);
            bounds.w = right - bounds.x;
            bounds.h = bottom - bounds.y;
        }
        if (rects_.size() > kMaxRects) {
            rects_.assign(1, bounds);
            area = static_cast<long long>(bounds.w) * bounds.h;
        }
        whole_ = static_cast<double>(area) >
                 kWholeShare * static_cast<double>(width_) * static_cast<double>(height_);
    }
    if (whole_) rects_.clear();
    previous_.swap(current_);
    valid_ = true;
}

// Runs of changed tiles along each row, stacked with the same run in the rows below.
void DamageTracker::MergeRuns() {
    std::vector<std::size_t> open;  // indices into rects_ that ended on the previous row
    std::vector<std::size_t> next;
    for (int row = 0; row < rows_; ++row) {
        next.clear();
        int col = 0;
        while (col < columns_) {
            auto changed = [&](int c) {
                const auto i = static_cast<std::size_t>(row * columns_ + c);
                return current_[i] != previous_[i];
            };
            if (!changed(col)) {
                ++col;
                continue;
            }
            int end = col;
            while (end < columns_ && changed(end)) ++end;
            const int x = col * kTileSize;
            const int w = std::min(end * kTileSize, width_) - x;
            const int y = row * kTileSize;
            const int h = std::min(y + kTileSize, height_) - y;
            auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return rects_[i].x == x && rects_[i].w == w;
            });
            if (above != open.end()) {
                rects_[*above].h = y + h - rects_[*above].y;
                next.push_back(*above);
            } else {
                rects_.push_back({x, y, w, h});
                next.push_back(rects_.size() - 1);
            }
            col = end;
        }
        open.swap(next);
    }
}

}  // namespace engine
