/*
 * Polls the animator on each update and deactivates its own object once the exit state has
 * finished playing.
 */
#include "game/director/loading_overlay.h"

#include "engine/anim/animator.h"
#include "engine/scene/object.h"

namespace lumo {

void LoadingOverlay::OnUpdate() {
    auto* animator = GetObject().GetComponent<engine::Animator>();
    if (animator && animator->CurrentState() == exitState && animator->StateFinished())
        GetObject().SetActive(false);
}

}  // namespace lumo
