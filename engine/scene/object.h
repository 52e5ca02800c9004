/*
 * Each object owns its children and components through unique_ptr and only points back to its
 * parent and scene, so dropping an entry from a child list frees the whole subtree under it.
 * Components enter through AddComponent or AddComponentClone, which both end in Attach. The
 * downward lookups walk the tree depth first and skip inactive branches unless told otherwise.
 * Scene is a friend and edits links and flags directly when it creates or destroys objects.
 */
#pragma once
// A node of the scene tree: name, transform, active flag, children and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/entity.h"

namespace engine {

class Scene;

class Object : public Entity {
  public:
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }
    Engine& GetEngine() const;

    // Tree.
    Object* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Object* Child(std::size_t i) const {
        return i < children_.size() ? children_[i].get() : nullptr;
    }
    // Moves this object under a new parent (nullptr: the scene root), keeping its local transform
    // unless keepWorld is set.
    void SetParent(Object* parent, bool keepWorld = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Finds a descendant by a path of names joined by "/" ("panel/buttons/ok").
    Object* Find(std::string_view path) const;
    // Names from the scene root joined by "/".
    std::string Path() const;
    bool IsDescendantOf(const Object* ancestor) const;

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending_; }

    // Transform (2D: rotation is degrees around z).
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    Vec3 LossyScale() const;
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        // The raw pointer is taken before ownership moves into Attach; the caller only borrows it
        // and must not delete it.
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Own components come before those of the children, and the first child's whole subtree
        // before the second child. An inactive object ends its branch here, since nothing below it
        // counts as active in the hierarchy.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        // Matches are appended in the order GetComponentInChildren searches. The vector is not
        // cleared, so one can gather from several roots.
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        // Begins with this object itself and ignores the active flags on the way up.
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Used by cloning: attaches an already-made copy of a component.
    void AddComponentClone(std::unique_ptr<Component> component) { Attach(std::move(component)); }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void MarkChanged();

    Scene* scene_;
    std::string name_;
    // Null for the scene's hidden root, which is how Scene::DestroyNow knows there is no sibling
    // list to remove it from.
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    bool activeSelf_ = true;
    // Kept rather than computed on demand: a new object copies its parent's value, and walks test
    // it without climbing the tree.
    bool activeInHierarchy_ = true;
    // Set once destruction is queued or under way, so a second request is ignored. A delayed
    // request leaves it false until its time comes.
    bool destroyPending_ = false;
};

}  // namespace engine
