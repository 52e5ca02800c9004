#pragma once
// The loading overlay's own exit: when the menu starts, the overlay's animator plays its "show"
// state (the overlay fading away); once that state has played to its end, the overlay object is
// switched off, so nothing is left covering the screen or catching clicks.

#include <string>

#include "engine/scene/component.h"

namespace lumo {

class LoadingOverlay : public engine::ComponentOf<LoadingOverlay> {
  public:
    LoadingOverlay() = default;
    explicit LoadingOverlay(std::string exitState) : exitState(std::move(exitState)) {}

    std::string exitState = "show";

    void OnUpdate() override;
};

}  // namespace lumo
