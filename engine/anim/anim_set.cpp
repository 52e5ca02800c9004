/*
 * Turns JSON text into an AnimSet, or into nothing. Small readers descend the document, each given
 * a `where` text that names its place, and the first fault throws BadData, which ParseAnimSet
 * turns into a single log line. ReadSet goes in order of dependency: clips first, then the states
 * that name them, then the triggers and the entry that name states. A set that comes out therefore
 * has no dangling names, and playback relies on that when it dereferences a lookup.
 */
#include "engine/anim/anim_set.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"

namespace engine {

namespace {

using nlohmann::json;

// Carries the reason a file is unusable out of the nested readers, to one log line.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets readers with a result, such as ReadProperty, end in a failure without
// inventing a value to return.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BadData(where + ": " + what);
}

float Number(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(where, "expected a finite number");
    return static_cast<float>(d);
}

// Reads 'count' numbers, minimum `least`, into out[0..]; the rest keep their defaults.
void Numbers(const json& v, std::size_t least, std::size_t most, AnimValue& out,
             const std::string& where) {
    // The upper bound also protects the write below: out has four slots, and the callers pass at
    // most 3 or 4.
    if (!v.is_array() || v.size() < least || v.size() > most)
        Fail(where,
             "expected " + std::to_string(least) + " to " + std::to_string(most) + " numbers");
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = Number(v[i], where);
}

// A bad digit gives -1 instead of throwing, because only the caller has the place and the whole
// text for the message. For example 'b' gives 1 + 10 = 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

AnimValue HexColor(const std::string& text, const std::string& where) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        Fail(where, "expected \"#rrggbb\" or \"#rrggbbaa\"");
    AnimValue out{0, 0, 0, 1};
    // Each step takes one pair of digits. A length of 7 stops after three pairs and leaves alpha
    // at 1; a length of 9 fills alpha too. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502, and
    // 0.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) Fail(where, "bad hex digit in \"" + text + "\"");
        out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return out;
}

// The values set before each call of Numbers decide what a missing trailing number means, so [2,
// 3] becomes 2, 3, 0 as a position but 2, 3, 1 as a scale. Slots the property does not use are 0.
AnimValue ReadValue(AnimProperty property, const json& v, const std::string& where) {
    switch (property) {
        case AnimProperty::Position: {
            AnimValue out{0, 0, 0, 0};
            Numbers(v, 2, 3, out, where);
            return out;
        }
        case AnimProperty::Rotation:
            return {Number(v, where), 0, 0, 0};
        case AnimProperty::Scale: {
            if (v.is_number()) {
                const float s = Number(v, where);
                return {s, s, s, 0};
            }
            AnimValue out{1, 1, 1, 0};
            Numbers(v, 2, 3, out, where);
            return out;
        }
        case AnimProperty::Color: {
            if (v.is_string()) return HexColor(v.get<std::string>(), where);
            AnimValue out{1, 1, 1, 1};
            Numbers(v, 3, 4, out, where);
            return out;
        }
    }
    // Reached only when the property holds none of the enumerators; a new one needs its own case
    // above, and another in ClipPlayback::Apply.
    Fail(where, "unknown property");
}

AnimProperty ReadProperty(const json& v, const std::string& where) {
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        if (name == "position") return AnimProperty::Position;
        if (name == "rotation") return AnimProperty::Rotation;
        if (name == "scale") return AnimProperty::Scale;
        if (name == "color") return AnimProperty::Color;
        Fail(where, "unknown property \"" + name + "\"");
    }
    Fail(where, "\"property\" must be a text");
}

// Returns a reference into the document, so the result must not outlive the object passed in.
const json& Member(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(where, std::string("missing \"") + key + "\"");
    return *it;
}

std::string Text(const json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "expected a text");
    return v.get<std::string>();
}

AnimTrack ReadTrack(const json& t, const std::string& where) {
    if (!t.is_object()) Fail(where, "a track must be an object");
    AnimTrack track;
    if (auto part = t.find("part"); part != t.end()) track.part = Text(*part, where + " part");
    // Read before the keys, wherever it stands in the file, because it decides how each key's
    // value is read.
    track.property = ReadProperty(Member(t, "property", where), where);
    const json& keys = Member(t, "keys", where);
    if (!keys.is_array() || keys.empty()) Fail(where, "\"keys\" must be a non-empty list");
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string at = where + " key " + std::to_string(k);
        const json& key = keys[k];
        if (!key.is_array() || key.size() != 2) Fail(at, "a key must be [time, value]");
        AnimKey out;
        out.time = Number(key[0], at + " time");
        if (out.time < 0) Fail(at, "time is negative");
        // SampleTrack's binary search needs sorted times. Equal times pass, since they are how a
        // jump is written.
        if (!track.keys.empty() && out.time < track.keys.back().time)
            Fail(at, "time is earlier than the key before");
        out.value = ReadValue(track.property, key[1], at);
        track.keys.push_back(out);
    }
    return track;
}

