/*
 * Drives objects and components from creation through per-frame hooks to destruction. New
 * components get Awake and OnEnable at once, or at the outermost EndBuild while a build is open.
 * Each frame CollectUpdatable hands out handles that RunStarts and then RunUpdates work through,
 * resolving each one again because an earlier hook may have destroyed its target. Destroy only
 * queues; FlushDestroys runs the final hooks and frees the objects. Code that changes what
 * WalkUpdatable would return must call UpdateListChanged, or the kept list goes out of date.
 */
#include "engine/scene/scene.h"

#include <cassert>
#include <unordered_map>

#include "engine/engine.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(&engine) {
    root_ = std::make_unique<Object>(*this, "");
    engine.Registry().Register(*root_);
}

Scene::~Scene() {
    // Done here, before the members are torn down, so that OnDisable and OnDestroy still run with
    // a living root and registry handles that resolve.
    DestroyAll();
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    if (!parent) parent = root_.get();
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* obj = owned.get();
    engine_->Registry().Register(*obj);
    obj->parent_ = parent;
    // A new object has its own flag on, so its state in the hierarchy is simply that of its
    // parent.
    obj->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
    MarkChanged();
    UpdateListChanged();
    return obj;
}

namespace {

class MapRemap final : public RefRemap {
  public:
    std::unordered_map<Entity*, Entity*> map;
    Entity* Map(Entity* original) const override {
        // Objects and components share one map; nullptr tells the caller that the target lies
        // outside the cloned subtree.
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
};

Object* CloneTree(Scene& scene, const Object& original, Object* parent, MapRemap& remap,
                  std::vector<Component*>& clones) {
    Object* copy = scene.CreateObject(original.Name(), parent);
    // The const_cast only makes the key fit the map's type; the original is not written to.
    remap.map[const_cast<Object*>(&original)] = copy;
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    if (!original.ActiveSelf()) copy->SetActive(false);
    for (auto& component : original.Components()) {
        std::unique_ptr<Component> c = component->Clone();
        Component* raw = c.get();
        remap.map[component.get()] = raw;
        clones.push_back(raw);
        copy->AddComponentClone(std::move(c));
    }
    for (auto& child : original.Children()) CloneTree(scene, *child, copy, remap, clones);
    return copy;
}

}  // namespace

Object* Scene::Instantiate(const Object& original, Object* parent) {
    if (!parent) parent = original.Parent() ? original.Parent() : root_.get();
    // Opening a build holds back the clones' hooks, so no Awake sees a reference that still points
    // into the original.
    BeginBuild();
    MapRemap remap;
    std::vector<Component*> clones;
    Object* copy = CloneTree(*this, original, parent, remap, clones);
    // Needs a pass of its own after the whole tree is cloned: a component in the first child may
    // refer to one in the second, which has no map entry until that child is copied too.
    for (Component* c : clones) c->RemapRefs(remap);
    // Inside a caller's own build the counter goes 1, 2, 1, so the hooks keep waiting for the
    // outer EndBuild.
    EndBuild();
    return copy;
}

void Scene::ComponentAttached(Component& component) {
    MarkChanged();
    UpdateListChanged();
    if (building_ > 0)
        pendingCreate_.push_back(component.GetHandle());
    else
        RunCreated(component);
}

void Scene::RunCreated(Component& c) {
    if (c.created_) return;
    // Set before Awake, so that a nested EndBuild started from within the hook finds this
    // component already handled.
    c.created_ = true;
    UpdateListChanged();
    c.Awake();
    // enabledCalled_ records that OnEnable ran; RunDestroyHooks calls OnDisable only for
    // components that have it set.
    if (c.IsActiveAndEnabled() && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

// The counter is already 0 when the hooks run, so a component added directly by a hook is created
// on the spot. If a hook opens and closes a build itself, that inner EndBuild works through the
// shared list and clears it, which ends the outer loop. Walking by index survives both growth and
// clearing; iterators would not.
void Scene::EndBuild() {
    if (building_ == 0 || --building_ > 0) return;
    // Hooks may create more components; those join the end of the list.
    for (std::size_t i = 0; i < pendingCreate_.size(); ++i)
        if (auto* c = static_cast<Component*>(engine_->Registry().Resolve(pendingCreate_[i])))
            RunCreated(*c);
    pendingCreate_.clear();
}

void Scene::Destroy(Object* object, Seconds delay) {
    if (!object || object == root_.get() || object->destroyPending_) return;
    // A delayed request does not mark the object, so an immediate Destroy can still overtake it.
    // At time 10 a delay of 2 is due at 12.
    if (delay > 0) {
        delayedDestroys_.push_back({object->GetHandle(), engine_->GetTime().time + delay});
        return;
    }
    object->destroyPending_ = true;
    destroyQueue_.push_back(object->GetHandle());
}

void Scene::CollectUpdatable(std::vector<Handle>& out) {
    if (updateListStale_) {
        updateList_.clear();
        WalkUpdatable(updateList_);
        updateListStale_ = false;
    } else {
#ifndef NDEBUG
        // Debug builds prove on every frame that no change went unnoticed.
        std::vector<Handle> walked;
        WalkUpdatable(walked);
        assert(walked == updateList_ && "the kept update list missed a change to the scene");
#endif
    }
    out.insert(out.end(), updateList_.begin(), updateList_.end());
}

namespace {

// The components of every object active in the hierarchy that `keep` accepts, in tree order.
template <class Keep>
void CollectActive(const Object& root, Keep keep, std::vector<Handle>& out) {
    // Iterative walk: deep trees must not cost stack.
    std::vector<const Object*> stack{&root};
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        for (auto& c : o->Components())
            if (keep(*c)) out.push_back(c->GetHandle());
        // Pushed in reverse so that the first child is popped first, which keeps tree order.
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it)
            stack.push_back(it->get());
    }
}

}  // namespace

void Scene::WalkUpdatable(std::vector<Handle>& out) const {
    CollectActive(
        *root_,
        [](const Component& c) {
            // A component without an update stays listed until it has started, because RunStarts
            // finds it through this same list.
            return c.created_ && c.enabled_ && !(c.started_ && c.updatesNothing_);
        },
        out);
}

void Scene::RunStarts(const std::vector<Handle>& components) {
    for (Handle h : components) {
        auto* c = static_cast<Component*>(engine_->Registry().Resolve(h));
        if (c && !c->started_ && c->IsActiveAndEnabled()) {
            // One that is inactive now stays unstarted and gets its OnStart in a later frame, once
            // it is active.
            c->started_ = true;
            c->OnStart();
        }
    }
}

void Scene::RunUpdates(const std::vector<Handle>& components) {
    for (Handle h : components) {
        auto* c = static_cast<Component*>(engine_->Registry().Resolve(h));
        if (c && c->started_ && c->IsActiveAndEnabled()) c->OnUpdate();
    }
}

void Scene::RunKeysDown() {
    std::vector<Handle> components;
    CollectActive(
        *root_, [](const Component& c) { return c.started_ && c.enabled_; }, components);
    // A hook may show, hide or destroy others: each is looked up again before it runs.
    for (Handle h : components) {
        auto* c = static_cast<Component*>(engine_->Registry().Resolve(h));
        if (c && c->started_ && c->IsActiveAndEnabled()) c->OnKeysDown();
    }
}

void Scene::FlushDestroys(Seconds gameTime) {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        // The small tolerance absorbs rounding in the clock: a due time of 2 is met at
        // 1.9999999995.
        if (delayedDestroys_[i].due <= gameTime + 1e-9) {
            if (auto* o =
                    static_cast<Object*>(engine_->Registry().Resolve(delayedDestroys_[i].object)))
                Destroy(o);
            // Erasing moves the next entry into slot i, so the index stays put. Destroy has only
            // queued the object; the loop below frees it in this same call.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Destroy hooks may ask for more destruction; it happens in this same flush, in order.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (auto* o = static_cast<Object*>(engine_->Registry().Resolve(destroyQueue_[i])))
            DestroyNow(*o);
    destroyQueue_.clear();
}

// Children go before their parent, so a parent's OnDestroy runs after those of its subtree. Each
// flag is cleared before its hook, which keeps a hook from running twice. Nothing is freed here,
// so hooks can still reach the whole subtree.
void Scene::RunDestroyHooks(Object& object) {
    for (std::size_t i = 0; i < object.children_.size(); ++i) RunDestroyHooks(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.StopAllRoutines();
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        if (c.created_) {
            c.created_ = false;
            UpdateListChanged();
            c.OnDestroy();
        }
    }
}

void Scene::DestroyNow(Object& object) {
    object.destroyPending_ = true;
    RunDestroyHooks(object);
    // Parent and position are read only after the hooks, which may have changed the sibling list.
    Object* parent = object.parent_;
    if (!parent) return;
    auto& siblings = parent->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == &object) {
            std::unique_ptr<Object> doomed = std::move(*it);
            siblings.erase(it);
            break;  // doomed goes out of scope here, after the sibling list is consistent
        }
    MarkChanged();
    UpdateListChanged();
}

void Scene::DestroyAll() {
    while (!root_->children_.empty()) DestroyNow(*root_->children_.back());
    destroyQueue_.clear();
    delayedDestroys_.clear();
    pendingCreate_.clear();
}

}  // namespace engine
