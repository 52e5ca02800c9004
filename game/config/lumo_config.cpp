/*
 * Turns the values of a key-value file into texts, bytes, pictures and sounds. LoadConfigFromPath
 * fills the values first; a getter then takes a key's first value, drops its extension, and hands
 * it to the loading template, whose result type picks the specialisation, or to LoadClip for
 * sounds. These put the resource folder in front and ask the resource loader. Only clips are
 * remembered, in a map that several readers can share.
 */
#include "game/config/lumo_config.h"

#include <filesystem>
#include <utility>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/resource_loader.h"
#include "game/config/asset_decoding.h"
#include "game/config/text_bounds.h"

namespace lumo {

namespace {

constexpr std::string_view kResourceFolder = "external/";
constexpr std::string_view kConfigFolder = "configs/";

std::string FullPath(std::string_view path) {
    return std::string(kResourceFolder) + std::string(path);
}

}  // namespace

using Text = std::optional<std::string>;
using Bytes = std::optional<std::vector<std::uint8_t>>;
using TextMap = std::map<std::string, std::string>;

template <>
Text LumoConfig::LoadResource<Text>(std::string_view path) const {
    return resources_->LoadText(FullPath(path));
}

template <>
Bytes LumoConfig::LoadResource<Bytes>(std::string_view path) const {
    return resources_->LoadBytes(FullPath(path), engine::ResourceKind::Bytes);
}

template <>
ImageRef LumoConfig::LoadResource<ImageRef>(std::string_view path) const {
    const std::string full = FullPath(path);
    auto bytes = resources_->LoadBytes(full, engine::ResourceKind::Image);
    if (!bytes) {
        log_->Write("image missing: " + full);
        return nullptr;
    }
    return LoadCheckedImage(full, std::move(*bytes), *log_);
}

ClipRef LumoConfig::LoadClip(std::string_view path, ClipUse use) const {
    const std::string full = FullPath(path);
    const auto bytes = resources_->LoadBytes(full, engine::ResourceKind::Audio);
    if (!bytes) {
        log_->Write("audio missing: " + full);
        return nullptr;
    }
    // Read again, as every named file is, and shared: a second copy would cost its memory again.
    const auto key = std::pair{full, use};
    // The use is part of the key, so one file asked for as Effect and as Music is held twice, once
    // for each.
    if (const auto held = clips_->find(key); held != clips_->end()) return held->second;
    ClipRef clip = DecodeLoadedClip(full, *bytes, sampleRate_, *log_, use, late_);
    // A failed decode is not stored, so the next request tries again and logs again.
    if (clip) clips_->emplace(key, clip);
    return clip;
}

template <>
TextMap LumoConfig::LoadResources<TextMap>(std::string_view path) const {
    TextMap texts;
    for (auto& [key, text] : resources_->LoadAllTexts(FullPath(path)))
        texts.emplace(std::move(key), std::move(text));
    return texts;
}

// Only addresses are stored, so the loader, the log and `late` must outlive this object.
LumoConfig::LumoConfig(const engine::ResourceLoader& resources, engine::Log& log, int sampleRate,
                       engine::LateClips* late)
    : resources_(&resources), log_(&log), sampleRate_(sampleRate), late_(late) {}

LumoConfig::LumoConfig(engine::Engine& engine)
    : LumoConfig(engine.Resources(), engine.GetLog(), engine.GetMixer().SampleRate(),
                 &engine.LateMusic()) {}

void LumoConfig::LoadConfigFromPath(std::string_view path) {
    const std::string resource = std::string(kConfigFolder) + QuitFileExtensionPath(path);
    Text text = LoadResource<Text>(resource);
    if (!text) log_->Write("config missing, read as empty: " + FullPath(resource));
    // Long lines are cut before parsing, and a missing file goes on as empty text, so the name
    // below is still set.
    const std::string bounded = CutLongLines(text.value_or(""), [&](int line) {
        log_->Write("config " + FullPath(resource) + " line " + std::to_string(line) + " cut to " +
                    std::to_string(kMaxLineBytes) + " bytes");
    });
    // The name drops only the last extension while the resource stops at the first full stop:
    // "a.b.txt" is read from "external/configs/a" but named "a.b".
    LoadConfig(std::filesystem::path(std::string(path)).stem().string(), bounded);
    // The count covers keys from earlier loads too, since parsing adds to `values`. It is logged
    // before KeepFirst shortens the list.
    if (values.size() > kMaxListEntries) {
        log_->Write("config " + FullPath(resource) + ": " + std::to_string(values.size()) +
                    " keys, only the first " + std::to_string(kMaxListEntries) + " are used");
        values.KeepFirst(kMaxListEntries);
    }
}

std::optional<std::string> LumoConfig::GetFileContentValue(const std::string& key) {
    const auto value = NonEmptyValue(key);
    if (!value) return std::nullopt;
    return LoadResource<Text>(QuitFileExtensionPath(*value));
}

std::optional<TextMap> LumoConfig::GetFileContentValues(const std::string& key) {
    const auto value = NonEmptyValue(key);
    if (!value) return std::nullopt;
    return LoadResources<TextMap>(QuitFileExtensionPath(*value));
}

Bytes LumoConfig::GetBytesValue(const std::string& key) {
    const auto value = NonEmptyValue(key);
    if (!value) return std::nullopt;
    return LoadResource<Bytes>(QuitFileExtensionPath(*value));
}

ImageRef LumoConfig::GetSpriteValue(const std::string& key) {
    const auto value = NonEmptyValue(key);
    if (!value) return nullptr;
    return LoadResource<ImageRef>(QuitFileExtensionPath(*value));
}

// The key is taken by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle if the body ran after the caller's string was gone.
engine::Routine LumoConfig::GetAudioClipValue(std::string key,
                                              std::function<void(ClipRef)> callback, ClipUse use) {
    const auto value = NonEmptyValue(key);
    if (!value) co_return;
    ClipRef clip = LoadClip(QuitFileExtensionPath(*value), use);
    if (callback) callback(std::move(clip));
}

std::optional<std::string> LumoConfig::ToFileContent(std::string_view path) const {
    return LoadResource<Text>(QuitFileExtensionPath(path));
}

// Without a full stop, find gives npos and substr keeps the whole path; "levels/box/box_1.txt"
// gives "levels/box/box_1".
std::string LumoConfig::QuitFileExtensionPath(std::string_view path) {
    return std::string(path.substr(0, path.find('.')));
}

}  // namespace lumo
