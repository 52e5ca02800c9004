/*
 * Turns the query of a page address into scene options and a list of complaints. ParseWebOptions
 * cuts the text at '&', splits each part at its first '=' and only then decodes name and value, so
 * an escaped separator stays inside its text. A part that is not understood adds a complaint and
 * leaves the options as they were.
 */
#include "app/web_options.h"

#include <optional>

#include "game/director/game_state.h"

namespace lumo::app {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Query text as the browser sends it: '+' for a space and %XX for any byte. A broken escape is
// kept as it was written.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // %2B gives 2 * 16 + 11 = 43, a literal '+'. It does not become a space, because
            // decoded output is not scanned again.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A switch: present alone or as 1/true/yes is on, 0/false/no is off.
std::optional<bool> Switch(const std::optional<std::string>& value) {
    // A missing value means on, but an empty one, as in "cheat=", matches neither list and gives
    // nullopt.
    if (!value || *value == "1" || *value == "true" || *value == "yes") return true;
    if (*value == "0" || *value == "false" || *value == "no") return false;
    return std::nullopt;
}

}  // namespace

WebOptions ParseWebOptions(std::string_view query, bool touchDevice) {
    WebOptions options;
    // Set before the parts are read, so that a mobile-input part can override the device either
    // way.
    options.scene.mobileInput = touchDevice;
    if (query.starts_with('?')) query.remove_prefix(1);
    std::size_t start = 0;
    // start == size is still a valid, empty part; the last part moves start to size + 1, which
    // ends the loop.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const std::size_t equals = part.find('=');
        const std::string name = Decode(part.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos) value = Decode(part.substr(equals + 1));

        auto problem = [&](const std::string& why) {
            options.problems.push_back("page option " + std::string(part) + " ignored: " + why);
        };
        if (name == "first-mode") {
            const std::optional<GameState> mode =
                value ? GameStateFromName(*value) : std::optional<GameState>();
            if (!mode) {
                problem("expected Menu, FillGame, BoxPuz, Music or GameFinish");
                continue;
            }
            options.scene.firstMode = *mode;
        } else if (name == "cheat" || name == "mobile-input") {
            // Parts apply in order, so "cheat=1&cheat=0" ends off.
            const std::optional<bool> on = Switch(value);
            if (!on) {
                problem("expected 1 or 0");
                continue;
            }
            (name == "cheat" ? options.scene.cheat : options.scene.mobileInput) = *on;
        } else {
            problem("unknown option");
        }
    }
    return options;
}

}  // namespace lumo::app
