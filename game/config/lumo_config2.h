#pragma once
// The same key-value files and value lookups as LumoConfig, over loose files in a read-only data
// folder instead of the bundled content: "<data>/configs/<file>" for the file itself and
// "<data>/<value>" for what its values name, extensions written out in full.
//
// The game reads nothing through it; it is for content dropped next to an installed game. As a
// hardening over plain file access, nothing a value says can reach outside the data folder (see
// ConfinedFolder): such a value logs one line and reads as missing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "game/config/confined_folder.h"
#include "game/config/key_value_config.h"
#include "game/config/loaded_assets.h"

namespace engine {
class Engine;
class Log;
}  // namespace engine

namespace lumo {

class LumoConfig2 : public KeyValueConfig {
  public:
    enum class AudioType { Wav, Mpeg };

    LumoConfig2(std::filesystem::path dataFolder, engine::Log& log, int sampleRate);
    // Over DataFolder(), or the engine's assets folder when that is not set.
    explicit LumoConfig2(engine::Engine& engine);

    // The data folder of this process (the command line's --data); empty means "the assets
    // folder". Set once at start-up, before any LumoConfig2 is made.
    static void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    static const std::filesystem::path& DataFolder() { return dataFolder_; }

    const std::filesystem::path& Folder() const { return files_.Root(); }
    // Reads "<data>/configs/<path>"; a missing file logs one line and reads as empty.
    void LoadConfigFromPath(std::string_view path);
    std::optional<std::string> GetFileContentValue(const std::string& key);
    // Every "*.txt" directly in the named folder (no subfolders), by name without extension.
    std::optional<std::map<std::string, std::string>> GetFileContentValues(const std::string& key);
    std::optional<std::vector<std::uint8_t>> GetBytesValue(const std::string& key);
    ImageRef GetSpriteValue(const std::string& key);
    // Reads and decodes the named local file. A missing or empty value, or no such file: the
    // callback is not called. A file that does not decode: the callback gets null, as a failed
    // request would hand it no clip. The object must outlive the routine.
    engine::Routine GetAudioClipValue(std::string key, std::function<void(ClipRef)> callback,
                                      ClipUse use = ClipUse::Effect);
    std::optional<std::string> ToFileContent(std::string_view value) const;

    // The format a file's extension announces: ".wav" is WAV, everything else MPEG. Decoding
    // goes by the bytes themselves, so this only tells what the author meant.
    static AudioType GetAudioType(std::string_view path);
    // A picture from encoded bytes (PNG, JPEG, ...), or null when they do not decode.
    static ImageRef LoadImage(std::span<const std::uint8_t> bytes, const std::string& name,
                              engine::Log& log);

  private:
    static inline std::filesystem::path dataFolder_;

    ConfinedFolder files_;
    engine::Log* log_;
    int sampleRate_;
};

}  // namespace lumo
