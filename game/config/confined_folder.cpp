/*
 * Turns relative names into paths below the root and reads files through them. Single-file reads
 * pass down from text to bytes to file to Resolve, so the name and link checks sit in one place.
 * The folder listing resolves its folder the same way and then checks the entries itself. A
 * refused name is logged and otherwise gives the same empty result as a missing file.
 */
#include "game/config/confined_folder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/resources/path_guard.h"

namespace lumo {

namespace fs = std::filesystem;

using engine::IsRegularFile;
using engine::NameStaysInside;
using engine::PrintableName;
using engine::ReadWholeFile;
using engine::TextFromBytes;

// Only the log's address is kept, so the log must outlive this object.
ConfinedFolder::ConfinedFolder(fs::path root, engine::Log& log)
    : root_(std::move(root)), log_(&log) {}

std::optional<fs::path> ConfinedFolder::Resolve(std::string_view name) const {
    // The name is checked before it is joined, since joining an absolute path with operator/ would
    // drop the root.
    if (!NameStaysInside(name)) {
        Refuse(name);
        return std::nullopt;
    }
    fs::path path = root_ / std::string(name);
    // With an error code a failed query does not throw. symlink_status does not follow the link,
    // so a dangling one still counts as existing and is checked.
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
    return TextFromBytes(*bytes);
}

std::map<std::string, std::string> ConfinedFolder::ReadAllTexts(std::string_view name) const {
    std::map<std::string, std::string> texts;
    const auto folder = Resolve(name);
    std::error_code error;
    if (!folder || !fs::is_directory(*folder, error)) return texts;
    fs::directory_iterator it(*folder, error);
    // increment(error) is used instead of ++ so that a listing that fails midway ends the loop
    // with the texts read so far.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".txt" || !IsRegularFile(path)) continue;
        // The folder has passed Resolve, but an entry can itself be a link, so it needs its own
        // check.
        if (!Inside(path)) {
            std::string shown(name);
            if (!shown.ends_with('/')) shown.push_back('/');
            Refuse(shown + path.filename().string());
            continue;
        }
        if (auto bytes = ReadWholeFile(path))
            texts.emplace(path.stem().string(), TextFromBytes(*bytes));
    }
    return texts;
}

bool ConfinedFolder::Inside(const fs::path& path) const {
    return engine::IsInsideFolder(root_, path);
}

void ConfinedFolder::Refuse(std::string_view name) const {
    log_->Write("file refused (outside the data folder): " + PrintableName(name));
}

}  // namespace lumo
