/*
 * Reads and writes the player's settings as floats and strings of rules in the preferences, where
 * on and off are 1 and 0. Numeric settings pass through the same limits when read and when
 * written, so a damaged stored value cannot reach the game and a setter cannot store one. Nothing
 * is cached here: each getter asks the preferences again, so a change shows at the next call.
 */
#include "game/config/player_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/prefs/preferences.h"

namespace lumo::player_settings {

namespace {

float SaneTextSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) return kTextSpeedDefault;
    // Instant has to be tested before the clamp, which would lift 0 to the slowest speed. So 0
    // stays 0, 5 becomes 20, 500 becomes 100, and -3 has already become the default.
    if (speed == kTextSpeedInstant) return kTextSpeedInstant;
    return std::clamp(speed, kTextSpeedSlowest, kTextSpeedFastest);
}

float SaneVolume(float volume) {
    // NaN fails every comparison and would pass through std::clamp unchanged, so it is caught
    // first and read as full volume.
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

float AutoDelayPerCharacter(const engine::Preferences& prefs) {
    const float stored = prefs.GetFloat(kAutoDelayKey, kAutoDelayDefault);
    if (!std::isfinite(stored)) return kAutoDelayDefault;
    return std::clamp(stored, kAutoDelayShortest, kAutoDelayLongest);
}

void SetAutoDelayPerCharacter(engine::Preferences& prefs, float seconds) {
    prefs.SetFloat(kAutoDelayKey, std::isfinite(seconds)
                                      ? std::clamp(seconds, kAutoDelayShortest, kAutoDelayLongest)
                                      : kAutoDelayDefault);
}

float AutoDelay(const engine::Preferences& prefs, int characters) {
    // With the default of 0.030 a line of 40 characters waits 1 + 40 * 0.030 = 2.2 seconds. A
    // negative count is taken as 0 and leaves the base second.
    return kAutoBaseDelay +
           AutoDelayPerCharacter(prefs) * static_cast<float>(std::max(characters, 0));
}

bool AutoClickAdvances(const engine::Preferences& prefs) {
    // The halfway threshold tolerates a value that is not exactly 0 or 1, and NaN compares false,
    // so it reads as off.
    return prefs.GetFloat(kAutoClickKey, 0) >= 0.5f;
}

void SetAutoClickAdvances(engine::Preferences& prefs, bool advances) {
    prefs.SetFloat(kAutoClickKey, advances ? 1.0f : 0.0f);
}

bool DimReadLines(const engine::Preferences& prefs) {
    return prefs.GetFloat(kDimReadKey, 0) >= 0.5f;
}

void SetDimReadLines(engine::Preferences& prefs, bool dim) {
    prefs.SetFloat(kDimReadKey, dim ? 1.0f : 0.0f);
}

namespace {

float NearestTextScale(float scale) {
    if (!std::isfinite(scale)) return kTextScales[0];
    float best = kTextScales[0];
    for (float s : kTextScales)
        if (std::abs(s - scale) < std::abs(best - scale)) best = s;
    return best;
}

}  // namespace

float TextScale(const engine::Preferences& prefs) {
    return NearestTextScale(prefs.GetFloat(kTextScaleKey, 1));
}

void SetTextScale(engine::Preferences& prefs, float scale) {
    prefs.SetFloat(kTextScaleKey, NearestTextScale(scale));
}

bool Switch(const engine::Preferences& prefs, std::string_view key, bool fallback) {
    const float value = prefs.GetFloat(key, fallback ? 1.0f : 0.0f);
    // Unlike the switches tested against 0.5, any finite value other than 0 counts as on here,
    // even 0.2.
    return std::isfinite(value) ? value != 0 : fallback;
}

void SetSwitch(engine::Preferences& prefs, std::string_view key, bool on) {
    prefs.SetFloat(key, on ? 1.0f : 0.0f);
}

bool ReduceMotion(engine::Engine& engine) {
    engine::platform::Accessibility* access = engine.GetAccessibility();
    // The device's wish is only the fallback, so a stored 0 keeps full motion even when the device
    // asks for less. Without an accessibility service the fallback is off.
    return Switch(engine.Prefs(), kReduceMotionKey, access && access->PrefersReducedMotion());
}

bool InstantMoves(const engine::Preferences& prefs) {
    return prefs.GetFloat(kInstantMovesKey, 0) >= 0.5f;
}

void SetInstantMoves(engine::Preferences& prefs, bool instant) {
    prefs.SetFloat(kInstantMovesKey, instant ? 1.0f : 0.0f);
}

}  // namespace lumo::player_settings
