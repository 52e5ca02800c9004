#pragma once
// The director: the one object whose creation starts the game. It initialises every window,
// runs the start-up loading, hands the settings to the three mini-games and enters its first
// mode; from then on it owns the chapter sequence (menu, fill game, box puzzle, rhythm game,
// ending), all music and sound effects, the master volume and the screen wipe. It answers the
// Escape and F12 keys and stores the volume and the unlock sets when the app quits or goes to
// the background.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/routine/routine.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/basic/scene_singleton.h"
#include "game/basic/yield_operation_handle.h"
#include "game/config/loaded_assets.h"
#include "game/config/unlock_records.h"
#include "game/director/game_state.h"

namespace lumo {

struct ModeRow;

class GE : public SceneSingleton<GE> {
  public:
    // Set in the scene (the scene factory); no code of the game assigns them.
    bool cheatMode = false;
    bool mobileInput = false;
    engine::Ref<engine::AudioSource> musicSource;     // game music
    engine::Ref<engine::AudioSource> galMusicSource;  // story music of the dialogue scripts
    engine::Ref<engine::AudioSource> sfxTemplate;     // inactive; copied for every one-shot
    engine::Ref<engine::Object> menuRoot;
    engine::Ref<engine::Object> fillGameRoot;
    engine::Ref<engine::Object> boxPuzGameRoot;
    engine::Ref<engine::Object> musicGameRoot;
    engine::Ref<engine::Object> gameFinishRoot;
    engine::Ref<engine::Animator> menuAnimator;   // plays "show" when the menu starts
    engine::Ref<engine::Animator> menuAnimator2;  // plays "show" when the menu starts
    engine::Ref<engine::Object> loadingCanvas;
    // The value present when the object is created decides the first mode.
    GameState gameState = GameState::FillGame;
    float volume = 1;       // master volume, 0 to 1
    float musicVolume = 1;  // both music channels, under the master volume, 0 to 1
    float sfxVolume = 1;    // the one-shot effects, under the master volume, 0 to 1
    engine::Ref<engine::RectTransform> m_rectFade;  // the wipe panel; its parent spans the screen

    // Starts the initialisation routine once more (nothing in the game calls it).
    void Init();

    // Mode switches. What each mini-game's start and end do is its row in ModeTable().
    void StartScene(GameState state);
    void ExternalFillGame() { StartScene(GameState::FillGame); }
    void ExternalBoxPuzGame() { StartScene(GameState::BoxPuz); }
    void ExternalMusicGame() { StartScene(GameState::Music); }
    void ExternalGameFinish() { StartScene(GameState::GameFinish); }
    void StartMenu();
    void StartFillGame();
    void OnFillGameFinished();
    void StartBoxPuzGame();
    void OnBoxPuzGameFinished();
    void StartMusicGame();
    void OnMusicGameFinished();
    void OnGameFinishStart();

    // Plays a dialogue (or bubble) script by name; the handle is done when it ends. Nothing
    // when no script of that name was loaded: a waiting routine goes on at the next frame.
    YieldHandle PlayDialogue(std::string_view dialogueName);
    YieldHandle PlayBubble(std::string_view bubbleName);

    // True exactly in the frame the primary button went down, unless over a widget.
    static bool IsMouseDown();
    // Whether the game clock is stopped (the settings window or the ending is up): nothing in a
    // paused game may change, so the games' keys and cheat keys wait for it to run again.
    static bool GamePaused();

    // Game music: the menu, the levels, the beat phases and the ending. Held silent while
    // story music plays. No clip (or an unknown name) silences it.
    void PlayGameMusic(ClipRef clip, bool loop);
    void PlayGameMusic(const std::string& name, bool loop);
    void ClearGameMusic();
    // Story music, started and stopped by the dialogue scripts; always loops. No clip (or an
    // unknown name) stops it and brings the game music back.
    void PlayGalMusic(ClipRef clip);
    void PlayGalMusic(const std::string& name);
    void StopGalMusic();
    // One-shot sounds, each on its own copy of sfxTemplate, at the effects' level.
    void Play2DSound(ClipRef clip);
    void PlaySFX(std::string_view sfx);
    // Applies to every active audio source at once and is stored under "volume".
    void SetVolume(float newVolume);
    // The channel volumes under the master one: applied at once to the music sources or to the
    // effects still sounding, and stored under their own keys.
    void SetMusicVolume(float newVolume);
    void SetSfxVolume(float newVolume);
    // What a source of each kind plays at: the master volume times the channel's.
    float MusicLevel() const { return volume * musicVolume; }
    float SfxLevel() const { return volume * sfxVolume; }
    // The wipe: a panel sweeps over the screen from the right in 1 s and withdraws to the left
    // in 0.5 s, on the game clock, so a pause holds it together with what it covers.
    void PlayFadeInOut();

    void OnKeysDown() override;
    void OnUpdate() override;
    void OnApplicationQuit() override;
    void OnApplicationBackground() override;
    // Adds "state": {gameState, volume, musicVolume, sfxVolume, cheatMode, mobileInput}.
    void Dump(nlohmann::json& entry) const override;

  protected:
    void OnCreate() override;

  private:
    void ApplyVolumes();
    void GameStart();
    void InitWindows();
    bool EscapeBlocked() const;
    std::int64_t settingsOpenedInFrame_ = -1;  // by Escape
    void StoreRecords();
    UnlockRecordsKeeper records_;  // writes the unlock sets as soon as they change
    void HandOverSettings();
    void SetRootActive(const engine::Ref<engine::Object>& root, bool active);

    engine::Routine InitRoutine();
    void EnterMode(GameState state);
    void StartMode(const ModeRow& mode);
    void FinishMode(const ModeRow& mode);
    engine::Routine ModeStartRoutine(const ModeRow& mode);
    engine::Routine FinishRoutine(const ModeRow& mode);
};

}  // namespace lumo
