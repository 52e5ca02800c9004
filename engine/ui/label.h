#pragma once
// UTF-8 text on a canvas, wrapped inside its rectangle with the Chinese line-breaking rules,
// aligned, in one colour. Its layout is cached and redone only when the text, the style, the
// rectangle's size or the font changes, so a typewriter that adds a character a frame costs one
// layout of that text per frame and moving a label costs none. Labels let clicks through unless
// told otherwise.

#include <cstdint>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Label : public ComponentOf<Label, Graphic> {
  public:
    Label() : Label(std::string()) {}
    explicit Label(std::string text, int fontSize = 24, Color color = Color::White());

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return style_.pixelSize; }
    void SetFontSize(int pixelSize);
    HorizontalAlign HAlign() const { return style_.horizontalAlign; }
    VerticalAlign VAlign() const { return style_.verticalAlign; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v = VerticalAlign::Top);
    bool Wrap() const { return style_.wrap; }
    void SetWrap(bool wrap);
    float LineSpacing() const { return style_.lineSpacing; }
    void SetLineSpacing(float spacing);
    // Shows only the first `count` characters (a typewriter that never re-lays out); -1: all.
    int VisibleCharacters() const { return visible_; }
    void SetVisibleCharacters(int count);

    // The layout at the current rectangle, in the rectangle's own space (origin at its top-left,
    // y down); null when there is no font.
    const TextLayout* Layout();
    // Size the text needs at the current rectangle's width (0, 0 without a font).
    Vec2 PreferredSize();
    // How many times the text was laid out (for checking that unchanged labels cost nothing).
    std::uint64_t LayoutCount() const { return layouts_; }

    void AppendDraw(DrawList& list, const UiSpace& space, FontService& fonts) override;
    // Adds "text", "fontSize" and "color".
    void Dump(nlohmann::json& entry) const override;

  private:
    void Invalidate();
    const TextLayout* LayoutIn(Vec2 boxSize, FontService& fonts);

    std::string text_;
    TextStyle style_;
    int visible_ = -1;
    TextLayout layout_;
    bool dirty_ = true;
    Vec2 laidOutSize_{-1, -1};
    std::uint64_t fontGeneration_ = 0;
    std::uint64_t layouts_ = 0;
};

}  // namespace engine
