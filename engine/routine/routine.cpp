/*
 * Links the awaiters to the scheduler through the task that a chain of nested routines shares.
 * Awaiting a wait records it on that task; awaiting another routine makes the child the task's
 * leaf, the frame the scheduler resumes. When a child ends, leaf and control go back to its
 * parent.
 */
#include "engine/routine/routine.h"

#include "engine/routine/routine_scheduler.h"

namespace engine {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;  // symmetric transfer keeps long chains off the stack
    }
    // No continuation means this is the root. Its frame stays suspended here, so the scheduler can
    // still read the failure before destroying it.
    if (p.task) p.task->finished = true;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    child.promise().task = task;
    child.promise().continuation = parent;
    if (task) task->leaf = child;
    return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    if (RoutineTask* task = h.promise().task) task->scheduler->BeginWait(*task, wait);
}

void ConditionAwaiter::await_suspend(Routine::Handle h) noexcept {
    if (RoutineTask* task = h.promise().task)
        task->scheduler->BeginWait(
            *task, {RoutineWait::Kind::Condition, 0, false, std::move(keepWaiting)});
}

bool RoutineHandle::IsRunning() const {
    return scheduler_ && scheduler_->IsRunning(id_);
}

void RoutineHandle::Stop() {
    if (scheduler_) scheduler_->Stop(id_);
}

}  // namespace engine
