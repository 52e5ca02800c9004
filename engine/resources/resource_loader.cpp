#include "engine/resources/resource_loader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <tuple>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 5> kTextExtensions = {".txt", ".json", ".csv", ".md",
                                                             ".bytes"};
constexpr std::array<std::string_view, 3> kImageExtensions = {".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> kAudioExtensions = {".wav", ".ogg"};

// Checks what the name itself says, before the disk is asked anything.
// Backslashes are refused rather than treated as ordinary characters because
// on Windows they are separators and "..\\x" would climb out there.
bool NameStaysInside(std::string_view name) {
    if (name.empty()) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.front() == '/') return false;
    if (fs::path(std::string(name)).has_root_path()) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Log lines must stay single lines whatever a caller passes in, so control
// bytes in a name are shown as \xNN.
std::string Printable(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02x", byte);
            out += escaped.data();
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string_view ExtensionOf(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    if (slash != std::string_view::npos && dot < slash) return {};
    return name.substr(dot);
}

// Position of an extension in the kind's list, or the list's size when it is
// not one of them.
std::size_t ExtensionRank(std::string_view extension, ResourceKind kind) {
    const auto extensions = KindExtensions(kind);
    const auto it = std::find(extensions.begin(), extensions.end(), extension);
    return static_cast<std::size_t>(it - extensions.begin());
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> data;
    std::array<char, 64 * 1024> chunk{};
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(chunk.data());
        data.insert(data.end(), begin, begin + in.gcount());
    }
    if (in.bad()) return std::nullopt;
    return data;
}

std::string TextFromBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    // Editors on Windows like to start UTF-8 files with a byte order mark;
    // no parser of ours wants it.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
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
               "): " + Printable(folder));
    std::vector<std::pair<std::string, std::string>> texts;
    if (!NameStaysInside(folder)) {
        Refuse(folder);
        return texts;
    }
    const fs::path directory = root_ / std::string(folder);
    std::error_code error;
    if (!fs::is_directory(directory, error)) return texts;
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
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        const std::size_t rank = ExtensionRank(path.extension().string(), ResourceKind::Text);
        if (rank == KindExtensions(ResourceKind::Text).size()) continue;
        if (!IsRegularFile(path)) continue;
        if (!InsideRoot(path)) {
            std::string shown(folder);
            if (!shown.ends_with('/')) shown.push_back('/');
            Refuse(shown + path.filename().string());
            continue;
        }
        candidates.push_back({path.stem().string(), rank, path});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.key, a.rank) < std::tie(b.key, b.rank);
    });
    for (const Candidate& candidate : candidates) {
        if (!texts.empty() && texts.back().first == candidate.key) continue;
        if (auto bytes = ReadWholeFile(candidate.path)) {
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
    if (ExtensionRank(ExtensionOf(name), kind) < KindExtensions(kind).size()) {
        candidates.push_back(root_ / base);
    }
    for (const std::string_view extension : KindExtensions(kind)) {
        candidates.push_back(root_ / (base + std::string(extension)));
    }
    for (const fs::path& candidate : candidates) {
        if (!IsRegularFile(candidate)) continue;
        // The first existing candidate decides: an escaping link is refused
        // rather than skipped, so a later extension cannot stand in for it.
        if (!InsideRoot(candidate)) {
            Refuse(name);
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
        log_.Write("load resource(" + std::string(KindLabel(kind)) + "): " + Printable(name));
    }
    const auto path = FindFile(name, kind);
    if (!path) return std::nullopt;
    return ReadWholeFile(*path);
}

std::optional<std::string> ResourceLoader::ReadText(std::string_view name, bool logLoad) const {
    if (logLoad) {
        log_.Write("load resource(" + std::string(KindLabel(ResourceKind::Text)) +
                   "): " + Printable(name));
    }
    const auto path = FindFile(name, ResourceKind::Text);
    if (!path) return std::nullopt;
    const auto bytes = ReadWholeFile(*path);
    if (!bytes) return std::nullopt;
    return TextFromBytes(*bytes);
}

bool ResourceLoader::InsideRoot(const fs::path& path) const {
    std::error_code error;
    const fs::path root = fs::canonical(root_, error);
    if (error) return false;
    const fs::path resolved = fs::canonical(path, error);
    if (error) return false;
    // Compared component by component so "/assets-other" is not taken for
    // being inside "/assets".
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == resolved.end() || *p != *r) return false;
    }
    return true;
}

void ResourceLoader::Refuse(std::string_view name) const {
    log_.Write("resource refused (outside the assets folder): " + Printable(name));
}

fs::path FindBundledAssets(const fs::path& executablePath, const fs::path& sourceDir) {
    std::vector<fs::path> candidates;
    if (!executablePath.empty()) {
        const fs::path folder = executablePath.parent_path();
        candidates.push_back(folder / "assets");
        candidates.push_back(folder.parent_path() / "assets");
    }
    if (!sourceDir.empty()) candidates.push_back(sourceDir / "assets");
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace engine
