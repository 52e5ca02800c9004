/*
 * Vets names and paths in two stages, first by the text of the name alone and then by the resolved
 * location on disk, and reads files under a size cap. The filesystem queries use error codes
 * instead of exceptions, so a failed query comes back as a plain negative answer.
 */
#include "engine/resources/path_guard.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool NameStaysInside(std::string_view name) {
    if (name.empty()) return false;
    if (name.find('\0') != std::string_view::npos) return false;
    if (name.find('\\') != std::string_view::npos) return false;
    if (name.front() == '/') return false;
    if (fs::path(std::string(name)).has_root_path()) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        // Whole components are compared: "a/../b" is refused, while "a/..b" passes. For the last
        // component find returns npos, min clamps it to the size, and start then moves past the
        // end and stops the loop.
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsInsideFolder(const fs::path& rootPath, const fs::path& path) {
    std::error_code error;
    const fs::path root = fs::canonical(rootPath, error);
    if (error) return false;
    const fs::path resolved = fs::canonical(path, error);
    if (error) return false;
    auto r = root.begin();
    auto p = resolved.begin();
    // Every component of the root must match the start of the resolved path. The root itself
    // therefore counts as inside, and a path shorter than the root fails.
    for (; r != root.end(); ++r, ++p) {
        if (p == resolved.end() || *p != *r) return false;
    }
    return true;
}

std::string PrintableName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        // Plain char may be signed, and UTF-8 bytes from 0x80 up would then compare as negative
        // and be escaped as control bytes.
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

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsLargerThan(const fs::path& path, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return !error && size > maxBytes;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path,
                                                       std::uintmax_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> data;
    std::array<char, 64 * 1024> chunk{};
    // The last, shorter chunk makes read fail although it delivered bytes, so gcount keeps the
    // loop going for it. An empty file yields an empty vector, not nullopt.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(chunk.data());
        data.insert(data.end(), begin, begin + in.gcount());
        // Checked while reading too: a file may grow after its size was asked.
        if (data.size() > maxBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return data;
}

std::string TextFromBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

}  // namespace engine
