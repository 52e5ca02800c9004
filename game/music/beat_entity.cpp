/*
 * Plays a beat's two endings as tween sequences and destroys the beat when its sequence completes.
 * Both endings set isRemoved before they build anything, so the one that starts first wins and a
 * later call returns at once. The caller can drop its reference straight afterwards, because the
 * sequence carries the rest.
 */
#include "game/music/beat_entity.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_system.h"

namespace lumo {

namespace {

// The getter and setter hold a Ref and test it, so a tween step after the sprite is gone writes
// nothing.
engine::TweenHandle FadeOut(engine::SpriteRenderer& sprite, float seconds) {
    engine::Ref<engine::SpriteRenderer> ref = &sprite;
    return engine::TweenAlpha(
        sprite, [ref] { return ref ? ref->GetColor() : engine::Color::White(); },
        [ref](engine::Color c) {
            if (ref) ref->SetColor(c);
        },
        0, seconds);
}

// The ending's last step; the sequence dies with the beat, so the beat is still there.
std::function<void()> DestroyWhenDone(engine::Object& beat) {
    engine::Ref<engine::Object> ref = &beat;
    return [ref] {
        if (ref) ref->GetScene().Destroy(ref.Get());
    };
}

}  // namespace

void BeatEntity::Activate() {
    if (isRemoved) return;
    isRemoved = true;
    engine::Object& beat = GetObject();
    const engine::Vec3 s = beat.LocalScale();
    engine::TweenHandle burst = GetEngine().Tweens().Sequence(engine::TweenTargetOf(beat));
    burst.Append(engine::TweenScale(beat, s * kBurstScale, kEndSeconds));
    // Join runs the fade beside the growth, so both end after 0.5 seconds; appending it would
    // double the length.
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get())
        burst.Join(FadeOut(*sprite, kEndSeconds));
    burst.OnComplete(DestroyWhenDone(beat));
}

void BeatEntity::Deactivate() {
    if (isRemoved) return;
    isRemoved = true;
    engine::Object& beat = GetObject();
    engine::TweenHandle fade = GetEngine().Tweens().Sequence(engine::TweenTargetOf(beat));
    // Without a sprite an empty interval fills the time, so the beat still goes after 0.5 seconds.
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get())
        fade.Append(FadeOut(*sprite, kEndSeconds));
    else
        fade.AppendInterval(kEndSeconds);
    fade.OnComplete(DestroyWhenDone(beat));
}

void BeatEntity::RemapRefs(const engine::RefRemap& remap) {
    remap(spriteRenderer);
}

void BeatEntity::Dump(nlohmann::json& entry) const {
    entry["beat"] = {
        {"arriveTimestamp", arriveTimestamp}, {"isArrived", isArrived}, {"isRemoved", isRemoved}};
}

}  // namespace lumo
