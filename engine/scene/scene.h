#pragma once
// The tree of objects of one scene, with its lifecycle bookkeeping: deferred hooks while the
// scene is being built, cloning of templates, and destruction deferred to the end of the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace engine {

class Engine;

class Scene {
  public:
    explicit Scene(Engine& engine);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& GetEngine() const { return *engine_; }
    // The hidden root; its children are the scene's top-level objects.
    Object& Root() { return *root_; }
    const Object& Root() const { return *root_; }

    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Clones an object with its whole subtree and components; references that pointed inside
    // the original subtree point inside the copy. The copy keeps the original's active flags.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    // Marks an object for destruction at the end of this frame (or after a delay in game time).
    void Destroy(Object* object, Seconds delay = 0);
    Object* Find(std::string_view path) const { return root_->Find(path); }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return root_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        root_->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // While building, creation hooks wait until EndBuild, so a scene factory can fill every
    // component's fields before any of them runs.
    void BeginBuild() { ++building_; }
    void EndBuild();
    bool Building() const { return building_ > 0; }

    // Frame steps, called by the engine in its fixed order. The components to start or update,
    // in tree order: created, enabled, active in the hierarchy, and not yet known to have no
    // update of their own. The list is kept between frames and walked again only after
    // something it depends on changed (UpdateListChanged).
    void CollectUpdatable(std::vector<Handle>& out);
    void RunStarts(const std::vector<Handle>& components);
    void RunUpdates(const std::vector<Handle>& components);
    // The key hook of every started, active and enabled component (a walk of its own: the update
    // list leaves out components without an update).
    void RunKeysDown();
    void FlushDestroys(Seconds gameTime);
    void DestroyAll();

    // Every change that can alter the picture bumps this, so idle frames can skip drawing.
    void MarkChanged() { ++changeStamp_; }
    std::uint64_t ChangeStamp() const { return changeStamp_; }

    // Objects or components were added, removed, moved, switched on or off, or a component
    // turned out to update nothing: the update list is walked again next frame.
    void UpdateListChanged() { updateListStale_ = true; }

  private:
    friend class Object;
    void ComponentAttached(Component& component);
    void RunCreated(Component& component);
    void DestroyNow(Object& object);
    void RunDestroyHooks(Object& object);
    void WalkUpdatable(std::vector<Handle>& out) const;

    Engine* engine_;
    std::unique_ptr<Object> root_;
    int building_ = 0;
    std::vector<Handle> pendingCreate_;
    struct PendingDestroy {
        Handle object;
        Seconds due;
    };
    std::vector<Handle> destroyQueue_;
    std::vector<PendingDestroy> delayedDestroys_;
    std::uint64_t changeStamp_ = 1;
    std::vector<Handle> updateList_;
    bool updateListStale_ = true;
};

}  // namespace engine
