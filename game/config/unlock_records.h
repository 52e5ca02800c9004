#pragma once
// What the game remembers between runs besides the volume: the chapters reached (SaveConfig) and
// the backgrounds shown (CatalogyConfig), plus the gallery's list of pictures. Both sets live in
// memory from start-up to quit; they reach the preference store only when the game quits.
//
// A set is stored as its words joined with "#". Reading keeps empty pieces, so a record that
// started empty holds one empty word and is written back with a leading "#" ("#fill_game"); the
// empty word matches no chapter or picture and stays for compatibility with stored records.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/loaded_assets.h"

namespace engine {
class Preferences;
}

namespace lumo {

std::set<std::string, std::less<>> SplitUnlockWords(std::string_view stored);
std::string JoinUnlockWords(const std::set<std::string, std::less<>>& words);

struct SaveConfig {
    static inline std::set<std::string, std::less<>> unlocked;

    // `cheatMode` is the director's debug switch: with it every chapter counts as reached.
    static bool IsUnlocked(std::string_view name, bool cheatMode = false);
    static void Unlock(std::string_view name);
    // Stores "unlocked"; does not write the file (the quit writes it).
    static void Save(engine::Preferences& prefs);
    static void Load(const engine::Preferences& prefs);
};

struct CatalogyConfig {
    static inline std::vector<std::string> imgNames;  // gallery entries in page order
    static inline std::set<std::string, std::less<>> imgUnlocked;

    static void LoadUnlocked(const engine::Preferences& prefs);
    // Stores "unlocked_img" and writes the preference file.
    static void SaveUnlocked(engine::Preferences& prefs);
    static bool IsUnlocked(std::string_view name);
    static ImageRef GetImg(std::string_view name);
    // Replaces the list with `content` split at single spaces, empty entries kept.
    static void LoadCatalogy(std::string_view content);
};

}  // namespace lumo
