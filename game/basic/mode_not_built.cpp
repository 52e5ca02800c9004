/*
 * Joins the given mode name to a fixed phrase and logs it through the owner's engine.
 */
#include "game/basic/mode_not_built.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/component.h"

namespace lumo {

void LogModeNotBuilt(engine::Component& owner, std::string_view mode) {
    owner.GetEngine().GetLog().Write(std::string(mode) + " is not built yet");
}

}  // namespace lumo
