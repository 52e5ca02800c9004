/*
 * Passes a won level's step count to the best-results store and turns the result, together with
 * the bundled optimum, into the caption of the win.
 */
#include "game/director/puzzle_best_result.h"

#include <cstddef>

#include "game/config/best_results.h"
#include "game/config/level_optima.h"
#include "game/director/ge.h"

namespace lumo {

std::string LevelFileAt(const std::vector<std::string>& files, int index) {
    const auto k = static_cast<std::size_t>(index);
    return index >= 0 && k < files.size() ? files[k] : std::string();
}

std::optional<std::string> RecordBestResult(engine::Preferences& prefs, std::string_view levelFile,
                                            int steps, std::uint64_t boardKey) {
    if (levelFile.empty()) return std::nullopt;
    GE* ge = GE::I();
    // Without a director the volume passed along is 1, the director's own starting value.
    const int best = best_results::RecordWin(prefs, levelFile, steps, ge ? ge->volume : 1.0f);
    return best_results::WinCaption(best, BundledOptimum(levelFile, boardKey));
}

}  // namespace lumo
