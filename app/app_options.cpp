/*
 * Maps the command line onto an AppOptions through CLI11, or onto an exit code when the program
 * should stop at once. Most options bind straight to their field, so the field's default stands
 * unless the option is given. The size, the renderer and the version flag go through locals that
 * are read after parsing. Refusals, whether CLI11's or those of the size check, are exceptions
 * that the catch clauses turn into a message and a code.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "game/version.h"

namespace lumo::app {

std::variant<AppOptions, ParseExit> ParseAppOptions(int argc, char** argv) {
    AppOptions o;
    CLI::App cli{"Lumo - a short story game with three mini-games", "lumo"};
    std::string size;
    bool version = false;
    cli.add_flag(
        "--headless", o.headless,
        "Run without a window: fixed 1/60 s frames of simulated time, as fast as possible");
    // A mistyped folder would otherwise start an empty game and look like success.
    cli.add_option("--assets", o.assets, "Assets folder (default: the bundled assets)")
        ->check(CLI::ExistingDirectory);
    // Unlike --assets this has no existence check, so a folder that is not there still passes
    // parsing.
    cli.add_option("--data", o.dataFolder,
                   "Read-only data folder of loose content files (default: the assets folder)");
    cli.add_option("--prefs", o.preferences,
                   "Preferences file (default: in the user's data folder)");
    cli.add_option("--seed", o.seed, "Seed of the random numbers");
    cli.add_option("--script", o.script, "Input script to run (see README)");
    cli.add_option("--seconds", o.seconds, "End a headless run after this many simulated seconds")
        ->check(CLI::Range(0.0, 1e9));
    cli.add_option("--frames", o.frames, "End a headless run after this many frames")
        ->check(CLI::Range(0.0, 1e9));
    cli.add_option("--dump", o.dump, "Write the scene as JSON to this file at exit");
    cli.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the last frame to this file at exit");
    cli.add_option("--frame-log", o.frameLog,
                   "In a window, keep this file up to date with the seconds run and the frames "
                   "presented (for bench/report)");
    cli.add_option("--startup-marks", o.startupMarks,
                   "In a window, write to this file when each moment of the start came (window, "
                   "renderer, scene built, first frame, loading done, menu taking clicks, still), "
                   "in milliseconds and in the main thread's processor time");
    // Taken as text because one argument fills two fields; left empty, the width and height
    // already in o stand.
    cli.add_option("--size", size,
                   "Output size WxH (window or headless picture), default 1280x720");
    std::string renderer = "auto";
    cli.add_option("--renderer", renderer,
                   "How the window is drawn: auto (OpenGL on a graphics card, else the CPU), "
                   "gl or cpu")
        ->check(CLI::IsMember({"auto", "gl", "cpu"}));
    cli.add_option("--first-mode", o.firstMode,
                   "Mode the game starts in: Menu, FillGame, BoxPuz, Music or GameFinish")
        ->check(CLI::IsMember({"Menu", "FillGame", "BoxPuz", "Music", "GameFinish"}));
    cli.add_flag("--cheat", o.cheat,
                 "Every chapter counts as reached; debug keys in the players and mini-games");
    cli.add_flag("--mobile-input", o.mobileInput, "Show the on-screen controls of the phone");
    cli.add_flag("--version", version, "Print the version and exit");
    try {
        cli.parse(argc, argv);
        // Answered before the size is looked at, so --version together with a malformed --size
        // still exits with 0.
        if (version) {
            std::cout << "lumo " << lumo::GameVersion() << "\n";
            return ParseExit{0};
        }
        o.renderer = engine::platform::ParseRendererChoice(renderer).value_or(o.renderer);
        if (!size.empty()) {
            auto x = size.find('x');
            if (x == std::string::npos) throw CLI::ValidationError("--size", "expected WxH");
            // In 1280x720 the x is at index 4, which gives 1280 and 720. A side with no number, as
            // in x720, makes stoi throw, and so does one too large for an int.
            o.windowWidth = std::stoi(size.substr(0, x));
            o.windowHeight = std::stoi(size.substr(x + 1));
            // Both bounds are allowed: 16x8192 passes, 15x720 does not.
            if (o.windowWidth < 16 || o.windowHeight < 16 || o.windowWidth > 8192 ||
                o.windowHeight > 8192)
                throw CLI::ValidationError("--size", "between 16 and 8192 pixels each way");
        }
    } catch (const CLI::Success&) {
        // CLI11 reports --help by throwing a kind of Success, which is itself a CLI::Error. This
        // clause must therefore stay ahead of the next, or asking for help would exit with 2.
        std::cout << cli.help();
        return ParseExit{0};
    } catch (const CLI::Error& e) {
        std::cerr << "lumo: " << e.what() << "\n(see lumo --help)\n";
        return ParseExit{2};
    } catch (const std::exception&) {
        // What stoi throws is no CLI::Error, so it ends up here. CLI::Error derives from
        // std::exception, so this clause has to stay last.
        std::cerr << "lumo: --size expects WxH, for example 1280x720\n";
        return ParseExit{2};
    }
    return o;
}

}  // namespace lumo::app
