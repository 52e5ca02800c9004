#pragma once
// Shared by the animation tests: a small figure (root, body, body/arm with a tint), the data
// that animates it, and a headless engine stepping 60 frames a second.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/anim_color_target.h"
#include "engine/anim/anim_set.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "tests/support/log_lines.h"
#include "tests/support/test_engine.h"

namespace engine::test {

// Stands in for a sprite: something with a colour the animation can reach.
class Tint : public ComponentOf<Tint>, public AnimColorTarget {
  public:
    Color color = Color::White();
    int writes = 0;
    Color AnimColor() const override { return color; }
    void SetAnimColor(Color c) override {
        color = c;
        ++writes;
    }
};

// "idle" sways the body (loops, 1 s); "hop" lifts the body, grows the arm and fades its tint
// over 0.5 s, then goes back to idle; "pose" plays the hop clip and holds at its end.
inline constexpr const char* kFigureAnimations = R"({
  "clips": {
    "idle": { "length": 1, "tracks": [
      { "part": "body", "property": "rotation", "keys": [[0, 0], [0.5, 30], [1, 0]] } ] },
    "hop": { "tracks": [
      { "part": "body", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 60, 0]]] },
      { "part": "body/arm", "property": "scale", "keys": [[0, 1], [0.5, [2, 3]]] },
      { "part": "body/arm", "property": "color",
        "keys": [[0, "#ffffff"], [0.5, [0, 0, 0, 0.5]]] } ] },
    "wave": { "length": 0.25, "tracks": [
      { "part": "body/arm", "property": "rotation", "keys": [[0, 0], [0.25, 90]] } ] }
  },
  "states": {
    "idle": { "clip": "idle", "loop": true },
    "hop": { "clip": "hop", "next": "idle" },
    "pose": { "clip": "hop" }
  },
  "triggers": { "jump": "hop", "strike": "pose" },
  "entry": "idle"
})";

class AnimTest : public ::testing::Test {
  protected:
    AnimTest() {
        std::optional<AnimSet> parsed = ParseAnimSet(kFigureAnimations, "figure", Log());
        if (parsed) set = std::make_shared<const AnimSet>(std::move(*parsed));
        figure = t.scene().CreateObject("figure");
        body = t.scene().CreateObject("body", figure);
        arm = t.scene().CreateObject("arm", body);
        tint = arm->AddComponent<Tint>();
    }
    engine::Log& Log() { return t.engine->GetLog(); }
    int LogLinesContaining(const std::string& text) {
        return lumo::test::CountLogLines(Log(), text);
    }

    lumo::test::TestEngine t;
    std::shared_ptr<const AnimSet> set;
    Object* figure = nullptr;
    Object* body = nullptr;
    Object* arm = nullptr;
    Tint* tint = nullptr;
};

}  // namespace engine::test
