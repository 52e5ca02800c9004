#pragma once
// Drives a headless engine for tests and input scripts: steps simulated frames, presses keys,
// clicks and taps at layout points or on objects, writes dumps and screenshots.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/driver/input_script.h"
#include "engine/input/key.h"

namespace engine {

class Engine;
class Object;

class Driver {
  public:
    using Screenshotter = std::function<bool(const std::filesystem::path&)>;

    explicit Driver(Engine& engine) : engine_(engine) {}
    void SetScreenshotter(Screenshotter s) { screenshotter_ = std::move(s); }

    // Limits that end the run: the engine is asked to quit once either is reached.
    void SetEndTime(Seconds unscaled) { endTime_ = unscaled; }
    void SetEndFrame(long frame) { endFrame_ = frame; }
    // Steps until a limit is reached or the game quits.
    void RunToEnd();

    // One frame of 1/60 s.
    void Step();
    void Frames(int count);
    // Steps until this many simulated (unscaled) seconds have passed.
    void WaitSeconds(Seconds seconds);

    // A key goes down in one frame and up in the next.
    void PressKey(Key key);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // A click: pointer moves there and the button goes down in one frame, up in the next.
    void Click(Vec2 layoutPoint, MouseButton button = MouseButton::Left);
    void Tap(Vec2 layoutPoint);
    // The same on the centre of an object's widget or collider; false if it has none.
    bool Click(std::string_view path, MouseButton button = MouseButton::Left);
    bool Tap(std::string_view path);
    void Wheel(float steps);
    void Move(Vec2 layoutPoint);
    // Layout point a click on this object would hit.
    std::optional<Vec2> ClickPoint(std::string_view path) const;

    bool Dump(const std::filesystem::path& file);
    bool Screenshot(const std::filesystem::path& file);

    // Runs a parsed script. Returns an error text naming the line when a command fails.
    std::optional<std::string> Run(const std::vector<ScriptCommand>& commands);
    bool Quitting() const;

  private:
    void Pointer(Vec2 layoutPoint, bool down, bool touch, MouseButton button);
    Engine& engine_;
    Screenshotter screenshotter_;
    std::optional<Seconds> endTime_;
    std::optional<long> endFrame_;
};

}  // namespace engine
