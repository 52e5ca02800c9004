#pragma once
// Internal bookkeeping of TweenSystem: one node per tween, sequence or timer.
// Only the tween library includes this header.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"
#include "engine/tween/tween_target.h"

namespace engine {

class TweenSystem;

namespace detail {

inline constexpr std::uint32_t kNoNode = std::numeric_limits<std::uint32_t>::max();

// Shared between a node and the handles to it. It outlives the node, so a
// handle can still answer IsComplete after the slot has gone to a new tween,
// and it is cut off from the system when the system is destroyed.
struct TweenStatus {
    TweenSystem* system = nullptr;
    std::uint32_t slot = kNoNode;
    bool active = true;
    bool completed = false;
};

template <class T>
struct ValueTrack {
    std::function<T()> get;
    std::function<void(T)> set;
    T start{};
    T end{};
};

struct PunchTrack {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
    Vec3 start{};
    Vec3 punch{};
    int vibrato = 10;
    float elasticity = 1;
};

// A child tween or a callback placed on a sequence's timeline.
struct SequenceItem {
    Seconds at = 0;
    std::uint32_t child = kNoNode;  // kNoNode: this item is a callback
    std::function<void()> callback;
    bool firedThisPass = false;
};

struct SequenceTrack {
    std::vector<SequenceItem> items;  // ordered by `at`; ties keep insertion order
    Seconds lastAppendAt = 0;         // where Join places the next child
    int pass = 0;                     // which loop is playing
};

using TweenBody = std::variant<std::monostate,  // a timer: only time and OnComplete
                               ValueTrack<float>, ValueTrack<Vec2>, ValueTrack<Vec3>,
                               ValueTrack<Color>, PunchTrack, SequenceTrack>;

enum class NodeState : std::uint8_t {
    Free,     // slot available for a new tween
    Running,  // will keep changing its value
    Done,     // completed or killed; its memory goes at the next sweep
};

struct TweenNode {
    NodeState state = NodeState::Free;
    bool stepped = false;       // had its first update; sequences can no longer be edited
    bool captured = false;      // start value read from the getter
    bool owned = false;         // a child of a sequence, stepped by it
    bool passFinished = false;  // as a child: reached its end in the parent's current pass
    bool unscaled = false;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // plays in total; -1 is forever
    Seconds delay = 0;
    Seconds duration = 0;  // one play; for a sequence, its timeline length
    Seconds elapsed = 0;   // time on its own clock, delay included
    TweenTarget target;
    std::function<void()> onComplete;
    std::shared_ptr<TweenStatus> status;
    TweenBody body;
};

}  // namespace detail
}  // namespace engine
