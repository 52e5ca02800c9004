#pragma once
// Gives the button on its object a click sound: its own, or the game's common click.

#include <string>

#include "engine/scene/component.h"

namespace lumo {

class ButtonClickSfx : public engine::ComponentOf<ButtonClickSfx> {
  public:
    ButtonClickSfx() = default;
    explicit ButtonClickSfx(std::string sfx) : sfxName(std::move(sfx)) {}

    std::string sfxName;  // empty: the "button_click_sfx" setting

    // The name is resolved once, when the button is first active.
    void OnStart() override;
};

}  // namespace lumo
