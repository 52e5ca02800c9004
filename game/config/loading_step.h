#pragma once
// One step of the start-up loading that may fail without taking the rest with it. Whatever goes
// wrong inside a step (a failed allocation, a damaged file that a reader gives up on) is logged
// with the step's name and the step is skipped: the loading goes on and the menu always comes.

#include <exception>
#include <functional>
#include <string_view>

namespace engine {
class Log;
}

namespace lumo {

// Runs `step`; true when it finished. An exception ends only this step, with the line
// "loading step failed (<name>): <what>; skipped".
bool RunLoadingStep(engine::Log& log, std::string_view name, const std::function<void()>& step);

// Called with each step's name before it runs, when set. Tests use it to make a chosen step fail
// as a failed allocation would; the game never sets it.
inline std::function<void(std::string_view)> loadingStepProbe;

// Logs a failure caught around a step that could not go through RunLoadingStep (one that waits).
void LogLoadingStepFailure(engine::Log& log, std::string_view name, std::exception_ptr failure);

}  // namespace lumo
