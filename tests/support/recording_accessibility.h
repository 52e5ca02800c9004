#pragma once
// A stand-in for the browser's accessibility side in headless tests: it says whether the device
// asks for less motion, and keeps what the game handed to screen readers and to speech.

#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace lumo::test {

class RecordingAccessibility : public engine::platform::Accessibility {
  public:
    bool reducedMotion = false;
    std::vector<std::string> announced;
    std::vector<std::string> spoken;

    bool PrefersReducedMotion() const override { return reducedMotion; }
    void Announce(const std::string& text) override { announced.push_back(text); }
    void Speak(const std::string& text) override { spoken.push_back(text); }
};

}  // namespace lumo::test
