#pragma once
// The pieces the box and rhythm games cannot be played without, and the stand-in each falls
// back to when its picture is missing or damaged: plain shapes drawn in code in the piece's own
// colours, which tell the pieces apart by shape as the pictures do (the goal an open frame round
// a dot, a box a braced square, the player the one round piece, the hint a gold frame round a
// cell; the rhythm ring a thick ring, a beat a disc). Pieces that only decorate (the twinkles,
// notes and hearts, the crate that shows Kavo over a plain one) have none.

#include <string_view>

#include "engine/media/image.h"
#include "engine/media/texture_cache.h"

namespace engine {
class Engine;
}

namespace lumo {

// The stand-in for one of the pieces named in scene_pictures.h, at the size of its picture;
// an empty image for a picture that has none.
engine::Image PieceStandIn(std::string_view picture);

// The piece's picture when its file is there and passes the check (LoadChecked), else its
// stand-in, made once in the texture cache as "<folder>/plain_<name>" (such as
// "box/plain_goal"); a picture without a stand-in is loaded as it is.
engine::TexturePtr PiecePicture(engine::Engine& engine, std::string_view picture);

}  // namespace lumo
