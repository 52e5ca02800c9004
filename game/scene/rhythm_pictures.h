#pragma once
// The rhythm mode's stand-in pictures, drawn in code: bold shapes with dark outlines so that
// each reads at a glance on a small screen held sideways, whatever is behind it.

#include "engine/media/image.h"

namespace lumo::rhythm_pictures {

// A round beat: a bright disc inside a dark outline, with a light rim on its upper half.
engine::Image Beat(int size);
// The trigger ring: a thick ring with a faint filled middle.
engine::Image TriggerRing(int size);
// A soft round glow, white, strongest in the middle (the press light).
engine::Image Glow(int size);
// The lane: a dark band with brighter edges along its top and bottom.
engine::Image Lane(int width, int height);
// A note: one head and stem with a flag, or (beamed) two heads joined at the top.
engine::Image Note(int size, bool beamed);
// A heart, filled, with a dark outline.
engine::Image Heart(int size);
// A small four-pointed twinkle for the drifting scenery.
engine::Image Twinkle(int size);
// Parts of the characters, white to be tinted: a disc, and a rounded block.
engine::Image Disc(int size);
engine::Image Block(int width, int height, float radius);
// A face on a transparent ground: two eyes and a mouth, dark.
engine::Image Face(int width, int height);

}  // namespace lumo::rhythm_pictures
