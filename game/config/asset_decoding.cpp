#include "game/config/asset_decoding.h"

#include "engine/core/log.h"
#include "engine/media/image.h"

namespace lumo {

ImageRef DecodeLoadedImage(const std::string& name, std::span<const std::uint8_t> bytes,
                           engine::Log& log) {
    std::string reason;
    auto image = engine::DecodeImage(bytes, &reason);
    if (!image) {
        log.Write("image unreadable: " + name + " (" + reason + ")");
        return nullptr;
    }
    return std::make_shared<const LoadedImage>(LoadedImage{name, std::move(*image)});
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
