/*
 * Starts tweens on objects and components by handing the engine's tween system a getter, a setter,
 * an end value and a duration. Each tween also carries a target, made of an entity address and a
 * liveness test, which ties it to its owner. KillTweens passes the same kind of address back to
 * stop them.
 */
#include "engine/tween/component_tweens.h"

#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

// The address is taken as an Entity pointer because KillTweens searches with one; a pointer to the
// derived type could differ in type and value. The Ref lets the liveness test run after the thing
// is gone, without touching it.
template <class T>
TweenTarget TargetFor(T& thing) {
    return TweenTarget{static_cast<const Entity*>(&thing),
                       [ref = Ref<T>(&thing)] { return static_cast<bool>(ref); }};
}

}  // namespace

TweenTarget TweenTargetOf(Object& object) {
    return TargetFor(object);
}

TweenTarget TweenTargetOf(Component& component) {
    return TargetFor(component);
}

// The lambdas hold a raw pointer, so they may run only while the target's liveness test is true.
// This one works in world space, TweenLocalMove in the local one.
TweenHandle TweenMove(Object& object, Vec3 world, Seconds duration) {
    Object* o = &object;
    return object.GetEngine().Tweens().To(
        TweenTargetOf(object), std::function<Vec3()>([o] { return o->Position(); }),
        std::function<void(Vec3)>([o](Vec3 v) { o->SetPosition(v); }), world, duration);
}

TweenHandle TweenLocalMove(Object& object, Vec3 local, Seconds duration) {
    Object* o = &object;
    return object.GetEngine().Tweens().To(
        TweenTargetOf(object), std::function<Vec3()>([o] { return o->LocalPosition(); }),
        std::function<void(Vec3)>([o](Vec3 v) { o->SetLocalPosition(v); }), local, duration);
}

TweenHandle TweenScale(Object& object, Vec3 scale, Seconds duration) {
    Object* o = &object;
    return object.GetEngine().Tweens().To(
        TweenTargetOf(object), std::function<Vec3()>([o] { return o->LocalScale(); }),
        std::function<void(Vec3)>([o](Vec3 v) { o->SetLocalScale(v); }), scale, duration);
}

TweenHandle TweenRotate(Object& object, float degrees, Seconds duration) {
    Object* o = &object;
    return object.GetEngine().Tweens().To(
        TweenTargetOf(object), std::function<float()>([o] { return o->LocalRotation(); }),
        std::function<void(float)>([o](float v) { o->SetLocalRotation(v); }), degrees, duration);
}

TweenHandle TweenPunchScale(Object& object, Vec3 punch, Seconds duration, int vibrato,
                            float elasticity) {
    Object* o = &object;
    return object.GetEngine().Tweens().Punch(
        TweenTargetOf(object), [o] { return o->LocalScale(); },
        [o](Vec3 v) { o->SetLocalScale(v); }, punch, duration, vibrato, elasticity);
}

TweenHandle TweenVolume(AudioSource& source, float volume, Seconds duration) {
    AudioSource* s = &source;
    return source.GetEngine().Tweens().To(
        TweenTargetOf(source), std::function<float()>([s] { return s->Volume(); }),
        std::function<void(float)>([s](float v) { s->SetVolume(v); }), volume, duration);
}

// The liveness test watches only the owner, so whatever get and set capture must live at least as
// long as it does.
TweenHandle TweenColor(Component& owner, std::function<Color()> get, std::function<void(Color)> set,
                       Color end, Seconds duration) {
    return owner.GetEngine().Tweens().To(TweenTargetOf(owner), std::move(get), std::move(set), end,
                                         duration);
}

TweenHandle TweenAlpha(Component& owner, std::function<Color()> get, std::function<void(Color)> set,
                       float alpha, Seconds duration) {
    // This copies get, and must come before the next lambda moves it away.
    auto getAlpha = [get] { return get().a; };
    auto setAlpha = [get = std::move(get), set = std::move(set)](float a) {
        // The colour is read afresh on each step, so changes made to red, green or blue during the
        // fade survive: (1, 0, 0, 0.8) with a = 0.5 is written as (1, 0, 0, 0.5).
        Color c = get();
        c.a = a;
        set(c);
    };
    return owner.GetEngine().Tweens().To(TweenTargetOf(owner), std::function<float()>(getAlpha),
                                         std::function<void(float)>(setAlpha), alpha, duration);
}

// The engine is reached through the concrete type, since the search is by Entity. A component
// without a registry, or an entity that is neither kind, has no engine to ask and returns 0.
int KillTweens(const Entity& target, bool complete) {
    Engine* engine = nullptr;
    if (auto* object = dynamic_cast<const Object*>(&target))
        engine = &object->GetEngine();
    else if (auto* component = dynamic_cast<const Component*>(&target);
             component && component->Registry())
        engine = &component->GetEngine();
    if (!engine) return 0;
    return engine->Tweens().KillTarget(&target, complete);
}

}  // namespace engine
