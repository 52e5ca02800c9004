/*
 * Maps resource names, with or without an extension, to files under one root folder and loads them
 * as text or bytes. Single loads go through FindFile, which checks the name, tries candidates in
 * extension order and vets the first regular file before anything is read; folder loads apply the
 * same checks to each entry. Refusals are logged with the name made printable. Two free functions
 * at the end locate the running program and the assets folder that ships with it.
 */
#include "engine/resources/resource_loader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <tuple>

#include "engine/core/log.h"
#include "engine/resources/path_guard.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The order is the priority: when several files share a base name, the earlier extension wins,
// here and in the lists below.
constexpr std::array<std::string_view, 5> kTextExtensions = {".txt", ".json", ".csv", ".md",
                                                             ".bytes"};
constexpr std::array<std::string_view, 3> kImageExtensions = {".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> kAudioExtensions = {".wav", ".ogg"};

std::string_view ExtensionOf(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    // A dot before the last slash belongs to a folder name: "v1.2/intro" has no extension.
    if (slash != std::string_view::npos && dot < slash) return {};
    return name.substr(dot);
}

// Position of an extension in the kind's list, or the list's size when it is
// not one of them.
std::size_t ExtensionRank(std::string_view extension, ResourceKind kind) {
    // The comparison is exact, so ".PNG" is not recognised as an image extension.
    const auto extensions = KindExtensions(kind);
    const auto it = std::find(extensions.begin(), extensions.end(), extension);
    return static_cast<std::size_t>(it - extensions.begin());
}

}  // namespace

std::string_view KindLabel(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return "text";
        case ResourceKind::Bytes:
            return "bytes";
        case ResourceKind::Image:
            return "image";
        case ResourceKind::Audio:
            return "audio";
    }
    return "bytes";
}

std::span<const std::string_view> KindExtensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
        case ResourceKind::Bytes:
            return kTextExtensions;
        case ResourceKind::Image:
            return kImageExtensions;
        case ResourceKind::Audio:
            return kAudioExtensions;
    }
    return kTextExtensions;
}

ResourceLoader::ResourceLoader(fs::path root, Log& log) : root_(std::move(root)), log_(log) {}

std::optional<fs::path> ResourceLoader::Find(std::string_view name, ResourceKind kind) const {
    return FindFile(name, kind);
}

std::optional<std::string> ResourceLoader::LoadText(std::string_view name) const {
    return ReadText(name, true);
}

std::optional<std::vector<std::uint8_t>> ResourceLoader::LoadBytes(std::string_view name,
                                                                   ResourceKind kind) const {
    return ReadBytes(name, kind, true);
}

std::optional<std::string> ResourceLoader::LoadTextQuiet(std::string_view name) const {
    return ReadText(name, false);
}

std::optional<std::vector<std::uint8_t>> ResourceLoader::LoadBytesQuiet(std::string_view name,
                                                                        ResourceKind kind) const {
    return ReadBytes(name, kind, false);
}

std::vector<std::pair<std::string, std::string>> ResourceLoader::LoadAllTexts(
    std::string_view folder) const {
    log_.Write("load resources(" + std::string(KindLabel(ResourceKind::Text)) +
               "): " + PrintableName(folder));
    std::vector<std::pair<std::string, std::string>> texts;
    // The name is checked before it is joined to the root, because joining an absolute path would
    // replace the root altogether. An empty folder name is refused as well.
    if (!NameStaysInside(folder)) {
        Refuse(folder);
        return texts;
    }
    const fs::path directory = root_ / std::string(folder);
    std::error_code error;
    if (!fs::is_directory(directory, error)) return texts;
    // The folder may itself be a link, so its resolved location is checked before its entries are
    // listed.
    if (!InsideRoot(directory)) {
        Refuse(folder);
        return texts;
    }

    struct Candidate {
        std::string key;
        std::size_t rank;
        fs::path path;
    };
    std::vector<Candidate> candidates;
    fs::directory_iterator it(directory, error);
    // When opening or advancing fails, the loop ends and the entries gathered so far are still
    // used.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        const std::size_t rank = ExtensionRank(path.extension().string(), ResourceKind::Text);
        if (rank == KindExtensions(ResourceKind::Text).size()) continue;
        std::string shown(folder);
        if (!shown.ends_with('/')) shown.push_back('/');
        shown += path.filename().string();
        if (!IsRegularFile(path)) {
            std::error_code ignored;
            // Subfolders with a matching extension are passed over silently; anything else here,
            // such as a pipe or a dangling link, is reported.
            if (!fs::is_directory(path, ignored)) Refuse(shown, "not a regular file");
            continue;
        }
        if (!InsideRoot(path)) {
            Refuse(shown);
            continue;
        }
        if (IsLargerThan(path, kMaxTextFileBytes)) {
            Refuse(shown, "text larger than 8 MB");
            continue;
        }
        candidates.push_back({path.stem().string(), rank, path});
    }
    // Directory order is unspecified, so sorting makes the result repeatable and puts the
    // preferred extension first within each key.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.key, a.rank) < std::tie(b.key, b.rank);
    });
    for (const Candidate& candidate : candidates) {
        // With intro.txt and intro.json the key "intro" appears twice and the .txt text is kept. A
        // file that could not be read adds nothing, so the next extension under its key gets a
        // turn.
        if (!texts.empty() && texts.back().first == candidate.key) continue;
        if (auto bytes = ReadWholeFile(candidate.path, kMaxTextFileBytes)) {
            texts.emplace_back(candidate.key, TextFromBytes(*bytes));
        }
    }
    return texts;
}

