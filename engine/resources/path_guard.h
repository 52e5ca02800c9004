#pragma once
// The checks that keep a name taken from content inside its folder, shared by the packaged
// resource loader and by plain folder access.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the name itself says, before the disk is asked anything: not empty, no NUL, no
// backslash (a separator on Windows, where "..\\x" would climb out), not absolute, no "..".
bool NameStaysInside(std::string_view name);
// Whether `path`, with every link resolved, lies inside `root` (compared component by component,
// so "/assets-other" is not inside "/assets"). False when either cannot be resolved.
bool IsInsideFolder(const std::filesystem::path& root, const std::filesystem::path& path);
// A name as a log line shows it: control bytes as \xNN, so one message stays one line.
std::string PrintableName(std::string_view name);
bool IsRegularFile(const std::filesystem::path& path);

// The largest content file we read: the longest music of the game is a fraction of it, and a
// file claiming more is damaged or not ours.
inline constexpr std::uintmax_t kMaxContentFileBytes = 64u << 20;
// The largest text we read: scripts, levels and lists of a whole game fit many times over.
inline constexpr std::uintmax_t kMaxTextFileBytes = 8u << 20;

// Whether the file is known to hold more than `maxBytes` (false when its size cannot be told).
bool IsLargerThan(const std::filesystem::path& path, std::uintmax_t maxBytes);
// The file's bytes; nullopt when it cannot be read or holds more than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(
    const std::filesystem::path& path, std::uintmax_t maxBytes = kMaxContentFileBytes);
// Bytes as text without a leading UTF-8 byte order mark, which editors on Windows like to add.
std::string TextFromBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
