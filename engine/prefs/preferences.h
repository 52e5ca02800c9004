#pragma once
// The player's saved settings and progress: named floats and texts in one
// JSON file, {"version":1,"floats":{...},"strings":{...}}.
//
// The file is only ever replaced whole (see Save), and a missing or damaged
// file reads as empty, so losing power mid-save or a hand-edited file never
// keeps the game from starting.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

class Preferences {
  public:
    Preferences(std::filesystem::path file, Log& log);

    const std::filesystem::path& File() const { return file_; }

    // Replaces what is held with the file's content. A missing file reads as
    // empty without a word; a file that exists but cannot be read, is not
    // JSON, or is not the shape above reads as empty and logs one line. Never
    // throws.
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
    // when missing. On failure logs one line, leaves the old file as it was,
    // removes the temporary file and returns false. Texts that are not valid
    // UTF-8 are written with U+FFFD in place of the broken bytes.
    bool Save() const;

    // Where Save stages its writes: beside the file, so the rename never
    // crosses file systems.
    static std::filesystem::path TempPathFor(const std::filesystem::path& file);

  private:
    using Value = std::variant<float, std::string>;

    void Damaged(std::string_view reason);
    bool SaveFailed(std::string_view reason) const;

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
};

// $XDG_DATA_HOME/lumo/preferences.json, else
// $HOME/.local/share/lumo/preferences.json, else ./lumo-preferences.json.
// Unset, empty or relative variables are skipped, as the XDG rules ask.
std::filesystem::path DefaultPreferencesPath();

// The same choice from given values (null for unset), so it can be checked
// without touching the process environment.
std::filesystem::path DefaultPreferencesPath(const char* xdgDataHome, const char* home);

}  // namespace engine
