// lumo-check: reads a content folder the way the game does and says what is wrong with it.
// Exit code 0 without errors, 1 with errors, 2 when the folder cannot be read.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "engine/resources/resource_loader.h"
#include "tools/check/content.h"
#include "tools/check/passes.h"

int main(int argc, char** argv) {
    std::filesystem::path assets;
    std::filesystem::path data;
    bool json = false;
    double solveLimit = 10;
    CLI::App cli{"Checks the game's content folder: every file explained, every level proven."};
    cli.add_option("--assets", assets, "content folder (default: the bundled assets)");
    cli.add_option("--data", data, "folder of loose content files; must exist when given");
    cli.add_flag("--json", json, "write the findings as a JSON array");
    cli.add_option("--solve-limit", solveLimit, "seconds the solver may spend on one level")
        ->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // A folder without a font of its own is drawn with the game's bundled font, as the game does.
    const std::filesystem::path bundled = engine::FindBundledAssets(
        engine::RunningExecutable(argv[0]), LUMO_INSTALLED_DATA, LUMO_SOURCE_DIR);
    if (assets.empty()) assets = bundled;
    std::error_code error;
    if (assets.empty() || !std::filesystem::is_directory(assets / "external", error)) {
        std::cerr << "lumo-check: no content folder at '" << assets.string()
                  << "' (it needs an external/ folder)\n";
        return 2;
    }
    if (!data.empty() && !std::filesystem::is_directory(data, error)) {
        std::cerr << "lumo-check: data folder '" << data.string() << "' cannot be read\n";
        return 2;
    }

    lumo::check::Diagnostics found;
    lumo::check::CheckOptions options{solveLimit, {}, {}};
    if (!bundled.empty()) options.fallbackFont = bundled / "fonts" / "lumo_font.otf";
    lumo::check::Content content(assets, found, options);
    lumo::check::CheckAll(content);
    const auto sorted = found.Sorted();
    std::cout << (json ? lumo::check::FormatJson(sorted) : lumo::check::FormatText(sorted));
    return found.Count(lumo::check::Severity::Error) > 0 ? 1 : 0;
}
