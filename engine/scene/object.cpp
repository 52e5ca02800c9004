/*
 * Keeps the object tree: parents own their children through unique_ptr, and sibling order is the
 * order of that vector. Local position, rotation and scale are stored, while world values are
 * computed on demand by walking the parent links. The activeInHierarchy_ flag is cached instead,
 * so SetParent and SetActive push it down the subtree, which is also where components get their
 * enable and disable hooks. Changes are reported to the scene for redrawing and for its update
 * list.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() {
    // Children and components go first, so their references to this object stay valid.
    children_.clear();
    components_.clear();
}

Engine& Object::GetEngine() const {
    return scene_->GetEngine();
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    if (Registry()) Registry()->Register(c);
    components_.push_back(std::move(component));
    scene_->ComponentAttached(c);
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (!parent) parent = &scene_->Root();
    // Moving under itself or a descendant would cut the subtree loose as a cycle. The root also
    // returns here for any object of its own tree, so parent_ is set below.
    if (parent == parent_ || parent == this || parent->IsDescendantOf(this)) return;
    // These are computed through the old parent chain, so they must be read before parent_
    // changes.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out first, because erasing the filled slot would destroy this object.
    std::unique_ptr<Object> self = std::move(*it);
    siblings.erase(it);
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    if (keepWorld) {
        // World scale 6 under a parent of scale 2 becomes local scale 3; an axis the parent
        // flattens to 0 gets 0 instead of a division by zero.
        Vec3 ps = parent->LossyScale();
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        localRotation_ = worldRot - parent->Rotation();
        SetPosition(worldPos);
    }
    RefreshActiveInHierarchy(parent->activeInHierarchy_);
    MarkChanged();
    scene_->UpdateListChanged();
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = SiblingIndex();
    // The index counts in the finished list: in A B C D, moving A to 2 erases it, leaving B C D,
    // then inserts it to give B C A D.
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == index) return;
    std::unique_ptr<Object> self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
    MarkChanged();
    scene_->UpdateListChanged();
}

void Object::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// Walks one path part per level and takes the first child of that name in sibling order, active or
// not. Empty parts are skipped, so "a//b" equals "a/b", and an empty path returns this object.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<Object*>(current);
}

std::string Object::Path() const {
    // The root adds no name, so paths start at its children, as in "A/B", and can be passed to the
    // root's Find.
    if (!parent_) return {};
    std::string parentPath = parent_->Path();
    return parentPath.empty() ? name_ : parentPath + "/" + name_;
}

bool Object::IsDescendantOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    MarkChanged();
}

void Object::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, since nothing below can change either: a child of an
    // inactive parent stays inactive whatever its own flag says.
    if (now == activeInHierarchy_) return;
    // Set before the hooks run, so a routine started from OnDisable is already refused.
    activeInHierarchy_ = now;
    scene_->UpdateListChanged();
    // Hooks may add components or children; index loops stay valid when vectors grow.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.created_) continue;
        if (now && c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
        } else if (!now && c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.StopAllRoutines();
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActiveInHierarchy(activeInHierarchy_);
}

void Object::MarkChanged() {
    scene_->MarkChanged();
}

void Object::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkChanged();
}

void Object::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    MarkChanged();
}

void Object::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkChanged();
}

// Each level scales, rotates, then shifts, from this object upwards; the root's own transform is
// left out. With scale 2, rotation 90 and position (5, 0), the point (1, 0) becomes (2, 0), then
// (0, 2), then (5, 2). Rotation leaves z alone.
Vec3 Object::LocalToWorld(Vec3 local) const {
    Vec3 p = local;
    for (const Object* o = this; o && o->parent_; o = o->parent_) {
        float rad = o->localRotation_ * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        float x = p.x * o->localScale_.x, y = p.y * o->localScale_.y;
        p = {x * c - y * s + o->localPosition_.x, x * s + y * c + o->localPosition_.y,
             p.z * o->localScale_.z + o->localPosition_.z};
    }
    return p;
}

Vec3 Object::WorldToLocal(Vec3 world) const {
    // Undo the chain from the root down to this object.
    std::vector<const Object*> chain;
    for (const Object* o = this; o && o->parent_; o = o->parent_) chain.push_back(o);
    Vec3 p = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Object* o = *it;
        // The steps of LocalToWorld in reverse: shift back, rotate by the negative angle, divide
        // by the scale. An axis with scale 0 has no inverse and yields 0.
        float rad = -o->localRotation_ * std::numbers::pi_v<float> / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        float x = p.x - o->localPosition_.x, y = p.y - o->localPosition_.y;
        float rx = x * c - y * s, ry = x * s + y * c;
        p = {o->localScale_.x != 0 ? rx / o->localScale_.x : 0,
             o->localScale_.y != 0 ? ry / o->localScale_.y : 0,
             o->localScale_.z != 0 ? (p.z - o->localPosition_.z) / o->localScale_.z : 0};
    }
    return p;
}

Vec3 Object::Position() const {
    // The local position is expressed in the parent's space, so the parent does the mapping, not
    // this object.
    return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

void Object::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal(world) : world);
}

float Object::Rotation() const {
    float r = 0;
    // Angles simply add up and are not wrapped: 270 under 180 gives 450.
    for (const Object* o = this; o && o->parent_; o = o->parent_) r += o->localRotation_;
    return r;
}

// A plain product per axis that ignores rotation: under a parent scaled (2, 1, 1), a child turned
// by 90 degrees still reports 2 on x.
Vec3 Object::LossyScale() const {
    Vec3 s{1, 1, 1};
    for (const Object* o = this; o && o->parent_; o = o->parent_)
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

}  // namespace engine
