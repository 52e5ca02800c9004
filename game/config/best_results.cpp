/*
 * Stores a level's lowest step count as a float preference and reads it back through one
 * validating function. Recording a win uses that function too, so a damaged entry counts as no
 * result and the next win replaces it.
 */
#include "game/config/best_results.h"

#include <cmath>

#include "engine/prefs/preferences.h"
#include "game/config/unlock_records.h"

namespace lumo::best_results {

namespace {

// Far beyond any level's steps; a larger stored number is damage, not a result.
constexpr float kMostSteps = 1'000'000;

std::string Steps(int n) {
    return std::to_string(n) + " 步";
}

}  // namespace

std::string KeyOf(std::string_view levelFile) {
    return "best_steps:" + std::string(levelFile);
}

std::optional<int> Best(const engine::Preferences& prefs, std::string_view levelFile) {
    const std::string key = KeyOf(levelFile);
    if (!prefs.HasKey(key)) return std::nullopt;
    const float stored = prefs.GetFloat(key, -1);
    // Floats hold whole numbers exactly up to 16,777,216, so counts within the limit survive the
    // round trip. Values such as 12.5, -1 or NaN must be turned away before the cast, which is
    // undefined for NaN.
    if (!std::isfinite(stored) || stored < 0 || stored > kMostSteps || stored != std::floor(stored))
        return std::nullopt;
    return static_cast<int>(stored);
}

int RecordWin(engine::Preferences& prefs, std::string_view levelFile, int steps, float volume) {
    if (levelFile.empty()) return steps;
    const std::optional<int> best = Best(prefs, levelFile);
    // With a best of 12, a win in 15 returns 12 and writes nothing; a win in 9 is stored.
    if (best && *best <= steps) return *best;
    prefs.SetFloat(KeyOf(levelFile), static_cast<float>(steps));
    StoreProgress(prefs, volume);
    return steps;
}

std::string WinCaption(int best, std::optional<int> fewest) {
    std::string caption = "最佳：" + Steps(best);
    if (fewest && best <= *fewest) caption += "　最少：" + Steps(*fewest);
    return caption;
}

}  // namespace lumo::best_results
