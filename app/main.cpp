/*
 * Parses the command line, then exits with the parser's code or runs the game.
 */
#include <variant>

#include "app/app_options.h"
#include "app/app_run.h"

int main(int argc, char** argv) {
    auto parsed = lumo::app::ParseAppOptions(argc, argv);
    if (auto* exit = std::get_if<lumo::app::ParseExit>(&parsed)) return exit->code;
    return lumo::app::RunApp(std::get<lumo::app::AppOptions>(parsed), argv[0]);
}
