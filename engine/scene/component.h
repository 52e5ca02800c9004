#pragma once
// Behaviour attached to an object. Hooks run in the engine's fixed frame order (see
// engine/engine.cpp); a component never relies on the order of other components within a step.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/entity.h"
#include "engine/scene/ref.h"

namespace engine {

class Engine;
class Object;
class RefRemap;

class Component : public Entity {
  public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& GetObject() const { return *object_; }
    Engine& GetEngine() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component. Its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // A component without an update of its own is left out of the frame's update list once it
    // has started (this body, reached only then, says so).
    virtual void OnUpdate();
    // Some key went down in this frame. Runs before the pointer is routed, so a window that a key
    // shows here already stands in front of this frame's click, as it does before later ones.
    virtual void OnKeysDown() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The primary pointer went down on this object's collider, outside every widget.
    virtual void OnPointerPress() {}
    virtual void OnApplicationQuit() {}
    // The platform is about to send the app to the background (phones may end it there).
    virtual void OnApplicationBackground() {}

    // Cloning for templates: a copy of the component's fields. Use ComponentOf<T> to get it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lets cloning re-point references that lead inside the cloned subtree.
    virtual void RemapRefs(const RefRemap&) {}
    // Adds what this component has to say to its object's entry in a scene dump.
    virtual void Dump(nlohmann::json&) const {}
    // Where the test driver clicks to hit this component, in layout coordinates.
    virtual std::optional<Vec2> ClickPoint() const { return std::nullopt; }

  private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable did not yet
    bool updatesNothing_ = false;
    std::vector<RoutineHandle> routines_;
};

template <class Derived, class Base = Component>
class ComponentOf : public Base {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Maps entities of a template's subtree to their copies.
class RefRemap {
  public:
    virtual ~RefRemap() = default;
    virtual Entity* Map(Entity* original) const = 0;
    template <class T>
    void operator()(Ref<T>& ref) const {
        if (T* target = ref.Get())
            if (Entity* mapped = Map(target)) ref = static_cast<T*>(mapped);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (Ref<T>& r : refs) (*this)(r);
    }
};

}  // namespace engine
