#pragma once
// Tweens of scene things: transforms, audio volume, and the colour of anything that can hand
// out a getter and a setter. Each tween is keyed by the object or component it animates, so
// KillTweens on that thing reaches it, and it checks through a Ref before every step, so a
// tween whose target was destroyed just stops (no setter call, no OnComplete).
//
// All of them run on the engine's TweenSystem, from the value the target has when the tween
// starts (its first update) to the end value, with the system's default ease unless the handle
// says otherwise.

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_target.h"

namespace engine {

class AudioSource;
class Component;
class Entity;
class Object;

// The target a tween of this object or component uses; for code building its own tweens with
// TweenSystem::To so that KillTweens and destruction reach them as well.
TweenTarget TweenTargetOf(Object& object);
TweenTarget TweenTargetOf(Component& component);

// World position.
TweenHandle TweenMove(Object& object, Vec3 world, Seconds duration);
TweenHandle TweenLocalMove(Object& object, Vec3 local, Seconds duration);
TweenHandle TweenScale(Object& object, Vec3 scale, Seconds duration);
// Local rotation in degrees, taken literally: 0 to 350 turns the long way round.
TweenHandle TweenRotate(Object& object, float degrees, Seconds duration);
// Shakes the local scale around its value and settles back on it (see PunchWave).
TweenHandle TweenPunchScale(Object& object, Vec3 punch, Seconds duration, int vibrato = 10,
                            float elasticity = 1);
TweenHandle TweenVolume(AudioSource& source, float volume, Seconds duration);

// Colour and alpha of any component that exposes them (images, labels, sprites): `get` and
// `set` must only reach `owner` or what it owns, since they are only called while it lives.
TweenHandle TweenColor(Component& owner, std::function<Color()> get, std::function<void(Color)> set,
                       Color end, Seconds duration);
// Only the alpha moves; the colour channels stay what `get` says at each step.
TweenHandle TweenAlpha(Component& owner, std::function<Color()> get, std::function<void(Color)> set,
                       float alpha, Seconds duration);

// Kills (or completes) the tweens keyed by this object or component -- not those of its
// components or children. Returns how many matched; 0 for an entity that is neither an object
// nor a component attached to one.
int KillTweens(const Entity& target, bool complete = false);

}  // namespace engine
