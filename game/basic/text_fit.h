#pragma once
// Text that must stay inside its box: a label's font is made smaller, a pixel at a time, until
// its text fits the height of its rectangle, but never smaller than a size that can still be
// read. What does not fit at that size is content to shorten (the content checker asks the same
// question through FittingFontSize).

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/text/text_layout.h"

namespace engine {
class FontService;
class Label;
}  // namespace engine

namespace lumo {

// The largest size from `largest` down to `smallest` at which `text`, laid out in `style`
// (its pixel size ignored), fits `box` (width x height: wrapped text its height, unwrapped text
// also its width); nothing when it does not fit even at `smallest`, or when there is no font to
// measure with.
std::optional<int> FittingFontSize(engine::FontService& fonts, std::string_view text,
                                   engine::TextStyle style, engine::Vec2 box, int largest,
                                   int smallest);

// The size `text` takes at font size `size` in `style`, wrapped at `width` when the style wraps
// (zero without a font).
engine::Vec2 TextSizeAt(engine::FontService& fonts, std::string_view text, engine::TextStyle style,
                        float width, int size);

// Gives `label` the largest size from `largest` down to `smallest` at which its text fits its
// rectangle (`smallest` when none does); returns whether the text fits.
bool ShrinkLabelToFit(engine::Label& label, int largest, int smallest);

// The same for a one-line label whose height is its line's: only its width is fitted.
bool ShrinkLabelToFitWidth(engine::Label& label, int largest, int smallest);

// The size `label`'s text takes at font size `size`, wrapped at its rectangle's width when the
// label wraps (zero without a font).
engine::Vec2 NeededSize(engine::Label& label, int size);

}  // namespace lumo
