#pragma once
// Music and effects share the sound catalogue; what tells them apart is where the game plays a
// key. A key played as music -- the menu's and the ending's music in the game settings, a
// puzzle level's music line, a dialogue script's "bgm" -- is kept streamed, every other key is
// an effect and kept decoded.

#include <functional>
#include <set>
#include <string>

namespace lumo {

// The catalogue keys the game plays as music, from what the loading has read so far: call it
// after the game settings, the level texts and the dialogue scripts are in. A level that does
// not parse names no music (it is not played either).
std::set<std::string, std::less<>> MusicKeys();

}  // namespace lumo
