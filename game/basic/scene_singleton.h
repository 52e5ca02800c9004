#pragma once
// Base of the scene components that exist once (the director and the three mini-games), reached
// through the static accessor I.

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/basic/scene_instance.h"

namespace lumo {

template <class T>
class SceneSingleton : public engine::Component {
  public:
    // The registered instance, looked up in the scene (inactive objects included) when absent.
    // Never creates one.
    static T* I() { return SceneInstance<T>::Get(); }

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

  protected:
    // The creation hook of the deriving class; runs once, on the registered instance only.
    virtual void OnCreate() {}

    void Awake() final {
        T* self = static_cast<T*>(this);
        if (T* registered = SceneInstance<T>::Registered(); registered && registered != self) {
            // A second one removes its whole object and never runs its hook.
            GetObject().GetScene().Destroy(&GetObject());
            return;
        }
        SceneInstance<T>::Register(self);
        OnCreate();
    }
};

}  // namespace lumo
