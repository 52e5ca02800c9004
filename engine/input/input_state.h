#pragma once
// What the player is doing this frame: keys that went down or are held, the pointer (mouse or
// primary touch) in layout coordinates, the wheel and the raw axes.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/platform/platform.h"

namespace engine {

class Viewport;

class InputState {
  public:
    // Turns this frame's platform events into the state the game reads.
    void BeginFrame(const std::vector<platform::InputEvent>& events, const Viewport& viewport);

    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    bool AnyCtrl() const { return GetKey(Key::LeftCtrl) || GetKey(Key::RightCtrl); }
    // Some key went down in this frame.
    bool AnyKeyDown() const { return down_.any(); }

    bool GetMouseButtonDown(int button) const { return Valid(button) && buttonDown_[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && buttonHeld_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && buttonUp_[button]; }
    // Pointer position in layout coordinates: 1280 x 720, origin top-left, y down.
    Vec2 PointerPosition() const { return pointer_; }
    bool PointerMoved() const { return pointerMoved_; }
    float WheelDelta() const { return wheel_; }
    // The last pointer press came from a touch screen. One finger is the pointer: the first to
    // touch while none does, until it lifts; what other fingers do meanwhile is passed over, so a
    // second finger can neither move the pointer nor end the first one's press.
    bool PointerIsTouch() const { return touch_; }
    // "Horizontal" and "Vertical": -1, 0 or 1 from the arrows and WASD (right and up positive).
    float GetAxisRaw(std::string_view axis) const;
    // Something happened this frame (used to decide whether a frame must be redrawn).
    bool AnyActivity() const { return activity_; }

    bool QuitRequested() const { return quit_; }
    // The app went to the background, or came back, this frame (the last of the two wins).
    bool BackgroundRequested() const { return background_; }
    bool ForegroundRequested() const { return foreground_; }

  private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    void Press(Key k);
    void Release(Key k);
    void PressButton(int b);
    void ReleaseButton(int b);

    static constexpr int kButtons = 3;
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::bitset<kKeys> down_, held_, up_;
    std::array<bool, kButtons> buttonDown_{}, buttonHeld_{}, buttonUp_{};
    Vec2 pointer_;
    bool pointerMoved_ = false;
    float wheel_ = 0;
    bool touch_ = false;
    std::optional<std::int64_t> pointerFinger_;  // the finger that is the pointer, while it is down
    bool activity_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool foreground_ = false;
};

}  // namespace engine
