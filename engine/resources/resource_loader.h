#pragma once
// Finds and reads the game's bundled content under one assets folder.
//
// Names are relative, '/'-separated and usually given without their
// extension ("external/configs/game_setting"); the loader tries the kind's
// extensions in a fixed order so the same files always give the same result.
// A name that already ends in one of the kind's extensions is tried as
// written first. Nothing a name says can reach outside the root: see Find.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Log;

enum class ResourceKind { Text, Bytes, Image, Audio };

// "text", "bytes", "image" or "audio": the word used in the loader's log lines.
std::string_view KindLabel(ResourceKind kind);

// The extensions tried for a kind, in order of precedence, each with its dot.
// Text and Bytes share one list: bytes are the raw content of a text resource.
std::span<const std::string_view> KindExtensions(ResourceKind kind);

class ResourceLoader {
  public:
    ResourceLoader(std::filesystem::path root, Log& log);

    const std::filesystem::path& Root() const { return root_; }
    Log& GetLog() const { return log_; }

    // The file a name stands for, or nullopt when there is none.
    //
    // A name is refused (one log line, reads as missing) when it is empty,
    // contains a NUL byte or a backslash, is absolute, has a ".." component,
    // or resolves, through symbolic links, to a file outside the root; so is a
    // file that is not a regular file (a link to a device) or that holds more
    // than kMaxContentFileBytes. Symbolic links that stay inside the root are
    // followed. Never throws.
    std::optional<std::filesystem::path> Find(std::string_view name, ResourceKind kind) const;

    // Each load logs "load resource(<kind>): <name>" before it looks. A
    // leading UTF-8 byte order mark is dropped from texts.
    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(
        std::string_view name, ResourceKind kind = ResourceKind::Bytes) const;

    // The same loads without the "load resource" line, for the engine's own
    // files (fonts) that would only clutter the log. Refusals are still logged.
    std::optional<std::string> LoadTextQuiet(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytesQuiet(
        std::string_view name, ResourceKind kind = ResourceKind::Bytes) const;

    // Every text resource directly inside a folder, as (name without
    // extension, text) sorted by name. Subfolders are not entered. When two
    // files differ only by extension the one Find would pick wins. A missing
    // folder gives an empty list. Logs "load resources(text): <folder>".
    std::vector<std::pair<std::string, std::string>> LoadAllTexts(std::string_view folder) const;

  private:
    std::optional<std::filesystem::path> FindFile(std::string_view name, ResourceKind kind) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name, ResourceKind kind,
                                                       bool logLoad) const;
    std::optional<std::string> ReadText(std::string_view name, bool logLoad) const;
    bool InsideRoot(const std::filesystem::path& path) const;
    void Refuse(std::string_view name, std::string_view why = "outside the assets folder") const;

    std::filesystem::path root_;
    Log& log_;
};

// The running program's own file. A program started through PATH gets only
// its bare name in argv[0], so the system's answer comes first and argv[0]
// is the fallback.
std::filesystem::path RunningExecutable(const char* argv0);

// Where the bundled assets live when nobody says otherwise: the installed
// data folder (`installedData`, relative to the executable's folder, so an
// installed tree can be moved or staged under DESTDIR), else an "assets"
// folder beside the executable, else the source tree's. Empty when none
// exists.
std::filesystem::path FindBundledAssets(const std::filesystem::path& executablePath,
                                        const std::filesystem::path& installedData,
                                        const std::filesystem::path& sourceDir);

}  // namespace engine
