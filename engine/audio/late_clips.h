#pragma once
// Music whose files come after the start. The browser build packs, in place of each music file,
// a short note of what the game needs of it at load (the stream's length, rate and channels,
// and where its file is) and fetches the files themselves once the first frame is up, so a page
// shows the game without waiting for its music. Each note loads as an awaited clip of exactly
// the promised length, so every length, loop, fade and the rhythm game's clock are what they
// are with the file present; the clip plays silently in step until its file arrives, and then is
// heard from where it has got to. A file that cannot be fetched, or does not hold the stream its
// note promised, is one log line and its clip stays silent.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"

namespace engine {

class Log;
class Mixer;

// A note of music to follow, as tools/make-web-content writes it: a first line of its own, then
// one `key value` a line.
//
//     lumo music to follow
//     file late/external/sounds/music/story.ogg
//     channels 1
//     rate 22050
//     frames 2646000
struct LateNote {
    std::string file;  // relative to the page, forward slashes, never leaving its folder
    int channels = 0;  // 1 or 2
    int sampleRate = 0;
    long long frames = 0;  // the whole stream, at its own rate
};

// Whether `bytes` start as a note does (told apart by their first bytes, as sounds are).
bool LooksLikeLateNote(std::span<const std::uint8_t> bytes);
// The note, or nullopt with the reason: a key missing, twice or unknown, a number out of range,
// a file name that is empty, absolute or climbs out of its folder.
std::optional<LateNote> ReadLateNote(std::span<const std::uint8_t> bytes, std::string& reason);

class LateClips {
  public:
    // The awaited clip of `note`, converted to `outputRate`; the clip made earlier for the same
    // file and rate when there is one (a file several settings name is one clip). Null, with the
    // reason, when the stream would be longer than any sound the mixer plays.
    std::shared_ptr<const AudioClip> Expect(const std::string& name, const LateNote& note,
                                            int outputRate, std::string* reason = nullptr);

    // The next file to ask for, marked as asked: the one the mixer plays loudest (at any volume,
    // 0 too: a piece fading in starts there), else the first expected. Nothing when every file
    // was asked for.
    std::optional<std::string> NextToFetch(const Mixer& mixer);
    // The file's bytes came: its clip is heard from now on, or, when they do not hold the
    // promised stream, stays silent with one log line.
    void Arrived(const std::string& file, std::span<const std::uint8_t> bytes, Log& log);
    // The file could not be fetched: one log line, and its clip stays silent.
    void Failed(const std::string& file, const std::string& why, Log& log);

    // Files expected and neither arrived nor given up.
    int Waiting() const;
    // {file: "expected" | "asked" | "arrived" | "failed"} for every file.
    nlohmann::json Dump() const;

  private:
    enum class State { Expected, Asked, Arrived, Failed };
    struct Entry {
        std::string file;
        std::shared_ptr<AudioClip> clip;
        State state = State::Expected;
    };

    std::vector<Entry> entries_;  // in the order they were expected
};

}  // namespace engine
