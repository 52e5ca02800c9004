#include "game/version.h"

namespace lumo {

// Only this file sees the version, so a new version rebuilds one file.
std::string_view GameVersion() {
    return LUMO_VERSION;
}

}  // namespace lumo
