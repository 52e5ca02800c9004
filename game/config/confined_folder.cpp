#include "game/config/confined_folder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace lumo {

namespace fs = std::filesystem;

namespace {

bool NameStaysInside(std::string_view name) {
    if (name.empty()) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    // On Windows a backslash separates folders, so "..\\x" would climb out there.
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

// Log lines stay single lines whatever a content file wrote.
std::string Printable(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xf]);
        } else {
            out.push_back(c);
        }
    }
    return out;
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

std::string TextOf(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

ConfinedFolder::ConfinedFolder(fs::path root, engine::Log& log)
    : root_(std::move(root)), log_(&log) {}

std::optional<fs::path> ConfinedFolder::Resolve(std::string_view name) const {
    if (!NameStaysInside(name)) {
        Refuse(name);
        return std::nullopt;
    }
    fs::path path = root_ / std::string(name);
    std::error_code error;
    // Only something that exists can be a link out; a missing file is simply missing.
    if (fs::exists(fs::symlink_status(path, error)) && !Inside(path)) {
        Refuse(name);
        return std::nullopt;
    }
    return path;
}

std::optional<fs::path> ConfinedFolder::FindFile(std::string_view name) const {
    auto path = Resolve(name);
    if (!path || !IsRegularFile(*path)) return std::nullopt;
    return path;
}

std::optional<std::vector<std::uint8_t>> ConfinedFolder::ReadBytes(std::string_view name) const {
    const auto path = FindFile(name);
    if (!path) return std::nullopt;
    return ReadWholeFile(*path);
}

std::optional<std::string> ConfinedFolder::ReadText(std::string_view name) const {
    const auto bytes = ReadBytes(name);
    if (!bytes) return std::nullopt;
    return TextOf(*bytes);
}

std::map<std::string, std::string> ConfinedFolder::ReadAllTexts(std::string_view name) const {
    std::map<std::string, std::string> texts;
    const auto folder = Resolve(name);
    std::error_code error;
    if (!folder || !fs::is_directory(*folder, error)) return texts;
    fs::directory_iterator it(*folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".txt" || !IsRegularFile(path)) continue;
        if (!Inside(path)) {
            std::string shown(name);
            if (!shown.ends_with('/')) shown.push_back('/');
            Refuse(shown + path.filename().string());
            continue;
        }
        if (auto bytes = ReadWholeFile(path)) texts.emplace(path.stem().string(), TextOf(*bytes));
    }
    return texts;
}

bool ConfinedFolder::Inside(const fs::path& path) const {
    std::error_code error;
    const fs::path root = fs::canonical(root_, error);
    if (error) return false;
    const fs::path resolved = fs::canonical(path, error);
    if (error) return false;
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == resolved.end() || *p != *r) return false;
    }
    return true;
}

void ConfinedFolder::Refuse(std::string_view name) const {
    log_->Write("file refused (outside the data folder): " + Printable(name));
}

}  // namespace lumo
