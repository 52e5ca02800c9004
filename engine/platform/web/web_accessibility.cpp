/*
 * Passes each accessibility call straight to a JavaScript function of the page; text crosses as a
 * C string, so it ends at its first zero byte.
 */
#include "engine/platform/web/web_accessibility.h"

// In lumo_access.js.
extern "C" {
int lumo_access_prefers_reduced_motion();
void lumo_access_announce(const char* text);
void lumo_access_speak(const char* text);
}

namespace engine::platform {

bool WebAccessibility::PrefersReducedMotion() const {
    return lumo_access_prefers_reduced_motion() != 0;
}

void WebAccessibility::Announce(const std::string& text) {
    lumo_access_announce(text.c_str());
}

void WebAccessibility::Speak(const std::string& text) {
    lumo_access_speak(text.c_str());
}

}  // namespace engine::platform
