#pragma once
// Plain file access below one folder that a relative name can never leave: the loose-file
// configuration reader takes names from content files, and a content file must not be able to
// read "../../home/..." or follow a link out of its folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace lumo {

class ConfinedFolder {
  public:
    ConfinedFolder(std::filesystem::path root, engine::Log& log);

    const std::filesystem::path& Root() const { return root_; }

    // The path a relative '/'-separated name stands for, whether or not it exists. A name that
    // is empty, holds a NUL byte or a backslash, is absolute, has a ".." component, or resolves
    // through links to somewhere outside the root is refused: one log line, nullopt.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    // A regular file inside the folder, or nullopt (refusals logged, missing files silent).
    std::optional<std::filesystem::path> FindFile(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name) const;
    // The file as text, without a leading UTF-8 byte order mark.
    std::optional<std::string> ReadText(std::string_view name) const;
    // Every "*.txt" file directly in the folder `name`, by file name without extension; empty
    // when the folder is missing. Files whose links lead outside are refused one by one.
    std::map<std::string, std::string> ReadAllTexts(std::string_view name) const;

  private:
    bool Inside(const std::filesystem::path& path) const;
    void Refuse(std::string_view name) const;

    std::filesystem::path root_;
    engine::Log* log_;
};

}  // namespace lumo
