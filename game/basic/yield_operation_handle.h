#pragma once
// A one-shot completion flag that routines wait on: the dialogue and bubble players and the
// tutorial window hand one out and mark it done when they end.

#include <memory>

#include "engine/routine/custom_wait.h"

namespace lumo {

class YieldOperationHandle : public engine::CustomWait {
  public:
    YieldOperationHandle() = default;
    bool keepWaiting() const override { return !m_isDone; }
    void SetDone() { m_isDone = true; }
    void Reset() override { m_isDone = false; }
    bool IsDone() const { return m_isDone; }

  private:
    bool m_isDone = false;
};

using YieldHandle = std::shared_ptr<YieldOperationHandle>;

}  // namespace lumo
