/*
 * Moves the sets of unlocked chapters and gallery pictures between memory and the preferences, and
 * decides when a change is worth a write. The sets are static, so the game changes them in one
 * place and UnlockRecordsKeeper notices by comparing them with its own copies. SaveConfig::Load
 * and CatalogyConfig::LoadUnlocked have to run before Arm; otherwise the first check would take
 * the unloaded sets for a change and store them.
 */
#include "game/config/unlock_records.h"

#include <algorithm>

#include "engine/prefs/preferences.h"
#include "engine/text/utf8.h"
#include "game/config/text_fields.h"
#include "game/config/texture_config.h"

namespace lumo {

namespace {

constexpr std::string_view kChaptersKey = "unlocked";
constexpr std::string_view kGalleryKey = "unlocked_img";
constexpr std::string_view kVolumeKey = "volume";

}  // namespace

std::set<std::string, std::less<>> SplitUnlockWords(std::string_view stored) {
    std::set<std::string, std::less<>> words;
    for (std::string& word : SplitKeepingEmpty(stored, '#')) words.insert(std::move(word));
    return words;
}

std::optional<std::string> UnlockWordProblem(std::string_view word) {
    if (word.find('#') != std::string_view::npos) return "it holds \"#\", the record separator";
    if (!engine::IsValidUtf8(word)) return "it is not valid UTF-8";
    return std::nullopt;
}

// The set is sorted, so equal sets give equal strings. `first` is a flag because testing `joined`
// for emptiness would drop the separator after a leading empty word: {"", "fill_game"} must give
// "#fill_game", not "fill_game".
std::string JoinUnlockWords(const std::set<std::string, std::less<>>& words) {
    std::string joined;
    bool first = true;
    for (const std::string& word : words) {
        if (!first) joined.push_back('#');
        joined += word;
        first = false;
    }
    return joined;
}

bool SaveConfig::IsUnlocked(std::string_view name, bool cheatMode) {
    return cheatMode || unlocked.contains(name);
}

void SaveConfig::Unlock(std::string_view name) {
    // A name already held leaves the set equal, so reaching a chapter again causes no write.
    unlocked.emplace(name);
}

void SaveConfig::Save(engine::Preferences& prefs) {
    prefs.SetString(kChaptersKey, JoinUnlockWords(unlocked));
}

void SaveConfig::Load(const engine::Preferences& prefs) {
    unlocked = SplitUnlockWords(prefs.GetString(kChaptersKey, ""));
}

void CatalogyConfig::LoadUnlocked(const engine::Preferences& prefs) {
    imgUnlocked = SplitUnlockWords(prefs.GetString(kGalleryKey, ""));
}

void CatalogyConfig::SaveUnlocked(engine::Preferences& prefs) {
    prefs.SetString(kGalleryKey, JoinUnlockWords(imgUnlocked));
}

bool CatalogyConfig::IsUnlocked(std::string_view name) {
    return imgUnlocked.contains(name);
}

ImageRef CatalogyConfig::GetImg(std::string_view name) {
    return TextureConfig::TryGetBG(name);
}

void CatalogyConfig::LoadCatalogy(std::string_view content) {
    imgNames = SplitKeepingEmpty(content, ' ');
}

void SetProgress(engine::Preferences& prefs, float volume) {
    prefs.SetFloat(kVolumeKey, std::clamp(volume, 0.0f, 1.0f));
    CatalogyConfig::SaveUnlocked(prefs);
    SaveConfig::Save(prefs);
}

bool StoreProgress(engine::Preferences& prefs, float volume) {
    SetProgress(prefs, volume);
    return prefs.Save();
}

void UnlockRecordsKeeper::Arm(const engine::Preferences& prefs) {
    // Copied from the preferences, not from the live sets, so a word unlocked between loading and
    // arming still counts as a change.
    chapters_ = SplitUnlockWords(prefs.GetString(kChaptersKey, ""));
    gallery_ = SplitUnlockWords(prefs.GetString(kGalleryKey, ""));
    armed_ = true;
}

bool UnlockRecordsKeeper::StoreIfChanged(engine::Preferences& prefs, float volume) {
    if (!armed_) return false;
    // The volume is not compared: a new volume alone writes nothing here and goes along with the
    // next changed set.
    if (SaveConfig::unlocked == chapters_ && CatalogyConfig::imgUnlocked == gallery_) return false;
    // Remembered even when the write fails: a full disk is logged once per change, not once a
    // frame, and the next change or the quit tries again.
    chapters_ = SaveConfig::unlocked;
    gallery_ = CatalogyConfig::imgUnlocked;
    // False here means the write failed, which a caller cannot tell from the false for "nothing
    // changed".
    return StoreProgress(prefs, volume);
}

}  // namespace lumo
