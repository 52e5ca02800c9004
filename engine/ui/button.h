#pragma once
// A button: a click is a press and a release both on the button. Its listeners run in the frame
// the release arrives, during the engine's input step. Listeners are runtime wiring and are not
// copied when a template is cloned: whoever creates the copy adds its own.

#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
  public:
    Button() = default;
    Button(const Button& other);

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    // Runs the listeners as a click would (does nothing while not interactable).
    void Click();

    void OnPointerClick(const PointerEvent&) override;
    std::optional<Vec2> ClickPoint() const override;

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
