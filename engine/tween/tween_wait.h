#pragma once
// Routines wait for a tween's end (completed or killed) with `co_await WaitForTween(handle)`.

#include "engine/routine/routine.h"
#include "engine/tween/tween_handle.h"

namespace engine {

inline ConditionAwaiter WaitForTween(TweenHandle tween) {
    return WaitWhile([tween] { return tween.IsActive(); });
}

}  // namespace engine
