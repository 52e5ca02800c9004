/*
 * Turns the short notes packed in place of music files into silent awaited clips, then follows
 * each clip until its bytes come or are given up. ReadLateNote checks a note, and Expect makes a
 * clip from it and files an entry under the note's path. NextToFetch moves entries from Expected
 * to Asked, guided by what the mixer is playing, and Arrived or Failed ends them. Entries are
 * matched by path and are not removed, so the list also serves to reuse clips and to report on
 * them.
 */
#include "engine/audio/late_clips.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "engine/audio/mixer.h"
#include "engine/audio/ogg_container.h"
#include "engine/audio/pcm_audio.h"
#include "engine/audio/resampler.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::string_view kFirstLine = "lumo music to follow";
// A note is a few lines; anything longer is not one.
constexpr std::size_t kMaxNoteBytes = 1024;

// The view borrows the caller's bytes, so whatever must outlive them has to be copied out, as the
// note's file name is.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// from_chars skips no spaces and takes no plus sign, and its end must meet the text's end, so
// "+2", " 2" and "2x" all fail. Empty text and numbers too big for long long come back as errors.
std::optional<long long> WholeNumber(std::string_view text, long long low, long long high) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// A path below the page's folder, of plain characters, never climbing out of it.
bool PlainRelativeFile(std::string_view file) {
    if (file.empty() || file.front() == '/' || file.back() == '/') return false;
    const bool plain = std::all_of(file.begin(), file.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == '/';
    });
    if (!plain) return false;
    std::size_t start = 0;
    // With "a/b" the parts are [0,1) and [2,3); start then becomes 4, past the size of 3, and the
    // loop ends. An empty part means a doubled slash.
    while (start <= file.size()) {
        const std::size_t end = std::min(file.find('/', start), file.size());
        const std::string_view part = file.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// Tests only a prefix: a first line with more text after the phrase passes here and is turned down
// by ReadLateNote, which compares the whole line.
bool LooksLikeLateNote(std::span<const std::uint8_t> bytes) {
    return AsText(bytes).starts_with(kFirstLine);
}

std::optional<LateNote> ReadLateNote(std::span<const std::uint8_t> bytes, std::string& reason) {
    const auto fail = [&reason](std::string why) -> std::optional<LateNote> {
        reason = std::move(why);
        return std::nullopt;
    };
    if (bytes.size() > kMaxNoteBytes) return fail("too long for a note of music to follow");
    std::string_view text = AsText(bytes);
    LateNote note;
    bool seen[4] = {false, false, false, false};
    constexpr std::string_view kKeys[4] = {"file", "channels", "rate", "frames"};
    for (int line = 1; !text.empty(); ++line) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view row = text.substr(0, end);
        // The last line may lack a newline; end is then the text's size, and the min keeps
        // remove_prefix within the view.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (row.ends_with('\r')) row.remove_suffix(1);
        if (line == 1) {
            if (row != kFirstLine) return fail("not a note of music to follow");
            continue;
        }
        if (row.empty()) continue;
        // Splits at the first space only, so a second space stays at the front of the value and
        // makes it invalid.
        const std::size_t space = row.find(' ');
        if (space == std::string_view::npos)
            return fail("line " + std::to_string(line) + " is not `key value`");
        const std::string_view key = row.substr(0, space), value = row.substr(space + 1);
        const auto known = std::find(std::begin(kKeys), std::end(kKeys), key);
        if (known == std::end(kKeys)) return fail("unknown key `" + std::string(key) + "`");
        // The key's place in kKeys is both its slot in `seen` and its case below, so the three
        // must keep one order.
        const std::size_t k = static_cast<std::size_t>(known - std::begin(kKeys));
        if (seen[k]) return fail("`" + std::string(key) + "` given twice");
        seen[k] = true;
        std::optional<long long> number;
        switch (k) {
            case 0:
                if (!PlainRelativeFile(value)) return fail("not a file below the page's folder");
                note.file = std::string(value);
                // Goes on to the next line of the note, past the check on `number`, which a file
                // name never sets.
                continue;
            case 1:
                number = WholeNumber(value, 1, 2);
                if (number) note.channels = static_cast<int>(*number);
                break;
            case 2:
                number = WholeNumber(value, kMinSoundRate, kMaxSoundRate);
                if (number) note.sampleRate = static_cast<int>(*number);
                break;
            default:
                number = WholeNumber(value, 1, kMaxPcmFrames);
                if (number) note.frames = *number;
                break;
        }
        if (!number) return fail("`" + std::string(key) + "` out of range");
    }
    for (std::size_t k = 0; k < 4; ++k)
        if (!seen[k]) return fail("no `" + std::string(kKeys[k]) + "`");
    return note;
}

