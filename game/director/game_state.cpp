/*
 * Maps modes to names and back through one table, so a name that the stream operator writes for a
 * listed mode reads back as that mode.
 */
#include "game/director/game_state.h"

#include <array>
#include <ostream>
#include <utility>

namespace lumo {

namespace {

constexpr std::array<std::pair<GameState, std::string_view>, 5> kNames{{
    {GameState::Menu, "Menu"},
    {GameState::FillGame, "FillGame"},
    {GameState::BoxPuz, "BoxPuz"},
    {GameState::Music, "Music"},
    {GameState::GameFinish, "GameFinish"},
}};

}  // namespace

std::ostream& operator<<(std::ostream& out, GameState state) {
    return out << GameStateName(state);
}

std::string_view GameStateName(GameState state) {
    for (const auto& [value, name] : kNames)
        if (value == state) return name;
    // A mode without a row ends here; "?" is in no row either, so it reads back as nothing.
    return "?";
}

std::optional<GameState> GameStateFromName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace lumo
