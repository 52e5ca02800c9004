#pragma once
// What the game remembers between runs besides the volume: the chapters reached (SaveConfig) and
// the backgrounds shown (CatalogyConfig), plus the gallery's list of pictures. Both sets live in
// memory and reach the preference file as soon as they change (UnlockRecordsKeeper), and again at
// quit and on going to the background, always together in one atomic write.
//
// A set is stored as its words joined with "#". Reading keeps empty pieces, so a record that
// started empty holds one empty word and is written back with a leading "#" ("#fill_game"); the
// empty word matches no chapter or picture and stays for compatibility with stored records.

#include <optional>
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
// Why `word` would not read back as itself after a store (it holds the separator "#", or bytes
// that are not UTF-8 and would come back as replacement characters), or nothing when it would.
std::optional<std::string> UnlockWordProblem(std::string_view word);

struct SaveConfig {
    static inline std::set<std::string, std::less<>> unlocked;

    // `cheatMode` is the director's debug switch: with it every chapter counts as reached.
    static bool IsUnlocked(std::string_view name, bool cheatMode = false);
    static void Unlock(std::string_view name);
    // Sets "unlocked"; does not write the file (StoreProgress does).
    static void Save(engine::Preferences& prefs);
    static void Load(const engine::Preferences& prefs);
};

struct CatalogyConfig {
    static inline std::vector<std::string> imgNames;  // gallery entries in page order
    static inline std::set<std::string, std::less<>> imgUnlocked;

    static void LoadUnlocked(const engine::Preferences& prefs);
    // Sets "unlocked_img"; does not write the file (StoreProgress does), so the volume and both
    // sets always reach the disk in the same write.
    static void SaveUnlocked(engine::Preferences& prefs);
    static bool IsUnlocked(std::string_view name);
    static ImageRef GetImg(std::string_view name);
    // Replaces the list with `content` split at single spaces, empty entries kept.
    static void LoadCatalogy(std::string_view content);
};

// Sets the volume (clamped to 0-1) and both sets, without writing the file.
void SetProgress(engine::Preferences& prefs, float volume);
// SetProgress, then one atomic write of the preference file. False when the write failed.
bool StoreProgress(engine::Preferences& prefs, float volume);

// Keeps the preference file up to date with the unlock sets: a chapter or picture reached is on
// the disk at the end of the frame it was reached in, so a crash, a kill or a phone that drops
// the app loses nothing of it. Sets change a few times per chapter, so each change is one write.
class UnlockRecordsKeeper {
  public:
    // Starts watching from what the preference file holds. Until then nothing is stored, so a
    // half-finished loading can never overwrite the stored progress with empty sets.
    void Arm(const engine::Preferences& prefs);
    bool Armed() const { return armed_; }
    // One StoreProgress when either set differs from what was last stored; true when it wrote.
    bool StoreIfChanged(engine::Preferences& prefs, float volume);

  private:
    bool armed_ = false;
    std::set<std::string, std::less<>> chapters_;
    std::set<std::string, std::less<>> gallery_;
};

}  // namespace lumo