std::shared_ptr<const AudioClip> LateClips::Expect(const std::string& name, const LateNote& note,
                                                   int outputRate, std::string* reason) {
    // An earlier entry is reused whatever its state, even after it failed, and its clip keeps the
    // name and length it was first given.
    for (const Entry& e : entries_)
        if (e.file == note.file && e.clip->SampleRate() == outputRate) return e.clip;
    // The rate is tested first, so no conversion is worked out for a zero rate. The limit applies
    // to the converted length: 2646000 frames at 22050 become 5760000 at 48000.
    if (outputRate <= 0 ||
        ResampledFrames(note.frames, note.sampleRate, outputRate) > kMaxPcmFrames) {
        if (reason) *reason = "longer than three hours";
        return nullptr;
    }
    EncodedSound shape{{}, note.channels, note.sampleRate, note.frames};
    auto clip =
        std::make_shared<AudioClip>(name, outputRate, std::move(shape), AudioClip::Awaited{});
    // The entry shares the very object handed out, so pages given to it later reach the voices
    // already playing it.
    entries_.push_back(Entry{note.file, clip, State::Expected});
    return clip;
}

std::optional<std::string> LateClips::NextToFetch(const Mixer& mixer) {
    auto next = entries_.end();
    // Empty while the pick is not playing, which differs from playing at 0. Volumes of none, 0,
    // 0.5 and 0.5 move the pick to the third entry, and the tie leaves it there.
    std::optional<float> loudest;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->state != State::Expected) continue;
        const std::optional<float> volume = mixer.LoudestVoice(*it->clip);
        // A piece playing beats one that is not; of those playing, the loudest (the menu's
        // piece starts at 0 and fades in, game music waits at 0 under story music).
        if (next == entries_.end() || (volume && (!loudest || *volume > *loudest))) {
            next = it;
            loudest = volume;
        }
    }
    if (next == entries_.end()) return std::nullopt;
    std::string file = next->file;
    // One fetch serves every output rate the file is expected at, so all its waiting entries are
    // marked together.
    for (Entry& e : entries_)
        if (e.file == file && e.state == State::Expected) e.state = State::Asked;
    return file;
}

void LateClips::Arrived(const std::string& file, std::span<const std::uint8_t> bytes, Log& log) {
    for (Entry& e : entries_) {
        // Arrived and Failed are final, so a repeated report changes nothing and logs nothing. An
        // entry need not have been asked for to take its bytes.
        if (e.file != file || e.state == State::Arrived || e.state == State::Failed) continue;
        std::string reason;
        if (e.clip->Arrive(bytes, &reason)) {
            e.state = State::Arrived;
            log.Write("music arrived: " + e.clip->Name() + " (" + std::to_string(bytes.size()) +
                      " bytes)");
        } else {
            e.state = State::Failed;
            log.Write("music arrived unplayable, staying silent: " + e.clip->Name() + " (" +
                      reason + ")");
        }
    }
}

void LateClips::Failed(const std::string& file, const std::string& why, Log& log) {
    for (Entry& e : entries_) {
        if (e.file != file || e.state == State::Arrived || e.state == State::Failed) continue;
        e.state = State::Failed;
        log.Write("music not fetched, staying silent: " + e.clip->Name() + " from " + file + " (" +
                  why + ")");
    }
}

// Counts entries, so a file expected at two output rates counts twice.
int LateClips::Waiting() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.state == State::Expected || e.state == State::Asked;
    }));
}

nlohmann::json LateClips::Dump() const {
    // Indexed by the value of State, so the names must stay in the enum's order.
    static constexpr const char* kStates[] = {"expected", "asked", "arrived", "failed"};
    nlohmann::json out = nlohmann::json::object();
    // Keyed by file: where two rates share one, the entry added later is the one shown.
    for (const Entry& e : entries_) out[e.file] = kStates[static_cast<int>(e.state)];
    return out;
}

}  // namespace engine