std::optional<fs::path> ResourceLoader::FindFile(std::string_view name, ResourceKind kind) const {
    if (!NameStaysInside(name)) {
        Refuse(name);
        return std::nullopt;
    }
    const std::string base(name);
    std::vector<fs::path> candidates;
    // A name that already carries an extension of this kind is tried as written first. For text,
    // "intro.json" tries intro.json and then intro.json.txt and so on, while "level.2" goes
    // straight to level.2.txt because ".2" is not in the list.
    if (ExtensionRank(ExtensionOf(name), kind) < KindExtensions(kind).size()) {
        candidates.push_back(root_ / base);
    }
    for (const std::string_view extension : KindExtensions(kind)) {
        candidates.push_back(root_ / (base + std::string(extension)));
    }
    for (const fs::path& candidate : candidates) {
        if (!IsRegularFile(candidate)) {
            // A folder under a resource's name is passed over; a link to a device, a pipe or a
            // socket is not a missing file and says so.
            std::error_code error;
            // The exists call follows links, so a dangling link counts as missing and the search
            // moves on to the next extension.
            if (fs::exists(candidate, error) && !fs::is_directory(candidate, error)) {
                Refuse(name, "not a regular file");
                return std::nullopt;
            }
            continue;
        }
        // The first existing candidate decides: an escaping link is refused
        // rather than skipped, so a later extension cannot stand in for it.
        if (!InsideRoot(candidate)) {
            Refuse(name);
            return std::nullopt;
        }
        const bool text = kind == ResourceKind::Text;
        // Checking the size up front gives the log a precise reason; ReadWholeFile enforces its
        // limit again while reading.
        if (IsLargerThan(candidate, text ? kMaxTextFileBytes : kMaxContentFileBytes)) {
            Refuse(name, text ? "text larger than 8 MB" : "larger than 64 MB");
            return std::nullopt;
        }
        return candidate;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ResourceLoader::ReadBytes(std::string_view name,
                                                                   ResourceKind kind,
                                                                   bool logLoad) const {
    if (logLoad) {
        log_.Write("load resource(" + std::string(KindLabel(kind)) + "): " + PrintableName(name));
    }
    const auto path = FindFile(name, kind);
    if (!path) return std::nullopt;
    auto bytes = ReadWholeFile(*path);
    // FindFile accepted the path, so nullopt here means that opening or reading failed or that the
    // file outgrew the limit in between. A name that was simply not found returns earlier, without
    // this line.
    if (!bytes) log_.Write("resource unreadable: " + PrintableName(name));
    return bytes;
}

std::optional<std::string> ResourceLoader::ReadText(std::string_view name, bool logLoad) const {
    if (logLoad) {
        log_.Write("load resource(" + std::string(KindLabel(ResourceKind::Text)) +
                   "): " + PrintableName(name));
    }
    const auto path = FindFile(name, ResourceKind::Text);
    if (!path) return std::nullopt;
    // The text limit has to be passed explicitly, since the default is the larger one for content
    // files.
    const auto bytes = ReadWholeFile(*path, kMaxTextFileBytes);
    if (!bytes) {
        log_.Write("resource unreadable: " + PrintableName(name));
        return std::nullopt;
    }
    return TextFromBytes(*bytes);
}

bool ResourceLoader::InsideRoot(const fs::path& path) const {
    return IsInsideFolder(root_, path);
}

void ResourceLoader::Refuse(std::string_view name, std::string_view why) const {
    log_.Write("resource refused (" + std::string(why) + "): " + PrintableName(name));
}

fs::path RunningExecutable(const char* argv0) {
    std::error_code error;
    // Linux exposes the running program through this link. Where it cannot be read, the code falls
    // back to argv0.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && self.is_absolute()) return self;
    if (argv0 == nullptr || *argv0 == '\0') return {};
    // A relative argv0 is resolved against the current directory, so this fallback depends on
    // being called before the program changes it.
    fs::path given = fs::absolute(argv0, error);
    return error ? fs::path() : given;
}

fs::path FindBundledAssets(const fs::path& executablePath, const fs::path& installedData,
                           const fs::path& sourceDir) {
    std::vector<fs::path> candidates;
    if (!executablePath.empty()) {
        const fs::path folder = executablePath.parent_path();
        if (!installedData.empty())
            candidates.push_back((folder / installedData).lexically_normal());
        candidates.push_back(folder / "assets");
    }
    if (!sourceDir.empty()) candidates.push_back(sourceDir / "assets");
    // The first existing folder wins, so installed data comes before assets beside the executable,
    // and the source tree comes last. An empty path means that none was found.
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace engine
