#pragma once
// The rhythm game: two beat charts, each to its own music, with a dialogue between them. Beats
// travel from a create point to a final point and reach it when they are due; a press (Space or
// the on-screen button) while a beat is in the trigger box hits it, a beat left alone until
// shortly after its due time is missed. There is no score and no way to lose: each chart runs
// to its end and the director takes over after the second.
//
// The timing rules are plain functions in beat_rules.h; this component applies them once per
// frame on the game clock and turns their verdicts into beats, effects, sounds and the two
// characters' reactions. Leaving the app holds the game clock and the music together (the
// engine does that), so a chart never drifts from its music while the player is away.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"
#include "game/basic/scene_singleton.h"
#include "game/config/loaded_assets.h"
#include "game/music/beat_entity.h"
#include "game/music/beat_rules.h"
#include "game/music/music_game_data.h"

namespace lumo {

class MusicGame : public SceneSingleton<MusicGame> {
  public:
    enum class State : std::int32_t { Start = 0, Music0 = 1, Bubble = 2, Music1 = 3 };
    static const char* StateName(State state);

    // Set in the scene.
    engine::Ref<engine::Object> beatTemplate;  // inactive object carrying a BeatEntity
    // The chart being played; none before the first.
    std::optional<MusicGameData> data;
    // From the director at start-up.
    std::string class1Text;
    ClipRef music1;
    std::string dialogueName;  // the dialogue between the two charts
    ClipRef dialogueMusic;
    std::string class2Text;
    ClipRef music2;
    // Set in the scene.
    engine::Ref<engine::Object> beatCreatePoint;  // where a beat appears, aheadTime early
    engine::Ref<engine::Object> beatFinalPoint;   // where it stands when due
    engine::Ref<engine::BoxCollider2D> triggerArea;
    engine::Bounds triggerBounds;  // the area's world box with its depth margin, taken once
    float startTimestamp = 0;      // game clock when the chart and its music started
    float aheadTime = music::kDefaultAheadTime;
    float persistTime = music::kDefaultPersistTime;
    float pressPersistTime = music::kDefaultPressPersistTime;
    float pressPersistTimer = 0;
    engine::Ref<engine::Object> noteSpawnPoint;
    engine::Ref<engine::Object> heartSpawnPoint;
    engine::Ref<engine::Object> noteObject;           // inactive template carrying a NoteObject
    engine::Ref<engine::Object> heartObject;          // the same for the heart
    engine::Ref<engine::SpriteRenderer> lightObject;  // flashes on every press
    int index = 0;                                    // chart slots reached so far
    int combo = 0;                                    // hits in a row
    bool musicBeatFinished = false;                   // no chart is being played
    std::vector<engine::Ref<BeatEntity>> beats;       // live beats, oldest first
    State state = State::Start;
    engine::Ref<engine::Object> hintObject;  // shown until the first hit
    engine::Ref<engine::SkeletonAnimation> spKavo;
    engine::Ref<engine::SkeletonAnimation> spRell;
    std::string anim_rell_idle;
    std::string anim_rell_hit;
    std::string anim_rell_miss;  // then back to idle
    std::string anim_kavo_hit;   // then back to idle
    std::string anim_kavo_miss;
    std::string anim_kavo_idle;
    engine::Ref<engine::Animator> kavoAnimator;          // takes the trigger "hit"
    int chance_to_heart = music::kDefaultChanceToHeart;  // percent
    bool mobileClick = false;  // the on-screen button was pressed; the next frame takes it
    // Of the current chart, for the dump and the tests.
    int hitCount = 0;
    int missCount = 0;

    static constexpr const char* kHitTrigger = "hit";
    static constexpr float kPhaseWait = 0.5f;  // before each chart and the interlude

    void StartGame();
    void OnStateFinish();
    void OnNoteHit();
    void OnNoteMiss();
    void SpawnNoteEffect();
    float GetBeatTime(int slot) const;
    engine::Vec3 GetPosition(float arriveTimestamp) const;
    void InputClick() { mobileClick = true; }

    void OnUpdate() override;
    void RemapRefs(const engine::RefRemap& remap) override;
    // Adds "state": {state, index, combo, musicBeatFinished, beats (their due times, oldest
    // first), hits, misses}.
    void Dump(nlohmann::json& entry) const override;

  protected:
    void OnCreate() override;

  private:
    void PlayBeat(const std::string& text, std::string_view chartName);
    void StartMusic0State();
    void StartBubbleState();
    void StartMusic1State();
    void OnMusicEnd();
    void PlayCharacterAnimation(engine::SkeletonAnimation* sp, const std::string& animName,
                                bool loop, bool force);
    void PlayCharacterAnimationFallback(engine::SkeletonAnimation* sp, const std::string& animName,
                                        const std::string& nextAnimName, bool loop, bool force);
    void PlayLight();
    void DoPressed();

    engine::Routine ChartRoutine(ClipRef music, std::string text, std::string chartName);
    engine::Routine BubbleRoutine();
    void ReachSlots(float now);
    void JudgeBeats(float now, bool pressActive);
    void CreateBeat(int slot);
    void RefreshBeatCounter();

    // When the light last flashed on the game clock: with less motion it flashes at most three
    // times a second, however fast the presses come.
    double lastLightAt_ = -1;
    std::vector<music::LiveBeat> live_;         // reused every frame
    std::vector<music::Judgement> judgements_;  // reused every frame
};

}  // namespace lumo
