#pragma once
// Where the game finds its bundled content when the command line names none.

#include <filesystem>

namespace lumo::app {

// The running program's own file. A program started through PATH gets only its bare name in
// argv[0], so the system's answer comes first and argv[0] is the fallback.
std::filesystem::path RunningExecutable(const char* argv0);

// The installed data folder beside the running program, else its "assets" folder, else the
// source tree's; empty when none exists.
std::filesystem::path BundledContent(const char* argv0);

}  // namespace lumo::app
