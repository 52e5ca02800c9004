/*
 * Compile-time colour constants shared by the game's screens; LookOf() in scene_widgets.cpp, for
 * one, pairs kAccent with kTextDark and kButton with kText.
 */
#pragma once
// The colours of the game's screens, in one place.

#include "engine/core/math.h"

namespace lumo::palette {

inline constexpr engine::Color kInk = engine::Color::Hex(0x1d1b2a);  // darkest backgrounds
inline constexpr engine::Color kPanel = engine::Color::Hex(0x2b2d42);
inline constexpr engine::Color kPanelEdge = engine::Color::Hex(0xf2b45a);
inline constexpr engine::Color kDimmer = engine::Color::Hex(0x0b0a12, 0.62f);
// Same base colour as kDimmer; the two differ in the second argument alone, 0.45 against 0.62.
inline constexpr engine::Color kShade = engine::Color::Hex(0x0b0a12, 0.45f);
inline constexpr engine::Color kText = engine::Color::Hex(0xf4efe6);
inline constexpr engine::Color kTextSoft = engine::Color::Hex(0xb9b4c7);
inline constexpr engine::Color kTextDark = engine::Color::Hex(0x241c2e);
// Equal to kPanelEdge but a separate constant, so a change here leaves panel edges alone while
// slider fills follow it.
inline constexpr engine::Color kAccent = engine::Color::Hex(0xf2b45a);  // primary buttons
inline constexpr engine::Color kButton = engine::Color::Hex(0x4a4e69);  // other buttons
inline constexpr engine::Color kTrack = engine::Color::Hex(0x16151f);
inline constexpr engine::Color kLocked = engine::Color::Hex(0x3a3848);
inline constexpr engine::Color kWipe = engine::Color::Hex(0x0e0c16);

}  // namespace lumo::palette
