#pragma once

#include "app/app_options.h"

namespace lumo::app {

// Runs the game as the options say; returns the process exit code.
int RunApp(const AppOptions& options, const char* argv0);

}  // namespace lumo::app
