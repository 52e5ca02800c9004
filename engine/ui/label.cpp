/*
 * Turns a label's text and style into glyph quads in two stages. Setters that affect the layout go
 * through Invalidate, which only marks it stale; the work waits until Layout, PreferredSize or
 * AppendDraw reaches LayoutIn. AppendDraw then places the cached quads, so position, scale, colour
 * and the visible character count apply at drawing time without a new layout.
 */
#include "engine/ui/label.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/visual_change.h"
#include "engine/ui/font_service.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Label::Label(std::string text, int fontSize, Color color) : text_(std::move(text)) {
    style_.pixelSize = fontSize;
    SetColor(color);
    SetRaycastTarget(false);
}

void Label::Invalidate() {
    dirty_ = true;
    MarkVisualChange(*this);
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void Label::SetFontSize(int pixelSize) {
    if (pixelSize == style_.pixelSize) return;
    style_.pixelSize = pixelSize;
    Invalidate();
}

void Label::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    if (h == style_.horizontalAlign && v == style_.verticalAlign) return;
    style_.horizontalAlign = h;
    style_.verticalAlign = v;
    Invalidate();
}

void Label::SetWrap(bool wrap) {
    if (wrap == style_.wrap) return;
    style_.wrap = wrap;
    Invalidate();
}

void Label::SetLineSpacing(float spacing) {
    if (spacing == style_.lineSpacing) return;
    style_.lineSpacing = spacing;
    Invalidate();
}

void Label::SetVisibleCharacters(int count) {
    // Every negative count is stored as -1, so going from -1 to -5 changes nothing. The layout
    // stays valid because AppendDraw does the hiding.
    SetVisual(*this, visible_, count < 0 ? -1 : count);
}

const TextLayout* Label::LayoutIn(Vec2 boxSize, FontService& fonts) {
    const Font* font = fonts.GetFont();
    if (!font) return nullptr;
    if (dirty_ || boxSize != laidOutSize_ || fontGeneration_ != fonts.Generation()) {
        // The box starts at 0, 0, so the result holds wherever the label sits and only its size
        // matters.
        LayoutText(fonts.Atlas(), *font, text_, style_, {0, 0, boxSize.x, boxSize.y}, layout_);
        dirty_ = false;
        laidOutSize_ = boxSize;
        fontGeneration_ = fonts.Generation();
        ++layouts_;
    }
    // Points into this label: the next layout overwrites what it refers to.
    return &layout_;
}

const TextLayout* Label::Layout() {
    if (!Registry()) return nullptr;
    Rect local = SpaceOf(GetObject()).local;
    return LayoutIn({local.w, local.h}, GetEngine().Fonts());
}

Vec2 Label::PreferredSize() {
    const TextLayout* layout = Layout();
    return layout ? Vec2{layout->preferredWidth, layout->preferredHeight} : Vec2{};
}

void Label::AppendDraw(DrawList& list, const UiSpace& space, FontService& fonts) {
    if (text_.empty()) return;
    const TextLayout* layout = LayoutIn({space.local.w, space.local.h}, fonts);
    if (!layout) return;
    Rect box = space.LayoutRect();
    Vec2 k = space.toLayout.Scale();
    // Glyph bitmaps are drawn at whole layout pixels so unscaled text stays sharp.
    float ox = std::round(box.x), oy = std::round(box.y);
    Color color = DrawColor();
    for (const GlyphQuad& q : layout->quads) {
        // A count of 3 draws indices 0 to 2, and a count of 0 draws none.
        if (visible_ >= 0 && q.codePointIndex >= static_cast<std::uint32_t>(visible_)) continue;
        // Only the origin is rounded: with box.x 10.4, q.rect.x 5 and k.x 2, the quad lands at 10
        // + 10 = 20.
        list.AddRect(DrawTexture::Glyphs(q.page),
                     {ox + q.rect.x * k.x, oy + q.rect.y * k.y, q.rect.w * k.x, q.rect.h * k.y},
                     q.uv, color);
    }
}

void Label::Dump(nlohmann::json& entry) const {
    Graphic::Dump(entry);
    entry["text"] = text_;
    entry["fontSize"] = style_.pixelSize;
}

}  // namespace engine
