/*
 * Answers a sound's name from a map, loading and decoding the file only when the name is not there
 * yet.
 */
#include "engine/audio/clip_cache.h"

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"

namespace engine {

ClipCache::ClipCache(const ResourceLoader& resources, Log& log, int sampleRate)
    : resources_(resources), log_(log), sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> ClipCache::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (auto bytes = resources_.LoadBytes(name, ResourceKind::Audio)) {
        std::string reason;
        clip = DecodeClip(std::string(name), *bytes, sampleRate_, &reason);
        if (!clip) log_.Write("audio unreadable: " + std::string(name) + " (" + reason + ")");
    } else {
        log_.Write("audio missing: " + std::string(name));
    }
    // Reached with a null clip too; that entry lets the lookup above answer for a failed name
    // until Clear empties the map.
    clips_.emplace(std::string(name), clip);
    return clip;
}

}  // namespace engine
