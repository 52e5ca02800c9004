/*
 * Turns the values of a key-value config into content read from loose files under one data folder:
 * texts, whole folders of texts, bytes, pictures and sound clips. A config has to be loaded first,
 * because the lookups by key start from the values it defines. Such a lookup takes the key's
 * non-empty value, then asks the confined folder for what that value names, and stops early when
 * there is no value.
 */
#include "game/config/lumo_config2.h"

#include <utility>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/resource_loader.h"
#include "game/config/asset_decoding.h"

namespace lumo {

namespace {

std::filesystem::path DataFolderFor(engine::Engine& engine) {
    if (!LumoConfig2::DataFolder().empty()) return LumoConfig2::DataFolder();
    return engine.Resources().Root();
}

}  // namespace

LumoConfig2::LumoConfig2(std::filesystem::path dataFolder, engine::Log& log, int sampleRate)
    : files_(std::move(dataFolder), log), log_(&log), sampleRate_(sampleRate) {}

LumoConfig2::LumoConfig2(engine::Engine& engine)
    : LumoConfig2(DataFolderFor(engine), engine.GetLog(), engine.GetMixer().SampleRate()) {}

void LumoConfig2::LoadConfigFromPath(std::string_view path) {
    const std::string file = "configs/" + std::string(path);
    auto text = files_.ReadText(file);
    if (!text) log_->Write("config missing, read as empty: " + (Folder() / file).string());
    // The config is named by the bare stem, so "shop/items.txt" loads as "items". A missing file
    // still gets here, with empty text.
    LoadConfig(std::filesystem::path(std::string(path)).stem().string(), text.value_or(""));
}

std::optional<std::string> LumoConfig2::GetFileContentValue(const std::string& key) {
    const auto value = NonEmptyValue(key);
    if (!value) return std::nullopt;
    return files_.ReadText(*value);
}

std::optional<std::map<std::string, std::string>> LumoConfig2::GetFileContentValues(
    const std::string& key) {
    const auto value = NonEmptyValue(key);
    if (!value) return std::nullopt;
    return files_.ReadAllTexts(*value);
}

std::optional<std::vector<std::uint8_t>> LumoConfig2::GetBytesValue(const std::string& key) {
    const auto value = NonEmptyValue(key);
    if (!value) return std::nullopt;
    return files_.ReadBytes(*value);
}

ImageRef LumoConfig2::GetSpriteValue(const std::string& key) {
    const auto bytes = GetBytesValue(key);
    if (!bytes) return nullptr;
    // The bytes were found through this key's value, so the value is present and can be
    // dereferenced. The full path is passed only as the picture's name.
    return LoadImage(*bytes, (Folder() / *GetValue(key)).string(), *log_);
}

// The key and the callback are taken by value so that the coroutine frame owns them; a reference
// could dangle once the caller's expression has ended.
engine::Routine LumoConfig2::GetAudioClipValue(std::string key,
                                               std::function<void(ClipRef)> callback, ClipUse use) {
    const auto value = NonEmptyValue(key);
    if (!value) co_return;
    // Finding the file is kept apart from reading it: no file ends the routine without a callback,
    // while a file that is found but cannot be read still reports a null clip.
    const auto path = files_.FindFile(*value);
    if (!path) co_return;
    const auto bytes = files_.ReadBytes(*value);
    ClipRef clip =
        bytes ? DecodeLoadedClip(path->string(), *bytes, sampleRate_, *log_, use) : nullptr;
    if (callback) callback(std::move(clip));
}

std::optional<std::string> LumoConfig2::ToFileContent(std::string_view value) const {
    return files_.ReadText(value);
}

LumoConfig2::AudioType LumoConfig2::GetAudioType(std::string_view path) {
    const std::string extension = std::filesystem::path(std::string(path)).extension().string();
    // The match is exact, so "a.WAV" and a name without an extension both give Mpeg.
    return extension == ".wav" ? AudioType::Wav : AudioType::Mpeg;
}

ImageRef LumoConfig2::LoadImage(std::span<const std::uint8_t> bytes, const std::string& name,
                                engine::Log& log) {
    return LoadCheckedImage(name, {bytes.begin(), bytes.end()}, log);
}

}  // namespace lumo
