/*
 * Runs a loading step inside a catch-all and turns whatever it throws into one log line and a
 * false result.
 */
#include "game/config/loading_step.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace lumo {

void LogLoadingStepFailure(engine::Log& log, std::string_view name, std::exception_ptr failure) {
    std::string what = "unknown error";
    // An exception_ptr can only be read by throwing it again, so `failure` must not be null.
    // Anything not derived from std::exception keeps "unknown error".
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log.Write("loading step failed (" + std::string(name) + "): " + what + "; skipped");
}

bool RunLoadingStep(engine::Log& log, std::string_view name, const std::function<void()>& step) {
    try {
        // Called inside the try, so an exception from the probe counts as the step's failure.
        if (loadingStepProbe) loadingStepProbe(name);
        step();
        return true;
    } catch (...) {
        LogLoadingStepFailure(log, name, std::current_exception());
        return false;
    }
}

}  // namespace lumo
