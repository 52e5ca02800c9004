#pragma once
// What a tween animates, seen from the tween library: an identity to kill or
// complete by, and a way to learn that the thing is gone.

#include <functional>

namespace engine {

struct TweenTarget {
    // Compared by address only, never dereferenced. Tweens sharing a key are
    // killed or completed together; a null key matches nothing.
    const void* key = nullptr;
    // Asked before every step; once it answers false the tween stops without
    // touching its setter again. Empty means the target never dies.
    std::function<bool()> alive;
};

}  // namespace engine
