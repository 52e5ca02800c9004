#pragma once
// The rhythm mode of the game scene: the lane with its trigger ring, the two characters, the
// beat and effect templates, the MusicGame object wired to all of them, and the MusicGameUI
// window over it. Everything a designer would tune for the mode is set here.

#include "engine/core/math.h"
#include "game/scene/scene_options.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace lumo {

// Where the lane runs, in world units (the camera shows 17.8 x 10 around the origin). Beats
// come in from the right edge and are due at the trigger ring near the left.
inline constexpr float kRhythmLaneY = -1.3f;
inline constexpr engine::Vec3 kBeatCreatePoint{9.6f, kRhythmLaneY, 0};
inline constexpr engine::Vec3 kBeatFinalPoint{-4.6f, kRhythmLaneY, 0};
// The trigger box around the final point. Beats travel 7.1 units a second, so its half width
// of 0.9 lets a beat be hit from about 0.13 s before it is due; after, it waits at the ring
// until persistTime (0.125 s) runs out.
inline constexpr engine::Vec2 kTriggerSize{1.8f, 1.6f};

// Call while the scene is being built.
void BuildMusicGameMode(engine::Scene& scene, engine::Object* musicGameRoot,
                        const SceneOptions& options);

}  // namespace lumo