AnimClip ReadClip(const json& c, const std::string& where) {
    if (!c.is_object()) Fail(where, "a clip must be an object");
    AnimClip clip;
    const json& tracks = Member(c, "tracks", where);
    if (!tracks.is_array()) Fail(where, "\"tracks\" must be a list");
    Seconds lastKey = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        clip.tracks.push_back(ReadTrack(tracks[i], where + " track " + std::to_string(i)));
        // ReadTrack refuses an empty key list, so back() has a key to return, and because times
        // are sorted it is the track's latest.
        lastKey = std::max(lastKey, clip.tracks.back().keys.back().time);
    }
    // With tracks ending at 0.5 and 0.75 the clip lasts 0.75; with no tracks it lasts 0. A given
    // length replaces this even when it is shorter: keys beyond it are then never reached, though
    // the first of them still shapes the line leading towards it.
    clip.length = lastKey;
    if (auto length = c.find("length"); length != c.end()) {
        clip.length = Number(*length, where + " length");
        if (clip.length < 0) Fail(where, "length is negative");
    }
    return clip;
}

// The set must already hold its clips when this runs. The name in "next" is not checked here,
// since it may belong to a state that has not been read yet.
AnimStateData ReadState(const json& s, const AnimSet& set, const std::string& where) {
    if (!s.is_object()) Fail(where, "a state must be an object");
    AnimStateData state;
    state.clip = Text(Member(s, "clip", where), where + " clip");
    if (!set.FindClip(state.clip)) Fail(where, "no clip \"" + state.clip + "\"");
    if (auto loop = s.find("loop"); loop != s.end()) {
        if (!loop->is_boolean()) Fail(where, "\"loop\" must be true or false");
        state.loop = loop->get<bool>();
    }
    if (auto next = s.find("next"); next != s.end()) state.next = Text(*next, where + " next");
    return state;
}

// An absent section is no error here, which makes states and triggers optional; ReadSet tests for
// "clips" itself before calling. The key doubles as the place in the failure message.
template <class Fn>
void ForEachMember(const json& root, const char* key, Fn&& fn) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_object()) Fail(key, "must be an object of names");
    for (auto& [name, value] : it->items()) fn(name, value);
}

AnimSet ReadSet(const json& root) {
    if (!root.is_object()) Fail("file", "expected an object");
    AnimSet set;
    if (!root.contains("clips")) Fail("file", "missing \"clips\"");
    ForEachMember(root, "clips", [&](const std::string& name, const json& c) {
        set.clips.emplace(name, ReadClip(c, "clip \"" + name + "\""));
    });
    ForEachMember(root, "states", [&](const std::string& name, const json& s) {
        set.states.emplace(name, ReadState(s, set, "state \"" + name + "\""));
    });
    // A second pass, once all states are known, lets "next" point forwards, backwards or at the
    // state itself. If "hop" is read before "idle", its next "idle" would look missing during the
    // first pass.
    for (auto& [name, state] : set.states)
        if (!state.next.empty() && !set.FindState(state.next))
            Fail("state \"" + name + "\"", "next names no state \"" + state.next + "\"");
    ForEachMember(root, "triggers", [&](const std::string& name, const json& to) {
        const std::string where = "trigger \"" + name + "\"";
        std::string state = Text(to, where);
        if (!set.FindState(state)) Fail(where, "names no state \"" + state + "\"");
        set.triggers.emplace(name, std::move(state));
    });
    // Without an entry the name stays empty, and an Animator then waits for a call to Play or
    // SetTrigger.
    if (auto entry = root.find("entry"); entry != root.end()) {
        set.entry = Text(*entry, "entry");
        if (!set.FindState(set.entry)) Fail("entry", "names no state \"" + set.entry + "\"");
    }
    return set;
}

}  // namespace

// The maps' std::less<> comparator allows a lookup by string_view without building a string. The
// pointer leads into the map's own node: adding other clips leaves it valid, but it dies with the
// set.
const AnimClip* AnimSet::FindClip(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

const AnimStateData* AnimSet::FindState(std::string_view name) const {
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
}

std::optional<AnimSet> ParseAnimSet(std::string_view text, std::string_view source, Log& log) {
    const std::string prefix = "animation data " + std::string(source) + ": ";
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before anything reads the root.
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        log.Write(prefix + "not valid JSON");
        return std::nullopt;
    }
    try {
        return ReadSet(root);
    } catch (const BadData& e) {
        log.Write(prefix + e.what());
        return std::nullopt;
    }
}

std::optional<AnimSet> LoadAnimSet(const ResourceLoader& resources, std::string_view name,
                                   Log& log) {
    std::optional<std::string> text = resources.LoadText(name);
    if (!text) {
        log.Write("animation data " + std::string(name) + ": no such file");
        return std::nullopt;
    }
    // The resource name serves as the source, so parse errors and a missing file are logged under
    // the same name.
    return ParseAnimSet(*text, name, log);
}

}  // namespace engine
