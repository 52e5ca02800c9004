#pragma once
// The player's own settings stored beside the master volume ("volume"): how fast dialogue lines
// are typed, and how loud the music and the sound effects are under the master volume. Nothing
// stored means today's game: 20 characters a second and both channels at full.

#include <string_view>

namespace engine {
class Preferences;
}

namespace lumo::player_settings {

inline constexpr std::string_view kTextSpeedKey = "text_speed";
inline constexpr std::string_view kMusicVolumeKey = "music_volume";
inline constexpr std::string_view kSfxVolumeKey = "sfx_volume";

// Characters a second; 0 shows every line whole at once.
inline constexpr float kTextSpeedInstant = 0;
inline constexpr float kTextSpeedSlowest = 20;
inline constexpr float kTextSpeedFastest = 100;
inline constexpr float kTextSpeedDefault = kTextSpeedSlowest;

// The stored speed: instant, or a speed from the slowest to the fastest. A hand-edited or
// damaged value is brought into that range (a negative one is the default).
float TextSpeed(const engine::Preferences& prefs);
void SetTextSpeed(engine::Preferences& prefs, float charactersPerSecond);

// A channel's stored volume (one of the two keys above), 0 to 1, full when nothing is stored.
float ChannelVolume(const engine::Preferences& prefs, std::string_view key);
void SetChannelVolume(engine::Preferences& prefs, std::string_view key, float volume);

}  // namespace lumo::player_settings
