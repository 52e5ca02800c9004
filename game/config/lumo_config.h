#pragma once
// A key-value configuration file read from the bundled content, whose values name further
// resources below "external/": texts, bytes, pictures, sounds and whole folders of texts.
//
// Every resource read logs "load resource(<kind>): external/..." (the loader writes that line),
// and a path can never leave the assets folder: the loader refuses it and it reads as missing.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "game/config/key_value_config.h"
#include "game/config/loaded_assets.h"

namespace engine {
class Engine;
class LateClips;
class Log;
class ResourceLoader;
}  // namespace engine

namespace lumo {

class LumoConfig : public KeyValueConfig {
  public:
    // `sampleRate` is the mixer's: clips are converted to it once, when they are loaded. Music
    // that follows the start (the browser's notes of it) is kept in `late`, the engine's.
    LumoConfig(const engine::ResourceLoader& resources, engine::Log& log, int sampleRate,
               engine::LateClips* late = nullptr);
    explicit LumoConfig(engine::Engine& engine);

    // Reads "external/configs/<path without extension>". A missing file logs one line and reads
    // as an empty configuration.
    void LoadConfigFromPath(std::string_view path);

    // Resources named by the key's first value; nothing when the value is missing or empty, or
    // when the resource does not exist.
    std::optional<std::string> GetFileContentValue(const std::string& key);
    // Every text directly in the named folder, by file name without extension. A missing
    // folder gives an empty map; a missing or empty value gives nothing.
    std::optional<std::map<std::string, std::string>> GetFileContentValues(const std::string& key);
    std::optional<std::vector<std::uint8_t>> GetBytesValue(const std::string& key);
    ImageRef GetSpriteValue(const std::string& key);
    // Loads the clip named by the key's first value, kept as `use` says, and hands it (possibly
    // null) to `callback`. With a missing or empty value the callback is not called. Finishes in
    // its first step. The object must outlive the routine.
    engine::Routine GetAudioClipValue(std::string key, std::function<void(ClipRef)> callback,
                                      ClipUse use = ClipUse::Effect);
    // The text resource `path` itself (not a key).
    std::optional<std::string> ToFileContent(std::string_view path) const;
    // `path` up to its first full stop: resource names carry no extension, and content may
    // write one or not. A full stop in a folder name cuts there too.
    static std::string QuitFileExtensionPath(std::string_view path);

    engine::Log& GetLog() const { return *log_; }
    // Readers given the same `clips` keep one clip per file and use between them.
    void ShareClips(std::shared_ptr<ClipsByFile> clips) { clips_ = std::move(clips); }

  private:
    // The resource at "external/" + path, of the kind the result type names.
    template <class T>
    T LoadResource(std::string_view path) const;
    // Every resource of that kind directly in the folder "external/" + path.
    template <class T>
    T LoadResources(std::string_view path) const;
    // The sound at "external/" + path, kept as `use` says.
    ClipRef LoadClip(std::string_view path, ClipUse use) const;

    const engine::ResourceLoader* resources_;
    engine::Log* log_;
    int sampleRate_;
    engine::LateClips* late_;
    std::shared_ptr<ClipsByFile> clips_ = std::make_shared<ClipsByFile>();
};

}  // namespace lumo
