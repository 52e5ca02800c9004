#pragma once
// The colour-fill mode of the game scene: the board's backdrop, the FillGame object with its
// cell template, board root and character, and the FillGameUI window over it. Everything a
// level designer would tune for the mode is set here.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumo {

// Every fill level of the build is read into a board of this many cells. 8 x 8 cells at one
// world unit (72 layout units under the scene's camera) leave the left of the screen to the
// steps, the target swatch and the palette, and the right to the character.
inline constexpr int kFillBoardWidth = 8;
inline constexpr int kFillBoardHeight = 8;
static_assert(kFillBoardWidth == kFillBoardHeight, "the board's tray picture is square");
// The tray under the board reaches this far beyond the cells on every side, in cells; its
// picture (assets-src/images/fill/board.svg) is drawn to that share.
inline constexpr float kFillTrayRim = 0.3f;
inline constexpr float kFillTraySide = kFillBoardWidth + 2 * kFillTrayRim;

// The palette: index 0 stands for holes (never drawn in this colour), 1 to 9 are the colours a
// level may use. Their lightness alone tells any two apart, so players who cannot tell hues
// apart can still play.
std::vector<engine::Color> FillGamePalette();
// The names of those colours, as a screen reader says them (none for the hole).
std::vector<std::string> FillGameColourNames();

// Builds the mode below `fillGameRoot` (which the director switches on and off) and the
// FillGameUI window at the top of the scene. Call while the scene is being built.
void BuildFillGameMode(engine::Scene& scene, engine::Object* fillGameRoot, bool touch);

}  // namespace lumo
