#include "game/config/unlock_records.h"

#include "engine/prefs/preferences.h"
#include "game/config/texture_config.h"

namespace lumo {

namespace {

constexpr std::string_view kChaptersKey = "unlocked";
constexpr std::string_view kGalleryKey = "unlocked_img";

std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::set<std::string, std::less<>> SplitUnlockWords(std::string_view stored) {
    std::set<std::string, std::less<>> words;
    for (std::string& word : SplitKeepingEmpty(stored, '#')) words.insert(std::move(word));
    return words;
}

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
    prefs.Save();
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

}  // namespace lumo
