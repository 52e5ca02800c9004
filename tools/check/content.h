#pragma once
// The content folder as the game reads it (the same confined loader, the same parsers), and what
// the checker's passes learn about it and hand on to each other: the catalogues with the file and
// line of every key, the scripts, the texts that will be shown and the files that are referred to.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/resources/resource_loader.h"
#include "tools/check/diagnostics.h"

namespace lumo::check {

// One "key = value" line that the game's key-value reader takes, with its line number.
struct KeyValueLine {
    std::string key;
    std::string value;
    int line = 0;
};
std::vector<KeyValueLine> ReadKeyValueLines(std::string_view text);

// One script line that the game's script parser keeps, with its words and line number.
struct ScriptLine {
    std::vector<std::string> words;
    int line = 0;
};
std::vector<ScriptLine> ReadScriptLines(std::string_view text);

struct Where {
    std::string file;  // relative to the content folder
    int line = 0;
};

struct CatalogueEntry {
    Where where;
    std::optional<std::string> file;  // the asset it names, when that exists
};
using Catalogue = std::map<std::string, CatalogueEntry>;

// A text a player will read, for the font check, and the box it is shown in, for the check that
// it fits there.
struct ShownText {
    enum class Box { Other, DialogueLine, SpeakerName, BubbleWords };
    Where where;
    std::string text;
    Box box = Box::Other;
};

// A level or chart file and the setting line that names it.
struct NamedFile {
    Where where;
    std::string file;
};

struct CheckOptions {
    double solveLimitSeconds = 10;
    // The font the game draws with when the folder ships none: the game's bundled one.
    std::filesystem::path fallbackFont;
    // The fill palette whose colours the levels offer; empty means the game's own.
    std::vector<engine::Color> fillPalette;
};

class Content {
  public:
    Content(std::filesystem::path root, Diagnostics& out, CheckOptions options);

    const std::filesystem::path& Root() const { return root_; }
    Diagnostics& Out() { return out_; }
    const CheckOptions& Options() const { return options_; }
    engine::Log& GetLog() { return log_; }
    const engine::ResourceLoader& Loader() const { return loader_; }

    // The file that the game's resource name (below the root, without extension) stands for,
    // relative to the root, or nothing when the game would find none.
    std::optional<std::string> FileOf(std::string_view resource, engine::ResourceKind kind) const;
    // The file a setting or list-file value names ("external/" + the value up to its first full
    // stop), the way the game resolves it.
    std::optional<std::string> FileOfValue(std::string_view value, engine::ResourceKind kind) const;
    std::optional<std::string> ReadText(const std::string& file) const;

    // Marks a file as used by the game, so it is not reported as unreferenced.
    void Refer(const std::string& file) { referenced_.insert(file); }
    const std::set<std::string>& Referenced() const { return referenced_; }

    Catalogue backgrounds, figures, avatars, sounds;
    std::map<std::string, std::string> dialogues;  // script name -> file
    std::map<std::string, std::string> bubbles;
    std::vector<ShownText> shownTexts;
    std::vector<NamedFile> fillLevels, boxLevels;
    // The two beat charts in play order, each with the music file it plays to (empty if none).
    struct ChartSetting {
        std::optional<NamedFile> chart;
        std::string music;
    };
    std::array<ChartSetting, 2> charts;
    // The lines of game_setting.txt, and its file (empty when missing).
    std::vector<KeyValueLine> settings;
    std::string settingsFile;

  private:
    std::filesystem::path root_;
    Diagnostics& out_;
    CheckOptions options_;
    engine::Log log_;
    engine::ResourceLoader loader_;
    std::set<std::string> referenced_;
};

}  // namespace lumo::check
