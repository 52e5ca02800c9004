/*
 * Checks picture bytes and decodes sound bytes, giving null when the engine's reader turns them
 * down. That reader fills a reason string, which one log line pairs with the asset's name. A
 * picture is only measured, while a sound becomes a late note, a stream or a full decode by its
 * use and its bytes.
 */
#include "game/config/asset_decoding.h"

#include "engine/audio/late_clips.h"
#include "engine/core/log.h"
#include "engine/media/image.h"

namespace lumo {

ImageRef LoadCheckedImage(const std::string& name, std::vector<std::uint8_t> bytes,
                          engine::Log& log) {
    std::string reason;
    const std::optional<engine::ImageSize> size = engine::CheckImageFile(bytes, &reason);
    if (!size) {
        log.Write("image unreadable: " + name + " (" + reason + ")");
        return nullptr;
    }
    return std::make_shared<const LoadedImage>(
        LoadedImage::Encoded(name, std::move(bytes), size->w, size->h));
}

namespace {

ClipRef LoadLateMusic(const std::string& name, std::span<const std::uint8_t> bytes, int sampleRate,
                      engine::LateClips* late, std::string& reason) {
    const std::optional<engine::LateNote> note = engine::ReadLateNote(bytes, reason);
    if (!note) return nullptr;
    // Filling the reason and returning null sends this case through the caller's one log line, as
    // a malformed note is.
    if (!late) {
        reason = "a note of music to follow, which nothing here fetches";
        return nullptr;
    }
    return late->Expect(name, *note, sampleRate, &reason);
}

}  // namespace

ClipRef DecodeLoadedClip(const std::string& name, std::span<const std::uint8_t> bytes,
                         int sampleRate, engine::Log& log, ClipUse use, engine::LateClips* late) {
    std::string reason;
    ClipRef clip;
    // Only music is tested for being a note; the same bytes asked for as an effect go to
    // DecodeClip.
    if (use == ClipUse::Music && engine::LooksLikeLateNote(bytes)) {
        clip = LoadLateMusic(name, bytes, sampleRate, late, reason);
    } else {
        clip = use == ClipUse::Music ? engine::StreamClip(name, bytes, sampleRate, &reason)
                                     : engine::DecodeClip(name, bytes, sampleRate, &reason);
    }
    if (!clip) log.Write("audio unreadable: " + name + " (" + reason + ")");
    return clip;
}

}  // namespace lumo
