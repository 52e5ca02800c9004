#pragma once
// Sort orders of the game's canvases: later ones draw in front and take the pointer first.

namespace lumo::canvas_order {

inline constexpr int kModeScreens = 0;  // menu, the three mini-game screens, the ending
inline constexpr int kBubbles = 20;
inline constexpr int kDialogue = 30;
inline constexpr int kTutorial = 40;
inline constexpr int kGallery = 41;
inline constexpr int kSettings = 50;
inline constexpr int kHistory = 60;
inline constexpr int kConfirm = 70;
inline constexpr int kWipe = 80;
inline constexpr int kLoading = 90;

}  // namespace lumo::canvas_order
