#pragma once
// The timing rules of the rhythm game as plain functions, so that they can be checked at exact
// frame times without a scene and reused by tools that check charts: when a beat is due, which
// slots a frame reaches, how far along its path a beat stands, how long a press lasts and in
// which order one frame judges its live beats. Times are seconds of the chart's clock in single
// precision, computed in the order the game computes them, so a test sees the game's roundings.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/box_collider.h"

namespace lumo {
class MusicGameData;
}

namespace lumo::music {

inline constexpr float kDefaultAheadTime = 2;             // a beat's travel to the final point
inline constexpr float kDefaultPersistTime = 0.125f;      // after its due time, still hittable
inline constexpr float kDefaultPressPersistTime = 0.05f;  // one press stays active this long
inline constexpr int kDefaultChanceToHeart = 50;          // percent of hits that add a heart
// Beats this far in front of or behind the trigger area's plane still count as inside it.
inline constexpr float kTriggerDepthMargin = 0.5f;

// When the beat of slot `slot` is due on the chart's clock: the middle of its slot, as
// halfBeatItval + (startTimestamp + beatItval * slot).
float DueTime(const MusicGameData& data, float startTimestamp, int slot);

// Slot reaching, one frame at `now`: every slot from `index` on whose beat would be created by
// now, that is while (now - start + aheadTime) * frame > index, up to the chart's end. Returns
// the new index; the frame creates the beats of the slots in [old index, new index).
int ReachSlots(const MusicGameData& data, int index, float now, float startTimestamp,
               float aheadTime);

// What one frame's slot step does: reach slots while some are left; once all are reached, the
// chart is over in the first frame that begins with no live beat.
struct SlotStep {
    int index = 0;      // after the step
    bool over = false;  // the chart is over (decided before any beat is judged)
};
SlotStep StepSlots(const MusicGameData& data, int index, std::size_t liveBeats, float now,
                   float startTimestamp, float aheadTime);

// The beat counter's first number: the next slot to be reached, counted from 1, but never more
// than the chart's slots (the last frame of reaching would otherwise show one more).
int BeatCounterValue(int index, int slotCount);

// How far along its path a beat due at `arriveTimestamp` stands at `now`: 1 at the create
// point (aheadTime or more before it is due), 0 at the final point (at and after its due time).
float TravelFraction(float arriveTimestamp, float now, float aheadTime);
// The world position at that fraction: final + t * (create - final), per axis.
engine::Vec3 BeatPosition(engine::Vec3 finalPoint, engine::Vec3 createPoint, float t);

// The hit zone: the trigger area's world box with its depth widened by kTriggerDepthMargin.
engine::Bounds TriggerBounds(engine::Bounds area);

// One press lasts pressPersistTime: a press sets the timer, a frame without one counts it down
// by the frame's length, never below 0. The press is active for the rest of the frame while
// the timer is above 0; it is decided once per frame, before any beat is judged.
struct PressWindow {
    float timer = 0;  // pressPersistTimer: time left of the last press
    bool Step(bool pressed, float pressPersistTime, float delta);
};

// What a frame does with one live beat. The miss test comes first, so a beat due more than
// persistTime ago is missed even while a press is active.
enum class Verdict { Move, Hit, Miss };
Verdict JudgeBeat(float arriveTimestamp, bool inside, float now, float persistTime,
                  bool pressActive);

// A live beat as the judging sees it: when it is due and whether it stands inside the trigger
// box (at the position the previous frame gave it).
struct LiveBeat {
    float arriveTimestamp = 0;
    bool inside = false;
};
struct Judgement {
    std::size_t beat = 0;  // position in the live list (oldest first)
    Verdict verdict = Verdict::Move;
};
// Judges the live beats (in creation order, oldest first) from the newest to the oldest and
// writes one judgement per beat into `out` (cleared first) in that order.
void JudgeFrame(std::span<const LiveBeat> beats, float now, float persistTime, bool pressActive,
                std::vector<Judgement>& out);
// The combo after one judgement: a hit adds one, a miss ends the run.
int NextCombo(int combo, Verdict verdict);

}  // namespace lumo::music
