/*
 * Picks one picture at random and plays it through a tween sequence whose end destroys the whole
 * effect. OnStart must pick before it animates, because PlayAnimation finds the picture in
 * curObject. When the pick yields nothing, a delayed destroy replaces the sequence, so the effect
 * still goes away.
 */
#include "game/music/note_object.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_system.h"

namespace lumo {

namespace {

// The one-second life of the picture: 0 to 0.2 s grow and tilt, 0 to 0.4 s rise, 0.4 to 0.6 s
// shrink and straighten, 0.6 to 0.7 s hold, 0.7 to 1.0 s fade.
constexpr float kGrowScale = 1.2f;
constexpr float kTiltDegrees = 15;
constexpr float kGrowSeconds = 0.2f;
constexpr float kRiseSeconds = 0.4f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kHoldSeconds = 0.1f;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

void NoteObject::OnStart() {
    PickOne();
    PlayAnimation();
}

void NoteObject::PickOne() {
    // isNote is read just once, from OnStart, so setting it later does not change the picture.
    if (isNote)
        PickNote();
    else
        PickHeart();
}

void NoteObject::HideAll() {
    for (auto& picture : allObjects)
        if (picture) picture->SetActive(false);
}

void NoteObject::PickNote() {
    PickFrom(notes);
}

void NoteObject::PickHeart() {
    PickFrom(hearts);
}

void NoteObject::PickFrom(const std::vector<engine::Ref<engine::Object>>& pictures) {
    // This hides what allObjects lists; a picture found only in notes or hearts would keep its own
    // active state.
    HideAll();
    curObject = nullptr;
    if (pictures.empty()) return;
    // The upper end has to be exclusive: with three pictures k may be 0, 1 or 2, and 3 would index
    // past the list.
    const int k = GetEngine().GetRandom().Range(0, static_cast<int>(pictures.size()));
    curObject = pictures[static_cast<std::size_t>(k)];
    // The chosen entry may itself be an empty reference, which PlayAnimation then treats like an
    // empty list.
    if (curObject) curObject->SetActive(true);
}

void NoteObject::PlayAnimation() {
    engine::Object& effect = GetObject();
    // Held as a Ref and not a pointer because the callback runs about a second later, when
    // something else may already have destroyed the effect.
    engine::Ref<engine::Object> self = &effect;
    auto destroySelf = [self] {
        if (self) self->GetScene().Destroy(self.Get());
    };
    engine::Object* picture = curObject.Get();
    if (!picture) {
        // Nothing to show: go after the effect's usual life all the same.
        effect.GetScene().Destroy(&effect,
                                  kRiseSeconds + kSettleSeconds + kHoldSeconds + kFadeSeconds);
        return;
    }
    engine::SpriteRenderer* sprite = picture->GetComponent<engine::SpriteRenderer>();
    if (sprite) sprite->SetSortingOrder(kSortingOrder);
    const float rise = GetEngine().GetRandom().Range(moveUpRange.x, moveUpRange.y);
    engine::Vec3 top = picture->LocalPosition();
    top.y = rise + effect.LocalPosition().y;

    // Append starts at the end of the sequence so far, Join together with the step before it. The
    // 0.4 s move outlasts the 0.2 s growth, so the shrinking starts at 0.4 s, not at 0.2 s.
    engine::TweenHandle life = GetEngine().Tweens().Sequence(engine::TweenTargetOf(*picture));
    life.Append(engine::TweenScale(*picture, {kGrowScale, kGrowScale, kGrowScale}, kGrowSeconds))
        .Join(engine::TweenRotate(*picture, kTiltDegrees, kGrowSeconds))
        .Join(engine::TweenLocalMove(*picture, top, kRiseSeconds))
        .Append(engine::TweenScale(*picture, {1, 1, 1}, kSettleSeconds))
        .Join(engine::TweenRotate(*picture, 0, kSettleSeconds))
        .AppendInterval(kHoldSeconds);
    if (sprite) {
        // The fade's callbacks outlive this call, so they test the reference each time: with the
        // renderer gone, the getter answers white and the setter does nothing.
        engine::Ref<engine::SpriteRenderer> ref = sprite;
        life.Append(engine::TweenAlpha(
            *sprite, [ref] { return ref ? ref->GetColor() : engine::Color::White(); },
            [ref](engine::Color c) {
                if (ref) ref->SetColor(c);
            },
            0, kFadeSeconds));
    } else {
        // With no sprite to fade, the same time is waited out, so the life stays 0.4 + 0.2 + 0.1 +
        // 0.3 = 1 second.
        life.AppendInterval(kFadeSeconds);
    }
    life.OnComplete(destroySelf);
}

void NoteObject::RemapRefs(const engine::RefRemap& remap) {
    remap(allObjects);
    remap(notes);
    remap(hearts);
    remap(curObject);
}

void NoteObject::Dump(nlohmann::json& entry) const {
    entry["note"] = {{"isNote", isNote},
                     {"picture", curObject ? nlohmann::json(curObject->Name()) : nlohmann::json()}};
}

}  // namespace lumo
