#pragma once
// A scene component that runs the game's start-up loading as the director would, for tests
// that need the stores and catalogues filled from a content folder.

#include <utility>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/config/res_utils.h"

namespace lumo::test {

class LoadingBoot : public engine::ComponentOf<LoadingBoot> {
  public:
    bool finished = false;
    void Start() { StartRoutine(Run()); }

  private:
    engine::Routine Run() {
        engine::Routine loading = ResUtils::LoadConfigs(GetEngine(), nullptr);
        co_await std::move(loading);
        finished = true;
    }
};

}  // namespace lumo::test
