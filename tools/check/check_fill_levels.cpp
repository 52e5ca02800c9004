// Fill levels: the format, the palette, the colours a level offers standing apart for players
// who see colour differently, and the fewest steps that win against the budget.

#include <chrono>
#include <cstdio>

#include "game/fill/fill_game_class_data.h"
#include "game/fill/fill_palette.h"
#include "game/fill/fill_rules.h"
#include "game/fill/fill_solver.h"
#include "game/fill/palette_vision.h"
#include "game/scene/fill_game_scene.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

// The header's line numbers in a level file.
constexpr int kStepsLine = 2;
constexpr int kStartDialogueLine = 3;
constexpr int kBubblesLine = 6;
constexpr int kMusicLine = 7;

// "line 9 column 3: ..." from the parser names its own line; the diagnostic takes it.
int LineInReason(const std::string& reason) {
    int line = 0;
    // A reason without a leading number gives 0, the line used here for findings about the whole
    // file.
    return std::sscanf(reason.c_str(), "line %d", &line) == 1 ? line : 0;
}

void CheckNames(Content& content, const std::string& file, const FillGameClassData& level) {
    Diagnostics& out = content.Out();
    const std::string* dialogues[] = {&level.startDialogueName, &level.winDialogueName,
                                      &level.loseDialogueName};
    for (int k = 0; k < 3; ++k)
        if (!dialogues[k]->empty() && !content.dialogues.contains(*dialogues[k]))
            out.Error(file, kStartDialogueLine + k,
                      "dialogue '" + *dialogues[k] + "' is not in the dialogue folder");
    for (const std::string& bubble : level.bubbleDialogueNames)
        if (!bubble.empty() && !content.bubbles.contains(bubble))
            out.Error(file, kBubblesLine,
                      "bubble script '" + bubble + "' is not in the bubble folder");
    if (!level.bgmName.empty() && !content.sounds.contains(level.bgmName))
        out.Error(file, kMusicLine, "music '" + level.bgmName + "' is not in sfx.txt");
}

// Expects a positive step budget and a level that UnplayableReason has passed; CheckFillLevels
// makes sure of both before calling.
void CheckBudget(Content& content, const std::string& file, const FillGameClassData& level) {
    Diagnostics& out = content.Out();
    // A fresh deadline per level, so each search gets the full limit whatever the earlier ones
    // used.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(content.Options().solveLimitSeconds);
    fill::FillSolveLimits limits;
    limits.stop = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    // The search may only pick colours that are on the starting board, not the whole game palette.
    // That is why a final colour absent from the board makes the level unwinnable.
    const fill::FillSolveResult result =
        fill::SolveFillBoard(level.gridData, kFillBoardWidth, kFillBoardHeight,
                             level.finalColorIndex, fill::PaletteFromGrid(level.gridData), limits);
    const std::string budget = std::to_string(level.maxStep);
    switch (result.status) {
        case fill::FillSolveStatus::Unwinnable:
            out.Error(file, 1,
                      "cannot be won: the final colour " + std::to_string(level.finalColorIndex) +
                          " is not on the board, so the palette never offers it");
            break;
        // Stays a warning because no win was found and none was ruled out. The lower bound tells
        // how far the search got towards an answer.
        case fill::FillSolveStatus::NotProven:
            out.Warning(file, kStepsLine,
                        "not proven: no win found in the time limit (at least " +
                            std::to_string(result.lowerBound) + " steps, budget " + budget + ")");
            break;
        case fill::FillSolveStatus::Solved: {
            const int best = static_cast<int>(result.moves.size());
            // Has to come first: a board won at the start has 0 moves, and with a budget of 5 it
            // would otherwise fall through to the milder warning about a generous budget.
            if (best == 0)
                out.Error(file, 1, "the board is already won before the first step");
            else if (best > level.maxStep)
                out.Error(file, kStepsLine,
                          "cannot be won in " + budget + (level.maxStep == 1 ? " step" : " steps") +
                              ": it needs " + std::to_string(best));
            else if (level.maxStep > best + 2)
                out.Warning(file, kStepsLine,
                            "budget " + budget + " is more than two steps above the fewest (" +
                                std::to_string(best) + ")");
            break;
        }
    }
}

// Colours side by side on one board must stay apart under every simulated vision, or a player
// who cannot tell them apart cannot plan a fill (the symbols setting helps, but is off by
// default).
void CheckColoursApart(Content& content, const std::string& file, const FillGameClassData& level,
                       const std::vector<engine::Color>& palette) {
    char deltaE[16];
    // Only colours present on this board are compared, so two palette entries that clash but never
    // share a level are not reported. The numbers in the message are palette indices, and a
    // finding is written for each clash together with the vision it occurs in.
    for (const fill::ColourClash& clash : fill::ClashingColours(
             palette, fill::PaletteFromGrid(level.gridData), fill::kMinPaletteDeltaE)) {
        std::snprintf(deltaE, sizeof deltaE, "%.1f", clash.deltaE);
        content.Out().Error(file, 0,
                            "colours " + std::to_string(clash.first) + " and " +
                                std::to_string(clash.second) + " are only ΔE " + deltaE +
                                " apart in " + std::string(fill::VisionName(clash.vision)) +
                                " (CIE76; at least 10 needed)");
    }
}

}  // namespace

void CheckFillLevels(Content& content) {
    Diagnostics& out = content.Out();
    // A palette given in the options replaces the game's own completely; the two are not merged.
    // Its size also decides what UnplayableReason accepts below.
    const std::vector<engine::Color> palette =
        content.Options().fillPalette.empty() ? FillGamePalette() : content.Options().fillPalette;
    const int paletteSize = static_cast<int>(palette.size());
    for (const NamedFile& named : content.fillLevels) {
        const std::string& file = named.file;
        FillGameClassData level;
        const std::string text = content.ReadText(file).value_or("");
        // The board size is fixed by the game and handed to the parser. After a failure the level
        // data is not used further.
        if (auto bad = level.ParseFromData(text, kFillBoardWidth, kFillBoardHeight)) {
            out.Error(file, LineInReason(*bad), *bad);
            continue;
        }
        // Reported without leaving the loop, so names and colours are still checked. Only the
        // budget search is skipped, at the end of the loop.
        if (level.maxStep <= 0) out.Error(file, kStepsLine, "the step budget must be above 0");
        CheckNames(content, file, level);
        // Guards the steps below, which use the grid's colour numbers together with the palette.
        // Names come before it, so an unplayable level still has its missing dialogues listed.
        if (auto why = fill::UnplayableReason(level, paletteSize)) {
            out.Error(file, 0, *why);
            continue;
        }
        CheckColoursApart(content, file, level, palette);
        if (level.maxStep > 0) CheckBudget(content, file, level);
    }
}

}  // namespace lumo::check
