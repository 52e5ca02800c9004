/*
 * Computes when beats appear, where they stand and how a frame judges them, from arguments alone
 * and with no clock of its own. A frame runs StepSlots first, then PressWindow::Step, then
 * JudgeFrame, and the caller carries the index, timer and combo over to the next frame.
 */
#include "game/music/beat_rules.h"

#include <algorithm>

#include "game/music/music_game_data.h"

namespace lumo::music {

// With beatItval 0.5, halfBeatItval 0.25 and a start at 10, slot 3 is due at 0.25 + 11.5 = 11.75.
float DueTime(const MusicGameData& data, float startTimestamp, int slot) {
    return data.halfBeatItval + (startTimestamp + data.beatItval * static_cast<float>(slot));
}

int ReachSlots(const MusicGameData& data, int index, float now, float startTimestamp,
               float aheadTime) {
    const int slots = data.SlotCount();
    // With frame 2, aheadTime 2 and now equal to the start, x is 4, so slots 0 to 3 are reached at
    // once.
    const float x = (now - startTimestamp + aheadTime) * static_cast<float>(data.frame);
    while (x > static_cast<float>(index) && index < slots) ++index;
    return index;
}

SlotStep StepSlots(const MusicGameData& data, int index, std::size_t liveBeats, float now,
                   float startTimestamp, float aheadTime) {
    // The frame that reaches the last slot never reports the end, since its beats are created only
    // after this returns.
    if (index < data.SlotCount()) return {ReachSlots(data, index, now, startTimestamp, aheadTime)};
    return {index, liveBeats == 0};
}

int BeatCounterValue(int index, int slotCount) {
    return std::min(index + 1, slotCount);
}

float TravelFraction(float arriveTimestamp, float now, float aheadTime) {
    if (!(aheadTime > 0)) return 0;  // no travel: beats stand at the final point
    const float t = std::clamp(arriveTimestamp - now, 0.0f, aheadTime) / aheadTime;
    return std::clamp(t, 0.0f, 1.0f);
}

engine::Vec3 BeatPosition(engine::Vec3 finalPoint, engine::Vec3 createPoint, float t) {
    return {finalPoint.x + t * (createPoint.x - finalPoint.x),
            finalPoint.y + t * (createPoint.y - finalPoint.y),
            finalPoint.z + t * (createPoint.z - finalPoint.z)};
}

engine::Bounds TriggerBounds(engine::Bounds area) {
    area.extents.z += kTriggerDepthMargin;
    return area;
}

bool PressWindow::Step(bool pressed, float pressPersistTime, float delta) {
    // The press frame costs no time: with 0.05 and frames of 0.016 the press stays active for
    // three more frames.
    if (pressed)
        timer = pressPersistTime;
    else
        timer = std::max(0.0f, timer - delta);
    return timer > 0;
}

Verdict JudgeBeat(float arriveTimestamp, bool inside, float now, float persistTime,
                  bool pressActive) {
    // A beat due at 10 with persistTime 0.125 is missed from exactly 10.125 on.
    if (now >= arriveTimestamp + persistTime) return Verdict::Miss;
    if (pressActive && inside) return Verdict::Hit;
    return Verdict::Move;
}

void JudgeFrame(std::span<const LiveBeat> beats, float now, float persistTime, bool pressActive,
                std::vector<Judgement>& out) {
    out.clear();
    for (std::size_t k = beats.size(); k-- > 0;)
        out.push_back({k, JudgeBeat(beats[k].arriveTimestamp, beats[k].inside, now, persistTime,
                                    pressActive)});
}

int NextCombo(int combo, Verdict verdict) {
    switch (verdict) {
        case Verdict::Hit:
            return combo + 1;
        case Verdict::Miss:
            return 0;
        case Verdict::Move:
            break;
    }
    return combo;
}

}  // namespace lumo::music
