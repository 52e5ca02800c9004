#pragma once
// The director's mode: which part of the story is on screen.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace lumo {

enum class GameState : std::int32_t {
    Menu = 0,
    FillGame = 1,
    BoxPuz = 2,
    Music = 3,
    GameFinish = 4,
};

// "Menu", "FillGame", "BoxPuz", "Music", "GameFinish"; "?" for any other value.
std::string_view GameStateName(GameState state);
// Writes the name, so logs and test listings show a mode as a word.
std::ostream& operator<<(std::ostream& out, GameState state);
// The mode of one of those names (exact spelling), or nothing.
std::optional<GameState> GameStateFromName(std::string_view name);

}  // namespace lumo
