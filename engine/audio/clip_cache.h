#pragma once
// Every sound the game names, decoded once at the mixer's rate and shared by every source that
// plays it. Failures are remembered too, so a broken file costs one decode attempt and one log
// line however often it is asked for.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

class Log;
class ResourceLoader;

class ClipCache {
  public:
    // `sampleRate` is the mixer's: clips decoded for another rate would not play.
    ClipCache(const ResourceLoader& resources, Log& log, int sampleRate);
    ClipCache(const ClipCache&) = delete;
    ClipCache& operator=(const ClipCache&) = delete;

    // The clip a resource name stands for ("external/sounds/click", no extension), or nullptr
    // when there is no such file or its bytes are not a sound we can decode (one log line).
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Names asked for so far, found or not.
    std::size_t Size() const { return clips_.size(); }
    // Forgets everything (sources keep the clips they hold).
    void Clear() { clips_.clear(); }

  private:
    const ResourceLoader& resources_;
    Log& log_;
    int sampleRate_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
