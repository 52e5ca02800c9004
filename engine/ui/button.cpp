#include "engine/ui/button.h"

#include "engine/ui/rect_transform.h"

namespace engine {

Button::Button(const Button& other) : ComponentOf<Button, Selectable>(other) {}

void Button::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

void Button::Click() {
    if (!CanAct()) return;
    // A listener may add or remove listeners; the click reaches the ones there when it began.
    std::vector<std::function<void()>> now = listeners_;
    for (auto& listener : now) listener();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

std::optional<Vec2> Button::ClickPoint() const {
    return SpaceOf(GetObject()).LayoutRect().Center();
}

}  // namespace engine
