/*
 * Checks or decodes bytes handed over by the caller and turns each failure into one log line and a
 * null reference, so callers test the pointer and need no other error path.
 */
#include "game/config/asset_decoding.h"

#include "engine/core/log.h"
#include "engine/media/image.h"

namespace lumo {

ImageRef LoadCheckedImage(const std::string& name, std::vector<std::uint8_t> bytes,
                          engine::Log& log) {
    std::string reason;
    // The check reads `bytes`, so it has to come before the move below.
    const std::optional<engine::ImageSize> size = engine::CheckImageFile(bytes, &reason);
    if (!size) {
        log.Write("image unreadable: " + name + " (" + reason + ")");
        return nullptr;
    }
    // The size found by the check travels with the still encoded bytes, so width and height are
    // known before decoding.
    return std::make_shared<const LoadedImage>(
        LoadedImage::Encoded(name, std::move(bytes), size->w, size->h));
}

ClipRef DecodeLoadedClip(const std::string& name, std::span<const std::uint8_t> bytes,
                         int sampleRate, engine::Log& log, ClipUse use) {
    std::string reason;
    ClipRef clip = use == ClipUse::Music ? engine::StreamClip(name, bytes, sampleRate, &reason)
                                         : engine::DecodeClip(name, bytes, sampleRate, &reason);
    if (!clip) log.Write("audio unreadable: " + name + " (" + reason + ")");
    return clip;
}

}  // namespace lumo
