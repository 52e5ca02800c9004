// Leak reports that should not fail a sanitized run: memory that system libraries keep until the
// process ends (SDL's video and sound back ends load them; D-Bus alone leaves 1,272 bytes at a
// windowed quit). The sanitizer runtime asks for this list itself, so every run of a sanitized
// binary -- tests, `lumo` in a window -- uses it. Only system libraries, named by their file,
// stand here; our own code is never suppressed.

#include "app/sanitizer/lsan_suppressions.h"

namespace lumo::app {

const char* SystemLeakSuppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGL.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libpulse.so\n"
           "leak:libasound.so\n"
           "leak:libfontconfig.so\n";
}

}  // namespace lumo::app

extern "C" const char* __lsan_default_suppressions() {
    return lumo::app::SystemLeakSuppressions();
}
