/*
 * Keeps started routines as tasks found by id and drives them frame by frame. Start runs the first
 * step at once; after that ResumeDue, called once the clock is set, resumes the leaf of each task
 * whose wait is over. Awaiters call back into BeginWait during a step, and AfterResume removes a
 * task that finished or was asked to stop. Step code and frame destructors can re-enter Start and
 * Stop, so loops run over copies of the id list and tasks are looked up again by id.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Simulated time advances in steps of 1/60 s, whose sums are not exact in binary.
constexpr Seconds kTimeEpsilon = 1e-7;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Handle owner, Routine routine) {
    if (!routine) return {};
    auto task = std::make_unique<RoutineTask>();
    task->scheduler = this;
    task->id = nextId_++;
    task->owner = owner;
    task->root = routine.Release();
    task->root.promise().task = task.get();
    task->leaf = task->root;
    std::uint64_t id = task->id;
    RoutineTask& ref = *task;
    // The task must be in the map before its first step, which may already stop it or end it. The
    // reference stays good when the map rehashes, because the task itself is on the heap.
    tasks_.emplace(id, std::move(task));
    order_.push_back(id);
    Resume(ref);
    return RoutineHandle(this, id);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    auto it = tasks_.find(id);
    return it != tasks_.end() && !it->second->finished && !it->second->stopRequested;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    if (it->second->running) {
        // A routine cannot be torn down while its own code is on the stack; it ends at its next
        // wait.
        it->second->stopRequested = true;
        return;
    }
    Erase(id);
}

void RoutineScheduler::StopAll() {
    // A copy, because destructors run by Stop may start routines and so grow order_.
    std::vector<std::uint64_t> ids = order_;
    for (std::uint64_t id : ids) Stop(id);
}

void RoutineScheduler::BeginWait(RoutineTask& task, RoutineWait wait) {
    // Lengths become clock readings here: a wait of 0.5 begun at game time 2.0 is due at 2.5.
    // Absolute waits already hold a reading.
    if (!wait.absolute && wait.kind == RoutineWait::Kind::GameTime) wait.until += clock_.gameTime;
    if (!wait.absolute && wait.kind == RoutineWait::Kind::RealTime) wait.until += clock_.realTime;
    task.wait = std::move(wait);
    task.waitFrame = clock_.frame;
}

bool RoutineScheduler::Due(const RoutineTask& task) const {
    // A wait begun in frame 10 is looked at from frame 11 on, even when its length is 0.
    if (task.waitFrame >= clock_.frame) return false;
    switch (task.wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameTime:
            return clock_.gameTime + kTimeEpsilon >= task.wait.until;
        case RoutineWait::Kind::RealTime:
            return clock_.realTime + kTimeEpsilon >= task.wait.until;
        case RoutineWait::Kind::Condition:
            return !task.wait.keepWaiting || !task.wait.keepWaiting();
    }
    return true;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    std::uint64_t id = task.id;
    task.running = true;
    task.wait = {};
    task.leaf.resume();
    task.running = false;
    AfterResume(id);
}

void RoutineScheduler::AfterResume(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    RoutineTask& task = *it->second;
    if (!task.finished && !task.stopRequested) return;
    // An exception from a nested routine is rethrown at its parent's co_await, so one that nobody
    // caught ends up in the root's promise.
    if (task.finished && task.root.promise().failure && failureReport_) {
        try {
            std::rethrow_exception(task.root.promise().failure);
        } catch (const std::exception& e) {
            failureReport_(std::string("routine failed: ") + e.what());
        } catch (...) {
            failureReport_("routine failed: unknown error");
        }
    }
    Erase(id);
}

void RoutineScheduler::Erase(std::uint64_t id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    // Take the task out first: destroying the frames runs destructors of locals, which may
    // start or stop other routines.
    std::unique_ptr<RoutineTask> task = std::move(it->second);
    tasks_.erase(it);
    // An awaited child belongs to a Routine object, usually a temporary in its parent's frame, so
    // destroying the root destroys the nested frames with it.
    if (task->root) task->root.destroy();
}

void RoutineScheduler::ResumeDue() {
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](std::uint64_t id) { return !tasks_.contains(id); }),
                 order_.end());
    // Routines started during this pass go into order_ but not into this copy, so they are not
    // resumed twice in one frame.
    dueScratch_ = order_;
    for (std::uint64_t id : dueScratch_) {
        auto it = tasks_.find(id);
        if (it == tasks_.end()) continue;
        RoutineTask& task = *it->second;
        if (task.running) continue;
        // A failed owner check ends the routine for good; it is not paused until the owner is
        // active again.
        if (ownerCheck_ && !ownerCheck_(task.owner)) {
            Erase(id);
            continue;
        }
        if (Due(task)) Resume(task);
    }
}

}  // namespace engine
