#pragma once
// The browser's accessibility side: prefers-reduced-motion, the page's aria-live region for
// screen readers and speechSynthesis for lines read aloud. The page's half is lumo_access.js.

#include <string>

#include "engine/platform/platform.h"

namespace engine::platform {

class WebAccessibility : public Accessibility {
  public:
    bool PrefersReducedMotion() const override;
    void Announce(const std::string& text) override;
    void Speak(const std::string& text) override;
};

}  // namespace engine::platform
