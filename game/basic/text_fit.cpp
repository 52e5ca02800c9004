/*
 * Finds font sizes by trial layout: a text is measured at one size after another, from the largest
 * down, until it fits a box. TextSizeAt does the measuring, FittingFontSize runs the search, and
 * the two shrink functions feed it a label's own text, style and rectangle, then write the result
 * back to the label. NeededSize only measures and leaves the label's font size alone.
 */
#include "game/basic/text_fit.h"

#include <limits>

#include "engine/engine.h"
#include "engine/ui/font_service.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace lumo {

namespace {

// Rounding in the layout must not make a text that exactly fills its box count as too tall.
constexpr float kFitTolerance = 0.5f;

// TextSizeAt overwrites the pixel size copied here, so a label's present font size does not sway
// the search.
engine::TextStyle StyleOf(const engine::Label& label) {
    engine::TextStyle style;
    style.pixelSize = label.FontSize();
    style.lineSpacing = label.LineSpacing();
    style.horizontalAlign = label.HAlign();
    style.verticalAlign = label.VAlign();
    style.wrap = label.Wrap();
    return style;
}

engine::Vec2 BoxOf(const engine::Label& label) {
    const engine::Rect local = engine::SpaceOf(label.GetObject()).local;
    return {local.w, local.h};
}

}  // namespace

engine::Vec2 TextSizeAt(engine::FontService& fonts, std::string_view text, engine::TextStyle style,
                        float width, int size) {
    const engine::Font* font = fonts.GetFont();
    if (!font) return {};
    style.pixelSize = size;
    engine::TextLayout layout;
    // The height of 1e6 keeps the real box height out of the measurement; FittingFontSize compares
    // it afterwards.
    engine::LayoutText(fonts.Atlas(), *font, text, style, {0, 0, width, 1e6f}, layout,
                       engine::LayoutFor::Measuring);
    return {layout.preferredWidth, layout.preferredHeight};
}

std::optional<int> FittingFontSize(engine::FontService& fonts, std::string_view text,
                                   engine::TextStyle style, engine::Vec2 box, int largest,
                                   int smallest) {
    if (!fonts.GetFont()) return std::nullopt;
    // From 30 down to 28 this tries 30, 29 and 28, one full layout each; with `largest` below
    // `smallest` it tries nothing.
    for (int size = largest; size >= smallest; --size) {
        const engine::Vec2 needed = TextSizeAt(fonts, text, style, box.x, size);
        if (needed.x <= box.x + kFitTolerance && needed.y <= box.y + kFitTolerance) return size;
    }
    return std::nullopt;
}

bool ShrinkLabelToFit(engine::Label& label, int largest, int smallest) {
    std::optional<int> size = FittingFontSize(label.GetEngine().Fonts(), label.Text(),
                                              StyleOf(label), BoxOf(label), largest, smallest);
    // A missing font also ends here: the label gets `smallest` and the result is false.
    label.SetFontSize(size.value_or(smallest));
    return size.has_value();
}

bool ShrinkLabelToFitWidth(engine::Label& label, int largest, int smallest) {
    // With the largest float as height, only the width can reject a size.
    const engine::Vec2 box{BoxOf(label).x, std::numeric_limits<float>::max()};
    std::optional<int> size = FittingFontSize(label.GetEngine().Fonts(), label.Text(),
                                              StyleOf(label), box, largest, smallest);
    label.SetFontSize(size.value_or(smallest));
    return size.has_value();
}

engine::Vec2 NeededSize(engine::Label& label, int size) {
    return TextSizeAt(label.GetEngine().Fonts(), label.Text(), StyleOf(label), BoxOf(label).x,
                      size);
}

}  // namespace lumo
