#pragma once
// The player's own settings stored beside the master volume ("volume"): how fast dialogue lines
// are typed, how loud the music and the sound effects are under the master volume, how auto-
// advance waits and answers a click, whether the history shows read lines quieter, and the text
// scale. Nothing stored means today's game: 20 characters a second, both channels at full, auto
// stopped by a click, one colour in the history and texts at 100 %. The switches below
// are off unless the player turns them on: a symbol on every fill colour ("color_symbols"); less
// motion ("reduce_motion", whose default is the device's own request); lines read aloud where
// the device can speak ("speak_lines").

#include <string_view>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace lumo::player_settings {

inline constexpr std::string_view kTextSpeedKey = "text_speed";
inline constexpr std::string_view kMusicVolumeKey = "music_volume";
inline constexpr std::string_view kSfxVolumeKey = "sfx_volume";
inline constexpr std::string_view kAutoDelayKey = "auto_delay_per_character";
inline constexpr std::string_view kAutoClickKey = "auto_click_advances";
inline constexpr std::string_view kDimReadKey = "history_dim_read";
inline constexpr std::string_view kTextScaleKey = "text_scale";
inline constexpr std::string_view kColorSymbolsKey = "color_symbols";
inline constexpr std::string_view kReduceMotionKey = "reduce_motion";
inline constexpr std::string_view kSpeakLinesKey = "speak_lines";
inline constexpr std::string_view kInstantMovesKey = "instant_moves";

// Characters a second; 0 shows every line whole at once.
inline constexpr float kTextSpeedInstant = 0;
inline constexpr float kTextSpeedSlowest = 20;
inline constexpr float kTextSpeedFastest = 100;
inline constexpr float kTextSpeedDefault = kTextSpeedSlowest;

// The stored speed: instant, or a speed from the slowest to the fastest. A hand-edited or
// damaged value is brought into that range (a negative one is the default).
float TextSpeed(const engine::Preferences& prefs);
void SetTextSpeed(engine::Preferences& prefs, float charactersPerSecond);

// Auto-advance waits a second after a line is shown, and this long per character of it.
inline constexpr float kAutoBaseDelay = 1.0f;
inline constexpr float kAutoDelayShortest = 0.010f;  // seconds a character
inline constexpr float kAutoDelayLongest = 0.050f;
inline constexpr float kAutoDelayDefault = 0.030f;
float AutoDelayPerCharacter(const engine::Preferences& prefs);
void SetAutoDelayPerCharacter(engine::Preferences& prefs, float seconds);
// Seconds auto-advance waits after a shown line of that many characters.
float AutoDelay(const engine::Preferences& prefs, int characters);

// Whether a click or key during auto-advance moves on (and auto goes on); otherwise it stops
// auto and the line stays. Stopping is the default.
bool AutoClickAdvances(const engine::Preferences& prefs);
void SetAutoClickAdvances(engine::Preferences& prefs, bool advances);

// Whether the history shows lines read in an earlier showing in a quieter colour (off).
bool DimReadLines(const engine::Preferences& prefs);
void SetDimReadLines(engine::Preferences& prefs, bool dim);

// The text scale: 1, 1.25 or 1.5 (the nearest of them to what is stored; 1 when nothing is).
inline constexpr float kTextScales[] = {1.0f, 1.25f, 1.5f};
float TextScale(const engine::Preferences& prefs);
void SetTextScale(engine::Preferences& prefs, float scale);

// A channel's stored volume (one of the two keys above), 0 to 1, full when nothing is stored.
float ChannelVolume(const engine::Preferences& prefs, std::string_view key);
void SetChannelVolume(engine::Preferences& prefs, std::string_view key, float volume);

// A switch stored as 1 (on) or 0 (off); `fallback` when nothing (or no number) is stored.
bool Switch(const engine::Preferences& prefs, std::string_view key, bool fallback = false);
void SetSwitch(engine::Preferences& prefs, std::string_view key, bool on);

// Whether bounces, flips, punches and shakes are left out, the wipe is a short fade and no
// flash repeats more than three times a second: the stored switch, else the device's request.
bool ReduceMotion(engine::Engine& engine);
// Box moves and the fill spread shown at once instead of animated; off when nothing is stored.
bool InstantMoves(const engine::Preferences& prefs);
void SetInstantMoves(engine::Preferences& prefs, bool instant);

}  // namespace lumo::player_settings
