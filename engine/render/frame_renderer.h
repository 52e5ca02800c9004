#pragma once
// Step 7 of the frame: the camera's background over the letterboxed layout (the bars stay
// black), the world's sprites through the main camera, then the canvases in sort order. The
// geometry is gathered first and submitted in batches per texture, after the glyph atlas has
// been uploaded with everything the labels asked for.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/platform.h"
#include "engine/render/damage_tracker.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Engine;
class GlyphAtlas;
class SpriteRenderer;

class FrameRenderer {
  public:
    explicit FrameRenderer(Engine& engine) : engine_(engine) {}
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Forgets what was made on the previous renderer (it frees its own textures).
    void SetRenderer(platform::Renderer* renderer);
    // Draws the current state and presents it: only the parts that differ from the last frame
    // where the renderer keeps its frame, the whole frame otherwise. False when nothing was
    // presented (no renderer, or no pixel would change).
    bool Draw();
    // The next Draw draws the whole frame (screenshots, and whatever no longer trusts the pixels).
    void Invalidate();
    // Whether the output changed since the last Draw (a resized window, or a window surface made
    // again at its size, needs a new frame even when the scene did not change).
    bool OutputChanged() const;

    // What the last Draw submitted (benchmarks and tests look at the batching).
    const DrawList& LastFrame() const { return list_; }
    int LastDrawCalls() const { return drawCalls_; }
    // Output pixels the last Draw drew again (the whole output for a whole frame).
    long long LastRedrawnArea() const { return redrawnArea_; }

  private:
    void GatherWorld();
    void GatherCanvases();
    void UploadGlyphs();
    // Makes the renderer's texture of an atlas page, and gives it the page's used rows from
    // `from` on.
    void MakePage(const GlyphAtlas& atlas, int page);
    void UploadRows(const GlyphAtlas& atlas, int page, int from);
    platform::TextureId Resolve(const DrawTexture& texture);

    Engine& engine_;
    platform::Renderer* renderer_ = nullptr;
    DrawList list_;
    std::vector<UiNode> nodes_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<platform::TextureId> pages_;
    // How many rows from the top each page's texture has as the atlas has them; the rest it
    // has never been given.
    std::vector<int> pageRows_;
    std::vector<std::uint8_t> uploadScratch_;
    platform::Size drawnSize_;
    DamageTracker damage_;
    int drawCalls_ = 0;
    long long redrawnArea_ = 0;
};

}  // namespace engine
