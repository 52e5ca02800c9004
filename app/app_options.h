#pragma once
// The command line of the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "engine/platform/sdl/window_renderer_choice.h"

namespace lumo::app {

struct AppOptions {
    bool headless = false;
    std::filesystem::path assets;       // empty: the bundled assets folder
    std::filesystem::path dataFolder;   // empty: the assets folder (loose-file content)
    std::filesystem::path preferences;  // empty: the user's data folder
    std::uint64_t seed = 1;
    std::filesystem::path script;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::filesystem::path dump;
    std::filesystem::path screenshot;
    std::filesystem::path frameLog;      // windowed runs: seconds run and frames presented
    std::filesystem::path startupMarks;  // windowed runs: when each moment of the start came
    // How the window is drawn ("auto": through OpenGL only on a graphics card).
    engine::platform::RendererChoice renderer = engine::platform::RendererChoice::Auto;
    int windowWidth = 1280;
    int windowHeight = 720;
    // The game scene's first mode and debug flags.
    std::string firstMode = "Menu";
    bool cheat = false;
    bool mobileInput = false;
    // Not on the command line: the game's own font, drawn with when `assets` ships none.
    std::filesystem::path bundledFont;
};

struct ParseExit {
    int code = 0;  // 0 after --help or --version, 2 for a bad command line
};

std::variant<AppOptions, ParseExit> ParseAppOptions(int argc, char** argv);

}  // namespace lumo::app
