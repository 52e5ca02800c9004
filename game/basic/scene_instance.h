#pragma once
// The one registered object of a class in the active scene, behind a static accessor: the
// director, the mini-games and every window are reached this way. The stored reference goes
// stale with its scene; the accessor then looks the object up again (inactive ones included).

#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/basic/active_scene.h"

namespace lumo {

template <class T>
class SceneInstance {
  public:
    // The registered object, or the scene's first of the class when none is; never creates one.
    static T* Get() {
        if (!ref_) {
            if (engine::Scene* scene = ActiveScene::Get()) ref_ = scene->FindObjectOfType<T>(true);
        }
        return ref_.Get();
    }
    // The registered object itself, without a lookup.
    static T* Registered() { return ref_.Get(); }
    static void Register(T* object) { ref_ = object; }

  private:
    static inline engine::Ref<T> ref_;
};

}  // namespace lumo
