#pragma once
// The player's saved settings and progress: named floats and texts in one
// JSON file, {"version":1,"floats":{...},"strings":{...}}.
//
// The file is only ever replaced whole (see Save). A missing file reads as
// empty; a damaged one keeps every entry that still reads, so one bad byte
// costs one entry and never the player's progress.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Log;

class Preferences {
  public:
    Preferences(std::filesystem::path file, Log& log);

    const std::filesystem::path& File() const { return file_; }

    // Replaces what is held with the file's content. A missing file reads as
    // empty without a word; one that cannot be read, or holds more than
    // kMaxFileBytes (moved aside to DamagedCopyPathFor), reads as empty with
    // one line. A damaged file -- not JSON any more, or with entries of the
    // wrong type or out of float range -- keeps every entry that reads (line by
    // line when the JSON is broken), is copied to DamagedCopyPathFor before
    // anything can overwrite it, and logs one line plus one per dropped entry.
    // Never throws.
    void Load();

    // A key holds one type; asking for the other type gives the fallback.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;

    // Setting a key replaces whatever it held, of either type. JSON has no
    // spelling for NaN or infinity, so such a float is not stored: one line
    // is logged and the key keeps its old value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes everything to the file atomically: into TempPathFor(File()),
    // flushed to disk, then renamed over the old file; the folder is created
    // when missing. On failure leaves the old file as it was, removes the
    // temporary file and returns false; only the first failure is logged, so
    // a folder that cannot be written does not fill the log while the game
    // plays on. An empty File() stores nothing. Texts that are not valid
    // UTF-8 are written with U+FFFD in place of the broken bytes.
    bool Save() const;
    // Saves that reached the disk since this object was made.
    std::size_t CompletedSaves() const { return completedSaves_; }

    // Runs after every save that reached the file; the browser build copies the file on to
    // storage that outlasts the page from here.
    void OnSaved(std::function<void()> hook) { onSaved_ = std::move(hook); }

    // Where Save stages its writes: beside the file, so the rename never
    // crosses file systems.
    static std::filesystem::path TempPathFor(const std::filesystem::path& file);
    // Where Load keeps a copy of a damaged file: "<file>.damaged".
    static std::filesystem::path DamagedCopyPathFor(const std::filesystem::path& file);

    // Generous for the volume and two sets of words; a larger file is damaged.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  private:
    using Value = std::variant<float, std::string>;
    using Json = nlohmann::json;

    void TakeEntries(const Json& document, std::string& damage, std::vector<std::string>& dropped);
    void TakeFloat(const std::string& key, const Json& value, std::vector<std::string>& dropped);
    void TakeString(const std::string& key, const Json& value, std::vector<std::string>& dropped);
    void Salvage(const std::string& text, std::vector<std::string>& dropped);
    void Unreadable();
    void KeepDamagedCopy(std::string_view reason);
    bool SaveFailed(std::string_view reason) const;

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::size_t completedSaves_ = 0;
    mutable bool saveFailureLogged_ = false;
    std::function<void()> onSaved_;
};

// $XDG_DATA_HOME/lumo/preferences.json, else
// $HOME/.local/share/lumo/preferences.json, with the account's home folder
// standing in for an unset HOME. Unset, empty or relative values are skipped,
// as the XDG rules ask. Empty when there is no home at all: the game then
// stores nothing rather than write into whatever folder it was started in,
// which may be the install folder.
std::filesystem::path DefaultPreferencesPath();

// The same choice from given values (null for unset), so it can be checked
// without touching the process environment.
std::filesystem::path DefaultPreferencesPath(const char* xdgDataHome, const char* home);

}  // namespace engine
