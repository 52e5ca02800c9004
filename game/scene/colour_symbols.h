#pragma once
// The symbols that tell the fill palette's colours apart by shape: one per colour index, drawn
// white (to be tinted) and shown on the cells, the palette buttons and the target swatch when the
// player turns them on. Each is a plain, filled shape that reads at a few dozen pixels.

#include <string>
#include <string_view>
#include <vector>

#include "engine/media/image.h"
#include "engine/media/texture_cache.h"

namespace engine {
class Engine;
class Object;
class Scene;
class UiImage;
}  // namespace engine

namespace lumo {

// A symbol covers the middle half of its cell, swatch or button.
inline constexpr float kColourSymbolShare = 0.5f;

// How many distinct symbols there are; colour index k (1 and up) wears symbol k - 1, wrapping.
inline constexpr int kColourSymbolCount = 9;

// Symbol `symbol` (0 to kColourSymbolCount - 1) as a white picture of `size` pixels a side, as
// the drawings in assets-src/images/fill/symbol_*.svg show it.
engine::Image ColourSymbol(int symbol, int size);

// The name of symbol `symbol`, as a screen reader says it ("圆形").
std::string_view ColourSymbolName(int symbol);
// One name per palette index, the hole (index 0) none.
std::vector<std::string> ColourSymbolNames(int paletteSize);

// One picture per palette index, the hole (index 0) none: the symbol's drawing
// (kFillSymbolPictures), or where that is missing or damaged ColourSymbol drawn in code, made
// once in the texture cache as "fill/symbol_<symbol>".
std::vector<engine::TexturePtr> ColourSymbolPictures(engine::Engine& engine, int paletteSize);

// The image that shows a symbol over a swatch of `side` layout units ("m_imgSymbol", a child of
// `swatch`), hidden until a colour and the setting show it.
engine::UiImage* AddSymbolImage(engine::Scene& scene, engine::Object& swatch, float side);

}  // namespace lumo
