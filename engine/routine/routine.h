#pragma once
// Routines: C++20 coroutines that span frames. A routine is owned by a component; its first step
// runs inside the call that starts it, and later steps run in step 3 of later frames, when the
// wait they stopped at is over. Every timed wait names its clock.
//
//   Routine Blink(Object* o) {
//       o->SetActive(false);
//       co_await WaitSeconds(0.5);   // game time: held while the time scale is 0
//       o->SetActive(true);
//       co_await NextFrame();
//       co_await Flash(o);           // runs another routine to its end
//   }
//
// A wait of a length starts counting in the frame the routine resumed in, which is up to a
// frame after the previous wait was due; a chain of such waits drifts. Where a sequence must
// keep its rhythm, wait until absolute readings of one clock instead:
//
//   Seconds due = GetEngine().GetTime().Now(TimeClock::Game);
//   for (Seconds beat : beats) {
//       due += beat;
//       co_await WaitUntilTime(TimeClock::Game, due);   // no overshoot carried over
//   }

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/routine/coroutine_support.h"

namespace engine {

class RoutineScheduler;
struct RoutineTask;

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, NextFrame, GameTime, RealTime, Condition };
    Kind kind = Kind::None;
    Seconds until = 0;      // GameTime and RealTime: a length from the wait's start, or ...
    bool absolute = false;  // ... with this, the clock's reading itself
    std::function<bool()> keepWaiting;  // Condition: polled once per frame
};

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> continuation;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step list; the caller goes on when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Sets the wait of the routine that awaits it, then suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Game seconds, scaled by the time scale. Resumes in the first frame at or after the due time.
inline WaitAwaiter WaitSeconds(Seconds seconds) {
    return WaitAwaiter{{RoutineWait::Kind::GameTime, seconds, false, {}}};
}
// Unscaled seconds: goes on while the game clock is stopped.
inline WaitAwaiter WaitRealSeconds(Seconds seconds) {
    return WaitAwaiter{{RoutineWait::Kind::RealTime, seconds, false, {}}};
}
// Until the named clock reads `time` (an absolute reading, not a length). Like every wait it
// never resumes in the frame it began, so a time already past resumes in the next frame.
inline WaitAwaiter WaitUntilTime(TimeClock clock, Seconds time) {
    const auto kind =
        clock == TimeClock::Game ? RoutineWait::Kind::GameTime : RoutineWait::Kind::RealTime;
    return WaitAwaiter{{kind, time, true, {}}};
}
inline WaitAwaiter NextFrame() {
    return WaitAwaiter{{RoutineWait::Kind::NextFrame, 0, false, {}}};
}

// Waits while the condition holds, polling once per frame. A condition that is already false
// when the wait begins does not hold the routine back.
struct ConditionAwaiter {
    std::function<bool()> keepWaiting;
    bool await_ready() const { return !keepWaiting || !keepWaiting(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
inline ConditionAwaiter WaitWhile(std::function<bool()> keepWaiting) {
    return ConditionAwaiter{std::move(keepWaiting)};
}
inline ConditionAwaiter WaitUntil(std::function<bool()> done) {
    return ConditionAwaiter{[done = std::move(done)] { return !done(); }};
}

// The owner's grip on a started routine: it can stop it or wait for it.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    bool IsRunning() const;
    void Stop();
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return IsRunning(); }
    // Awaiting a handle waits until that routine has finished or was stopped.
    ConditionAwaiter operator co_await() const {
        RoutineHandle self = *this;
        return ConditionAwaiter{[self] { return self.IsRunning(); }};
    }

  private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
