#pragma once
// Owns every running routine of the engine and resumes them once per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/entity.h"

namespace engine {

struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Handle owner;
    Routine::Handle root;
    coro::coroutine_handle<> leaf;  // innermost nested routine: the one that is suspended
    RoutineWait wait;
    std::int64_t waitFrame = 0;  // frame in which the wait began; never resumed in that frame
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
  public:
    struct Clock {
        Seconds gameTime = 0;
        Seconds realTime = 0;
        std::int64_t frame = 0;
    };
    using OwnerCheck = std::function<bool(Handle)>;
    using FailureReport = std::function<void(const std::string&)>;

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // The owner check tells whether an owner may still run routines (alive and active).
    void SetOwnerCheck(OwnerCheck check) { ownerCheck_ = std::move(check); }
    void SetFailureReport(FailureReport report) { failureReport_ = std::move(report); }
    void SetClock(const Clock& clock) { clock_ = clock; }
    const Clock& GetClock() const { return clock_; }

    RoutineHandle Start(Handle owner, Routine routine);
    bool IsRunning(std::uint64_t id) const;
    void Stop(std::uint64_t id);
    void StopAll();
    // Step 3 of a frame: resumes every routine whose wait is over.
    void ResumeDue();
    std::size_t Count() const { return tasks_.size(); }

    // Used by the awaiters.
    void BeginWait(RoutineTask& task, RoutineWait wait);

  private:
    void Resume(RoutineTask& task);
    void AfterResume(std::uint64_t id);
    bool Due(const RoutineTask& task) const;
    void Erase(std::uint64_t id);

    Clock clock_;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<RoutineTask>> tasks_;
    std::vector<std::uint64_t> order_;  // start order, so resumption order is deterministic
    OwnerCheck ownerCheck_;
    FailureReport failureReport_;
    std::vector<std::uint64_t> dueScratch_;
};

}  // namespace engine
