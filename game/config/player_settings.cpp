#include "game/config/player_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/preferences.h"

namespace lumo::player_settings {

namespace {

float SaneTextSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) return kTextSpeedDefault;
    if (speed == kTextSpeedInstant) return kTextSpeedInstant;
    return std::clamp(speed, kTextSpeedSlowest, kTextSpeedFastest);
}

float SaneVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

float TextSpeed(const engine::Preferences& prefs) {
    return SaneTextSpeed(prefs.GetFloat(kTextSpeedKey, kTextSpeedDefault));
}

void SetTextSpeed(engine::Preferences& prefs, float charactersPerSecond) {
    prefs.SetFloat(kTextSpeedKey, SaneTextSpeed(charactersPerSecond));
}

float ChannelVolume(const engine::Preferences& prefs, std::string_view key) {
    return SaneVolume(prefs.GetFloat(key, 1.0f));
}

void SetChannelVolume(engine::Preferences& prefs, std::string_view key, float volume) {
    prefs.SetFloat(key, SaneVolume(volume));
}

}  // namespace lumo::player_settings
