#pragma once
// Where the game finds its bundled content when the command line names none.

#include <filesystem>

namespace lumo::app {

// The installed data folder beside the running program, else its "assets" folder, else the
// source tree's; empty when none exists.
std::filesystem::path BundledContent(const char* argv0);

}  // namespace lumo::app
