#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/font_service.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
constexpr Rect kLayoutRect{0, 0, Viewport::kLayoutWidth, Viewport::kLayoutHeight};
}

void FrameRenderer::SetRenderer(platform::Renderer* renderer) {
    if (renderer == renderer_) return;
    renderer_ = renderer;
    pages_.clear();
    pageRows_.clear();
    drawnSize_ = {};
    damage_.Invalidate();
}

void FrameRenderer::Invalidate() {
    damage_.Invalidate();
}

bool FrameRenderer::OutputChanged() const {
    return renderer_ && (!(renderer_->OutputSize() == drawnSize_) || renderer_->OutputLost());
}

void FrameRenderer::GatherWorld() {
    Camera* camera = engine_.MainCamera();
    if (!camera) return;
    sprites_ = engine_.GetScene().FindObjectsOfType<SpriteRenderer>();
    std::erase_if(sprites_, [](SpriteRenderer* s) { return !s->Enabled(); });
    std::stable_sort(sprites_.begin(), sprites_.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    for (SpriteRenderer* s : sprites_) s->AppendDraw(list_, *camera);
}

void FrameRenderer::GatherCanvases() {
    engine_.Ui().Collect(nodes_);
    FontService& fonts = engine_.Fonts();
    for (const UiNode& node : nodes_) {
        list_.SetClip(node.clip);
        node.graphic->AppendDraw(list_, node.space, fonts);
    }
}

void FrameRenderer::UploadGlyphs() {
    GlyphAtlas& atlas = engine_.Fonts().Atlas();
    const int size = atlas.PageSize();
    // Pages the renderer has not got are made from the atlas: they are new, or it was attached
    // after they were drawn into, or it lost every texture (a browser's lost drawing context).
    const std::size_t known = pages_.size();
    pages_.resize(static_cast<std::size_t>(atlas.PageCount()), 0);
    pageRows_.resize(pages_.size(), 0);
    for (int page = static_cast<int>(known); page < atlas.PageCount(); ++page)
        MakePage(atlas, page);
    if (!atlas.HasDirty()) return;
    for (const AtlasDirtyRegion& d : atlas.TakeDirty()) {
        auto page = static_cast<std::size_t>(d.page);
        // Made just above, with every glyph drawn into it so far: making it again would copy
        // the page twice and redraw the whole frame for nothing.
        if (page >= known && page < pages_.size()) continue;
        if (pages_.size() <= page) {
            pages_.resize(page + 1, 0);
            pageRows_.resize(page + 1, 0);
        }
        if (d.newPage || pages_[page] == 0) {
            // A new atlas after a font change: the page's index is known, its glyphs are not.
            if (pages_[page] != 0) {
                // Quads drawn from the old page would look alike and show other glyphs now.
                renderer_->DestroyTexture(pages_[page]);
                damage_.Invalidate();
            }
            MakePage(atlas, d.page);
            continue;
        }
        const PixelRect& r = d.rect;
        if (r.w <= 0 || r.h <= 0) continue;
        if (atlas.RowsUsed(d.page) > pageRows_[page]) {
            // The glyphs reach rows the texture has not been given: those go whole, from the
            // first row that changed, with the gaps around the new glyphs.
            UploadRows(atlas, d.page, std::min(r.y, pageRows_[page]));
            continue;
        }
        std::span<const std::uint8_t> pixels = atlas.PagePixels(d.page);
        uploadScratch_.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4);
        for (int row = 0; row < r.h; ++row)
            std::memcpy(uploadScratch_.data() + static_cast<std::size_t>(row * r.w * 4),
                        pixels.data() + (static_cast<std::size_t>(r.y + row) * size + r.x) * 4,
                        static_cast<std::size_t>(r.w) * 4);
        renderer_->UpdateTexture(pages_[page], r.x, r.y, r.w, r.h, uploadScratch_.data());
    }
}

void FrameRenderer::MakePage(const GlyphAtlas& atlas, int page) {
    const auto at = static_cast<std::size_t>(page);
    // Made empty, it is given only the rows glyphs have taken: no quad samples the others, and
    // on the CPU, copying a whole page into its new texture costs nearly half again as much as
    // making the texture.
    pages_[at] = renderer_->CreateTexture(atlas.PageSize(), atlas.PageSize(), nullptr);
    pageRows_[at] = 0;
    if (pages_[at] != 0) UploadRows(atlas, page, 0);
}

void FrameRenderer::UploadRows(const GlyphAtlas& atlas, int page, int from) {
    const auto at = static_cast<std::size_t>(page);
    const int size = atlas.PageSize();
    const int to = atlas.RowsUsed(page);
    if (to <= from) return;
    // Whole rows lie one after the other in the atlas: no copy to gather them.
    const std::size_t rowBytes = static_cast<std::size_t>(size) * 4;
    renderer_->UpdateTexture(
        pages_[at], 0, from, size, to - from,
        atlas.PagePixels(page).data() + static_cast<std::size_t>(from) * rowBytes);
    pageRows_[at] = std::max(pageRows_[at], to);
}

platform::TextureId FrameRenderer::Resolve(const DrawTexture& t) {
    switch (t.kind) {
        case DrawTexture::Kind::None:
            return 0;
        case DrawTexture::Kind::Picture:
            return t.picture ? engine_.Textures().Upload(*t.picture) : 0;
        case DrawTexture::Kind::GlyphPage: {
            auto page = static_cast<std::size_t>(t.page);
            return page < pages_.size() ? pages_[page] : 0;
        }
    }
    return 0;
}

bool FrameRenderer::Draw() {
    if (!renderer_) return false;
    platform::Size size = renderer_->OutputSize();
    Viewport& viewport = engine_.GetViewport();
    Vec2 output{static_cast<float>(size.w), static_cast<float>(size.h)};
    if (!(viewport.OutputSize() == output)) viewport.SetOutputSize(output);
    drawnSize_ = size;

    list_.Clear();
    // The layout's background; whatever lies outside it is letterbox and stays black.
    Camera* camera = engine_.MainCamera();
    list_.SetClip(kLayoutRect);
    list_.AddRect(DrawTexture::Plain(), kLayoutRect, {0, 0, 1, 1},
                  camera ? camera->background : Color::Black());
    GatherWorld();
    GatherCanvases();
    UploadGlyphs();

    Rect out = viewport.OutputRect();
    list_.Place(viewport.OutputScale(), {out.x, out.y}, size);
    damage_.Begin(size.w, size.h);
    list_.Track(damage_);
    damage_.Finish();

    auto resolve = [this](const DrawTexture& t) { return Resolve(t); };
    drawCalls_ = 0;
    redrawnArea_ = 0;
    if (damage_.Whole() || !renderer_->KeepsLastFrame()) {
        renderer_->BeginFrame(Color::Black());
        drawCalls_ = list_.Submit(*renderer_, resolve);
        redrawnArea_ = static_cast<long long>(size.w) * size.h;
    } else {
        // Only the changed parts: each is cleared to what lies under everything, the letterbox
        // black, and drawn again from every quad that reaches into it.
        if (damage_.Rects().empty()) return false;
        renderer_->ContinueFrame();
        for (const PixelRect& area : damage_.Rects()) {
            renderer_->SetClip(ToRect(area));
            renderer_->FillClip(Color::Black());
            drawCalls_ += list_.Submit(*renderer_, resolve, &area);
            redrawnArea_ += static_cast<long long>(area.w) * area.h;
        }
        renderer_->SetClip({});
    }
    renderer_->Present();
    return true;
}

}  // namespace engine
