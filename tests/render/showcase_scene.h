#pragma once
// A scene that shows every kind of thing the engine draws: sprites through a camera, a canvas
// with each widget, wrapped Chinese text, a second canvas in front, a running tween and a
// playing sound. Screenshots of it are how we look at the renderer; tests check its pixels.
// Needs the test fixtures as the assets root (it loads showcase/ pictures).

#include "engine/core/math.h"
#include "engine/scene/scene.h"

namespace lumo::test {

// Where the showcase puts things, for tests that look at its pixels.
struct ShowcaseLayout {
    static constexpr engine::Color kBackground = engine::Color::Hex(0x1d2b45);
    static constexpr engine::Color kPanel = engine::Color::Hex(0x2a3a5c);
    static constexpr engine::Rect kPanelRect{40, 90, 560, 300};
    // The wrapped label, in the layout (inside the panel).
    static constexpr engine::Rect kWrappedRect{60, 110, 360, 180};
    static constexpr engine::Rect kOkRect{40, 420, 200, 64};
    static constexpr engine::Rect kOffRect{260, 420, 200, 64};
    static constexpr const char* kWrappedText =
        "你好，世界。这是一段会自动换行的中文文字，用来检查标点不会出现在行首。";
};

void BuildShowcaseScene(engine::Scene& scene);

}  // namespace lumo::test
