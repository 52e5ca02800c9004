#pragma once
// The leak suppressions of sanitized builds; see lsan_suppressions.cpp.

namespace lumo::app {

// One "leak:<library file>" line per system library whose leaks are not ours to mend.
const char* SystemLeakSuppressions();

}  // namespace lumo::app
