#pragma once
// A wait that its owner ends: routines poll keepWaiting once per frame while they wait on it.

#include <memory>

#include "engine/routine/routine.h"

namespace engine {

class CustomWait {
  public:
    virtual ~CustomWait() = default;
    virtual bool keepWaiting() const = 0;
    virtual void Reset() {}
};

// Waits on a shared wait. A wait that is already over does not hold the routine back; no wait
// at all (nullptr) resumes on the next frame.
inline ConditionAwaiter WaitFor(std::shared_ptr<const CustomWait> wait) {
    if (!wait) {
        auto first = std::make_shared<bool>(true);
        return ConditionAwaiter{[first] { return std::exchange(*first, false); }};
    }
    return ConditionAwaiter{[wait = std::move(wait)] { return wait->keepWaiting(); }};
}

}  // namespace engine
