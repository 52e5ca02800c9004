/*
 * Runs the rhythm game as a chain of states, each started by OnStateFinish: first chart, dialogue,
 * second chart, then the director. A chart begins in a routine that waits, starts the music and
 * calls PlayBeat, which clears musicBeatFinished and so lets OnUpdate work. Each playing frame
 * then creates the beats that have come into reach, updates the press timer and judges the live
 * beats, in that order. The vector beats is the shared state: CreateBeat appends to it, JudgeBeats
 * removes what it judged, and an empty vector after the last slot ends the chart.
 */
#include "game/music/music_game.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/input/key.h"
#include "engine/routine/custom_wait.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/ease.h"
#include "game/config/player_settings.h"
#include "game/config/setting_stores.h"
#include "game/director/ge.h"
#include "game/music/music_game_ui.h"
#include "game/music/note_object.h"

namespace lumo {

namespace {

constexpr float kLightAlpha = 0.5f;
constexpr float kLightFadeSeconds = 0.25f;
constexpr double kCalmFlashGap = 1.0 / 3;  // seconds from one flash to the next, at the least

// What the log calls the two charts when one cannot be played.
constexpr std::string_view kFirstChart = "music_game.class_1";
constexpr std::string_view kSecondChart = "music_game.class_2";

void PlaySfx(const std::string& name) {
    if (GE* ge = GE::I()) ge->PlaySFX(name);
}

}  // namespace

const char* MusicGame::StateName(State state) {
    switch (state) {
        case State::Start:
            return "Start";
        case State::Music0:
            return "Music0";
        case State::Bubble:
            return "Bubble";
        case State::Music1:
            return "Music1";
    }
    // Reached only by a value outside the enum, since every named state returns above.
    return "Start";
}

// The trigger box is measured once here, so moving the area later does not move the hit zone.
// Without an area triggerBounds keeps its default.
void MusicGame::OnCreate() {
    if (engine::BoxCollider2D* area = triggerArea.Get())
        triggerBounds = music::TriggerBounds(area->WorldBounds());
    if (engine::Object* hint = hintObject.Get()) hint->SetActive(true);
}

// Call this once: it leaves State::Start through OnStateFinish, and a second call would push the
// game on to the next phase.
void MusicGame::StartGame() {
    OnStateFinish();
}

// The one place where state advances, reached from StartGame, the end of a chart, the end of the
// dialogue and the cheat key. Beats still live fade out by themselves after the list lets go of
// them.
void MusicGame::OnStateFinish() {
    for (auto& beat : beats)
        if (beat) beat->Deactivate();
    beats.clear();
    // Keeps OnUpdate idle through the wait and the dialogue, until PlayBeat sets it back to false.
    musicBeatFinished = true;
    switch (state) {
        case State::Start:
            state = State::Music0;
            StartMusic0State();
            break;
        case State::Music0:
            state = State::Bubble;
            StartBubbleState();
            break;
        case State::Bubble:
            state = State::Music1;
            StartMusic1State();
            break;
        case State::Music1:
            if (GE* ge = GE::I()) ge->OnMusicGameFinished();
            break;
    }
}

void MusicGame::OnMusicEnd() {
    OnStateFinish();
}

void MusicGame::StartMusic0State() {
    StartRoutine(ChartRoutine(music1, class1Text, std::string(kFirstChart)));
}

void MusicGame::StartBubbleState() {
    StartRoutine(BubbleRoutine());
}

void MusicGame::StartMusic1State() {
    StartRoutine(ChartRoutine(music2, class2Text, std::string(kSecondChart)));
}

// The text and name are taken by value so that the coroutine owns them across the wait; references
// could dangle by the time it resumes.
engine::Routine MusicGame::ChartRoutine(ClipRef music, std::string text, std::string chartName) {
    co_await engine::WaitSeconds(kPhaseWait);
    // Nothing is awaited between the music call and PlayBeat, so startTimestamp is taken in the
    // same frame in which the music is asked for.
    if (GE* ge = GE::I()) ge->PlayGameMusic(music, false);
    PlayBeat(text, chartName);
}

engine::Routine MusicGame::BubbleRoutine() {
    co_await engine::WaitSeconds(kPhaseWait);
    GE* ge = GE::I();
    if (ge) ge->PlayGameMusic(dialogueMusic, false);
    // With no director or no dialogue handle the routine waits a single frame and goes on to the
    // second chart, so a missing dialogue cannot hold up the game.
    YieldHandle dialogue = ge ? ge->PlayDialogue(dialogueName) : nullptr;
    if (dialogue)
        co_await engine::WaitFor(dialogue);
    else
        co_await engine::NextFrame();
    OnStateFinish();
}

void MusicGame::PlayBeat(const std::string& text, std::string_view chartName) {
    musicBeatFinished = false;
    // A fresh object for each chart, so nothing parsed from the first one leaks into the second.
    data = MusicGameData();
    // A returned string is the reason for a failed parse. It is logged and play goes on: if the
    // chart then has no slots, StepSlots reports the end in the first frame and the next state
    // follows.
    if (std::optional<std::string> problem = data->ParseFromData(text))
        GetEngine().GetLog().Write("rhythm chart " + std::string(chartName) +
                                   " has no beats: " + *problem);
    // Due times and slot reaching both count from this moment, narrowed to float because the rules
    // calculate in single precision.
    startTimestamp = static_cast<float>(GetEngine().GetTime().time);
    index = 0;
    combo = 0;
    hitCount = 0;
    missCount = 0;
    if (MusicGameUI* ui = MusicGameUI::I()) {
        ui->Show();
        ui->SetCombo(0);
    }
}

// The slot's offset from the start of the chart, without the half beat that DueTime adds: with
// beatItval 0.5, slot 3 gives 1.5. It is 0 before the first chart.
float MusicGame::GetBeatTime(int slot) const {
    return data ? data->beatItval * static_cast<float>(slot) : 0.0f;
}

engine::Vec3 MusicGame::GetPosition(float arriveTimestamp) const {
    const auto now = static_cast<float>(GetEngine().GetTime().time);
    // A missing final point counts as the world origin, and a missing create point as the final
    // point, which makes the beats stand still there.
    const engine::Vec3 finalPoint = beatFinalPoint ? beatFinalPoint->Position() : engine::Vec3{};
    const engine::Vec3 createPoint = beatCreatePoint ? beatCreatePoint->Position() : finalPoint;
    return music::BeatPosition(finalPoint, createPoint,
                               music::TravelFraction(arriveTimestamp, now, aheadTime));
}

void MusicGame::OnUpdate() {
    // The click is taken before the early return, so one made during a pause or between charts is
    // dropped and does not fire later.
    const bool screenPress = mobileClick;
    mobileClick = false;
    // A paused chart stands still: it takes no press, and its cheat key waits like the puzzles'.
    if (musicBeatFinished || !data || GE::GamePaused()) return;

    const engine::InputState& input = GetEngine().Input();
    GE* ge = GE::I();
    // This sits behind the musicBeatFinished test, so the key skips a running chart but not the
    // waits or the dialogue.
    if (ge && ge->cheatMode && input.GetKeyDown(engine::Key::F1)) {
        musicBeatFinished = true;
        OnStateFinish();
        return;
    }

    const auto now = static_cast<float>(GetEngine().GetTime().time);
    // The live beats are counted before this frame judges them, so a chart ends at the earliest
    // one frame after its last beat was hit or missed.
    const music::SlotStep step =
        music::StepSlots(*data, index, beats.size(), now, startTimestamp, aheadTime);
    if (step.over) {
        OnMusicEnd();  // the step goes on and finds no beats
    } else if (index < data->SlotCount()) {
        // One frame can reach several slots, above all the first, which catches up on aheadTime. A
        // slot without a beat is passed over but still counts towards index.
        for (int slot = index; slot < step.index; ++slot)
            if (data->beats[static_cast<std::size_t>(slot)]) CreateBeat(slot);
        index = step.index;
        // Must follow the assignment to index, which the counter reads.
        RefreshBeatCounter();
    }

    const bool pressed = screenPress || input.GetKeyDown(engine::Key::Space);
    if (pressed) DoPressed();
    // PressWindow lives only for this call; pressPersistTimer carries the time left from frame to
    // frame.
    music::PressWindow window{pressPersistTimer};
    const bool pressActive =
        window.Step(pressed, pressPersistTime, static_cast<float>(GetEngine().GetTime().deltaTime));
    pressPersistTimer = window.timer;
    JudgeBeats(now, pressActive);
}

void MusicGame::CreateBeat(int slot) {
    engine::Object* source = beatTemplate.Get();
    if (!source) return;
    engine::Object* copy = GetObject().GetScene().Instantiate(*source, nullptr);
    copy->SetName("beat_" + std::to_string(slot));
    // The template is inactive, so its copy has to be switched on.
    copy->SetActive(true);
    BeatEntity* beat = copy->GetComponent<BeatEntity>();
    if (!beat) return;
    beat->arriveTimestamp = music::DueTime(*data, startTimestamp, slot);
    // Slots are created in rising order, so appending keeps the list oldest first, as JudgeFrame
    // expects.
    beats.emplace_back(beat);
}

void MusicGame::RefreshBeatCounter() {
    if (MusicGameUI* ui = MusicGameUI::I())
        ui->SetBeats(music::BeatCounterValue(index, data->SlotCount()), data->SlotCount());
}

void MusicGame::JudgeBeats(float now, bool pressActive) {
    // Beats destroyed elsewhere must go first: the code below uses the refs unchecked, and live_
    // has to match beats position by position.
    std::erase_if(beats, [](const engine::Ref<BeatEntity>& beat) { return !beat; });
    live_.clear();
    for (auto& beat : beats) {
        // Where the previous frame left it; a beat created this frame stands where its
        // template does.
        beat->isArrived = triggerBounds.Contains(beat->GetObject().Position());
        live_.push_back({beat->arriveTimestamp, beat->isArrived});
    }
    // An active press is not used up by a hit, so it hits every beat inside the box that is not
    // already due for a miss.
    music::JudgeFrame(live_, now, persistTime, pressActive, judgements_);
    // Removal waits until the loop is over, because each judgement holds a position in beats and
    // erasing earlier would shift them. The refs still hold then, as an ending destroys its beat
    // only after 0.5 seconds.
    bool judged = false;
    for (const music::Judgement& j : judgements_) {
        BeatEntity* beat = beats[j.beat].Get();
        switch (j.verdict) {
            case music::Verdict::Miss:
                PlaySfx(MusicGameConfig::beat_miss_sfx_name);
                beat->Deactivate();
                combo = music::NextCombo(combo, j.verdict);
                ++missCount;
                if (MusicGameUI* ui = MusicGameUI::I()) ui->SetCombo(combo);
                OnNoteMiss();
                judged = true;
                break;
            case music::Verdict::Hit:
                PlaySfx(MusicGameConfig::beat_hit_sfx_name);
                beat->Activate();
                combo = music::NextCombo(combo, j.verdict);
                ++hitCount;
                if (MusicGameUI* ui = MusicGameUI::I()) ui->SetCombo(combo);
                OnNoteHit();
                judged = true;
                break;
            case music::Verdict::Move:
                // Beats move only after all isArrived flags are set, so this frame's verdicts rest
                // on the previous positions.
                beat->GetObject().SetPosition(GetPosition(beat->arriveTimestamp));
                break;
        }
    }
    // Judged beats leave the live list and stay where they were while they burst or fade.
    if (judged)
        std::erase_if(beats, [](const engine::Ref<BeatEntity>& beat) { return beat->isRemoved; });
}

void MusicGame::OnNoteHit() {
    if (engine::Object* hint = hintObject.Get()) hint->SetActive(false);
    SpawnNoteEffect();
    // The hop is a bounce: left out for a player who asked for less motion.
    if (player_settings::ReduceMotion(GetEngine())) return;
    if (engine::Animator* animator = kavoAnimator.Get()) animator->SetTrigger(kHitTrigger);
    // Forced, so a second hit in quick succession restarts the animation.
    PlayCharacterAnimationFallback(spKavo.Get(), anim_kavo_hit, anim_kavo_idle, true, true);
}

void MusicGame::SpawnNoteEffect() {
    engine::Scene& scene = GetObject().GetScene();
    auto spawn = [&scene](engine::Object* source, engine::Object* parent, bool isNote) {
        if (!source) return;
        engine::Object* effect = scene.Instantiate(*source, parent);
        // The effect is a child of its spawn point, so a local zero puts it exactly there.
        effect->SetLocalPosition({0, 0, 0});
        // Set while the copy is still inactive, so the flag is in place when the object is
        // switched on.
        if (NoteObject* note = effect->GetComponent<NoteObject>()) note->isNote = isNote;
        effect->SetActive(true);
    };
    spawn(noteObject.Get(), noteSpawnPoint.Get(), true);
    // With chance_to_heart at 50 a roll of 49 adds a heart and a roll of 50 does not.
    if (GetEngine().GetRandom().Range(0, 100) >= chance_to_heart) return;
    spawn(heartObject.Get(), heartSpawnPoint.Get(), false);
    // Looped and not forced: further hearts leave the running animation alone, and it repeats
    // until a miss replaces it.
    PlayCharacterAnimation(spRell.Get(), anim_rell_hit, true, false);
}

void MusicGame::OnNoteMiss() {
    PlayCharacterAnimationFallback(spKavo.Get(), anim_kavo_miss, anim_kavo_idle, true, true);
    PlayCharacterAnimationFallback(spRell.Get(), anim_rell_miss, anim_rell_idle, true, true);
}

void MusicGame::PlayCharacterAnimation(engine::SkeletonAnimation* sp, const std::string& animName,
                                       bool loop, bool force) {
    if (!sp) return;
    if (force || sp->CurrentAnimationName() != animName) sp->SetAnimation(0, animName, loop);
}

// Plays animName once and then nextAnimName; loop applies only to the second. Without force, a
// call while animName is already playing changes nothing.
void MusicGame::PlayCharacterAnimationFallback(engine::SkeletonAnimation* sp,
                                               const std::string& animName,
                                               const std::string& nextAnimName, bool loop,
                                               bool force) {
    if (!sp) return;
    if (!force && sp->CurrentAnimationName() == animName) return;
    std::shared_ptr<engine::TrackEntry> entry = sp->SetAnimation(0, animName, false);
    // The callback fires later, so it holds a Ref it can test and its own copy of the next name.
    engine::Ref<engine::SkeletonAnimation> skeleton = sp;
    entry->onComplete = [skeleton, nextAnimName, loop] {
        if (skeleton) skeleton->SetAnimation(0, nextAnimName, loop);
    };
}

void MusicGame::PlayLight() {
    engine::SpriteRenderer* light = lightObject.Get();
    if (!light) return;
    const double now = GetEngine().GetTime().Now(engine::TimeClock::Game);
    // A negative lastLightAt_ means no flash yet. The small tolerance lets a press exactly a third
    // of a second later through despite rounding: after a flash at 10.0, a press at 10.2 is
    // skipped and one at 10.34 flashes.
    if (lastLightAt_ >= 0 && now - lastLightAt_ < kCalmFlashGap - 1e-6 &&
        player_settings::ReduceMotion(GetEngine()))
        return;
    // Set only for a real flash, so skipped presses do not push the next one further away.
    lastLightAt_ = now;
    // Stops the previous fade, which would otherwise go on writing the same colour against the new
    // one.
    engine::KillTweens(*light);
    light->SetColor({1, 1, 1, kLightAlpha});
    engine::Ref<engine::SpriteRenderer> ref = light;
    engine::TweenAlpha(
        *light, [ref] { return ref ? ref->GetColor() : engine::Color::White(); },
        [ref](engine::Color c) {
            if (ref) ref->SetColor(c);
        },
        0, kLightFadeSeconds)
        .SetEase(engine::Ease::InOutSine);
}

void MusicGame::DoPressed() {
    pressPersistTimer = pressPersistTime;
    PlayLight();
}

// Every Ref field of this class is listed, the live beats included; a new one has to be added here
// too.
void MusicGame::RemapRefs(const engine::RefRemap& remap) {
    remap(beatTemplate);
    remap(beatCreatePoint);
    remap(beatFinalPoint);
    remap(triggerArea);
    remap(noteSpawnPoint);
    remap(heartSpawnPoint);
    remap(noteObject);
    remap(heartObject);
    remap(lightObject);
    remap(beats);
    remap(hintObject);
    remap(spKavo);
    remap(spRell);
    remap(kavoAnimator);
}

void MusicGame::Dump(nlohmann::json& entry) const {
    nlohmann::json due = nlohmann::json::array();
    // Refs whose beat is gone are skipped, so this list can be shorter than beats.
    for (const auto& beat : beats)
        if (beat) due.push_back(beat->arriveTimestamp);
    entry["state"] = {{"state", StateName(state)},
                      {"index", index},
                      {"combo", combo},
                      {"musicBeatFinished", musicBeatFinished},
                      {"beats", std::move(due)},
                      {"hits", hitCount},
                      {"misses", missCount}};
}

}  // namespace lumo
