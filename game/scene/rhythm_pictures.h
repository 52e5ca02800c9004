#pragma once
// The rhythm mode's light effects, drawn in code: the soft press light and the twinkles of the
// scenery. The pieces and the characters' parts are pictures (game/scene/scene_pictures.h).

#include "engine/media/image.h"

namespace lumo::rhythm_pictures {

// A soft round glow, white, strongest in the middle (the press light).
engine::Image Glow(int size);
// A small four-pointed twinkle for the drifting scenery.
engine::Image Twinkle(int size);

}  // namespace lumo::rhythm_pictures
