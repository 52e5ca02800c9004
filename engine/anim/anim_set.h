#pragma once
// A file of animations for one kind of animated object: its clips, and for an Animator the
// states that play them and the triggers that switch between them.
//
// The file is JSON:
//
//   {
//     "clips": {
//       "hop": {
//         "length": 0.6,                       optional; the last key's time when left out
//         "tracks": [
//           { "part": "body",                  names joined by "/" below the animated
//                                              object; "" (or left out) is the object itself
//             "property": "position",          position | rotation | scale | color
//             "keys": [[0, [0, 0]], [0.3, [0, 40]], [0.6, [0, 0]]] }      [time, value]
//         ]
//       }
//     },
//     "states":   { "idle": { "clip": "idle", "loop": true },
//                   "hop":  { "clip": "hop", "next": "idle" } },        optional
//     "triggers": { "jump": "hop" },                                    optional
//     "entry":    "idle"                                                optional
//   }
//
// Values by property: position [x, y] or [x, y, z] (z is 0 when left out); rotation a number of
// degrees; scale a number (the same on all three axes), [x, y] (z is 1) or [x, y, z]; color
// [r, g, b] or [r, g, b, a] from 0 to 1 (a is 1 when left out), or "#rrggbb" / "#rrggbbaa".
// Key times are seconds from the clip's start, not negative, in non-decreasing order; two keys
// at the same time make a jump. A state's "loop" is false and its "next" empty unless given; a
// state that does not loop moves on to "next", if any, when it ends. A trigger switches to its
// state from whatever state is playing. "entry" is the state an Animator starts in.
//
// Members not listed here are ignored. Anything wrong in what is listed -- an unknown
// property, a track without keys, a state naming no clip, a trigger or "next" naming no
// state -- makes the whole file unusable, so authors hear about it at once.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/anim_clip.h"

namespace engine {

class Log;
class ResourceLoader;

struct AnimStateData {
    std::string clip;
    bool loop = false;
    std::string next;  // where a non-looping state goes when it ends; empty: it holds
};

struct AnimSet {
    std::map<std::string, AnimClip, std::less<>> clips;
    std::map<std::string, AnimStateData, std::less<>> states;
    std::map<std::string, std::string, std::less<>> triggers;  // trigger -> state
    std::string entry;

    const AnimClip* FindClip(std::string_view name) const;
    const AnimStateData* FindState(std::string_view name) const;
};

// Reads the text of a file; `source` names it in the log line written when it is unusable
// ("animation data <source>: <what is wrong>"), in which case the result is nullopt.
std::optional<AnimSet> ParseAnimSet(std::string_view text, std::string_view source, Log& log);
// Loads and reads a text resource (a name without extension, as the loader takes it). A missing
// file is nullopt with one log line too.
std::optional<AnimSet> LoadAnimSet(const ResourceLoader& resources, std::string_view name,
                                   Log& log);

}  // namespace engine
