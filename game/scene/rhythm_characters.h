#pragma once
// Kavo and Rell, the two characters of the rhythm mode: jointed figures whose parts are pictures
// (body, arms, head and face; his scarf, her hair), each with a skeleton of named animations,
// and Kavo with an animator that hops on every hit. A player tells the three moods apart at a
// glance: idle sways gently; a hit makes Kavo hop and beat the air with both arms, and Rell cheer
// with her arms up and her coat brightening; a miss makes Kavo droop, squashed, pale and grey,
// and Rell shake her head with her coat dimmed, before both recover.

#include "engine/core/math.h"

namespace engine {
class Animator;
class Object;
class Scene;
class SkeletonAnimation;
}  // namespace engine

namespace lumo {

// The animation names the rhythm game plays.
inline constexpr const char* kKavoIdle = "idle";
inline constexpr const char* kKavoHit = "hit";
inline constexpr const char* kKavoMiss = "miss";
inline constexpr const char* kRellIdle = "idle";
inline constexpr const char* kRellCheer = "cheer";
inline constexpr const char* kRellMiss = "miss";

struct RhythmCharacter {
    engine::Object* root = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::Animator* animator = nullptr;  // Kavo only
};

// Kavo, standing at `position` below `parent`; his animator takes the trigger "hit".
RhythmCharacter BuildRhythmKavo(engine::Scene& scene, engine::Object* parent, engine::Vec3 position,
                                int sortingOrder);
// Rell, standing at `position` below `parent`.
RhythmCharacter BuildRhythmRell(engine::Scene& scene, engine::Object* parent, engine::Vec3 position,
                                int sortingOrder);

}  // namespace lumo
