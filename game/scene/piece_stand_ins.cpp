#include "game/scene/piece_stand_ins.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "game/scene/drawn_pictures.h"
#include "game/scene/scene_pictures.h"
#include "game/scene/scene_sprites.h"

namespace lumo {

namespace {

// The pieces' own colours, from their drawings under assets-src/images/.
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kFloor{0xd6, 0xc2, 0x9c, 255};
constexpr Rgba kFloorSeam{0x9c, 0x86, 0x62, 255};
constexpr Rgba kMortar{0x26, 0x25, 0x2e, 255};
constexpr Rgba kBrick{0x57, 0x56, 0x6a, 255};
constexpr Rgba kGoal{0xe8, 0x74, 0x2f, 255};
constexpr Rgba kGoalEdge{0x5a, 0x2a, 0x10, 255};
constexpr Rgba kCrate{0xb0, 0x7a, 0x48, 255};
constexpr Rgba kCrateFrame{0x7a, 0x50, 0x30, 255};
constexpr Rgba kCrateEdge{0x4e, 0x34, 0x20, 255};
constexpr Rgba kGold{0xf5, 0xc5, 0x42, 255};
constexpr Rgba kGoldEdge{0x3a, 0x2a, 0x08, 255};
constexpr Rgba kSeal{0x2e, 0x9a, 0x5a, 255};
constexpr Rgba kJacket{0x3b, 0x4a, 0x78, 255};
constexpr Rgba kJacketEdge{0x14, 0x1a, 0x30, 255};
constexpr Rgba kSkin{0xf6, 0xd2, 0xb3, 255};
constexpr Rgba kSkinEdge{0x5a, 0x3a, 0x24, 255};
constexpr Rgba kLane{0x16, 0x13, 0x2a, 212};
constexpr Rgba kRail{0x8a, 0x7e, 0xc4, 255};
constexpr Rgba kDrumRim{0x1c, 0x16, 0x28, 255};
constexpr Rgba kDrumSkin{0xff, 0xd4, 0x5a, 255};
constexpr Rgba kDrumEdge{0xc8, 0x64, 0x1e, 255};
constexpr Rgba kRingGold{0xf2, 0xb4, 0x5a, 255};
constexpr Rgba kRingEdge{0x2a, 0x1a, 0x0c, 255};
constexpr Rgba kLight{0xff, 0xf0, 0xc4, 255};

constexpr int kCell = 128;  // box pieces, as tools/make-pictures draws them

// Covered where a shape of distance `d` (<= 0 inside) lies.
std::uint8_t In(float d) {
    return EdgeCoverage(d);
}
// Covered along a band of `halfWidth` either side of a shape's outline.
std::uint8_t Along(float d, float halfWidth) {
    return EdgeCoverage(std::fabs(d) - halfWidth);
}
float Square(float inset, float radius, int x, int y) {
    return RoundedRectDistance(kCell, kCell, inset, radius, x, y);
}

engine::Image Floor() {
    return DrawPicture(kCell, kCell, [](int x, int y) {
        return Over(kFloor, kFloorSeam, In(-Square(3, 0, x, y)));
    });
}

// A block of brick on its mortar, darker than any floor.
engine::Image Wall() {
    return DrawPicture(kCell, kCell,
                       [](int x, int y) { return Over(kMortar, kBrick, In(Square(10, 6, x, y))); });
}

// An open frame round the cell, wider than a box so it still shows round one, and a dot.
engine::Image Goal() {
    return DrawPicture(kCell, kCell, [](int x, int y) {
        const float frame = Square(13, 8, x, y);
        const float dot = CircleDistance(64, 64, 13, x, y);
        Rgba c = Over(kClear, kGoalEdge, Along(frame, 6));
        c = Over(c, kGoal, Along(frame, 4));
        c = Over(c, kGoalEdge, In(dot - 3));
        return Over(c, kGoal, In(dot));
    });
}

// A square crate inset from the cell, framed, with a cross brace.
engine::Image Crate() {
    return DrawPicture(kCell, kCell, [](int x, int y) {
        const float body = Square(14, 6, x, y);
        const float dx = x + 0.5f - 64, dy = y + 0.5f - 64;
        const float brace = std::min(std::fabs(dx - dy), std::fabs(dx + dy)) / std::sqrt(2.0f);
        Rgba c = Over(kClear, kCrate, In(body));
        c = Over(c, kCrateFrame, In(std::max(body, brace - 4.5f)));
        c = Over(c, kCrateFrame, In(std::max(body, -Square(23, 3, x, y))));
        return Over(c, kCrateEdge, Along(body + 1.5f, 1.5f));
    });
}

// Gold brackets at the cell's corners and a green seal: a box on a goal.
engine::Image Placed() {
    return DrawPicture(kCell, kCell, [](int x, int y) {
        const float frame = Square(8, 4, x, y);
        const float cx = std::fabs(x + 0.5f - 64), cy = std::fabs(y + 0.5f - 64);
        const bool corner = std::min(cx, cy) > 30;
        const float seal = CircleDistance(98, 30, 16, x, y);
        Rgba c = corner ? Over(kClear, kGoldEdge, Along(frame, 5.5f)) : kClear;
        if (corner) c = Over(c, kGold, Along(frame, 3));
        c = Over(c, kGoldEdge, In(seal - 3));
        return Over(c, kSeal, In(seal));
    });
}

// The one round piece: a navy body with a face over it.
engine::Image Player() {
    return DrawPicture(kCell, kCell, [](int x, int y) {
        const float body = CircleDistance(64, 70, 46, x, y);
        const float head = CircleDistance(64, 50, 26, x, y);
        Rgba c = Over(kClear, kJacketEdge, In(body - 3));
        c = Over(c, kJacket, In(body));
        c = Over(c, kSkinEdge, In(head - 3));
        return Over(c, kSkin, In(head));
    });
}

// The hint's frame: a gold band along the cell's edge.
engine::Image HintFrame() {
    return DrawPicture(kCell, kCell, [](int x, int y) {
        return Over(kClear, kRingGold, In(std::max(Square(0, 24, x, y), -Square(10, 16, x, y))));
    });
}

// The band the beats travel along, with its lit rails.
engine::Image Lane() {
    constexpr int kW = 1296, kH = 122;
    return DrawPicture(kW, kH, [](int x, int y) {
        Rgba c = Over(kClear, kLane, In(RoundedRectDistance(kW, kH, 1, 36, x, y)));
        const bool along = x >= 30 && x < kW - 30;
        const float rail = std::min(std::fabs(y + 0.5f - 4), std::fabs(y + 0.5f - 118));
        return along ? Over(c, kRail, EdgeCoverage(rail - 1.5f)) : c;
    });
}

// A drum head: a warm disc in a dark rim.
engine::Image Beat() {
    return DrawPicture(160, 160, [](int x, int y) {
        const float skin = CircleDistance(80, 80, 62, x, y);
        Rgba c = Over(kClear, kDrumRim, In(skin - 11));
        c = Over(c, kDrumSkin, In(skin));
        return Over(c, kDrumEdge, Along(skin + 2.5f, 2.5f));
    });
}

// The trigger area: a thick gold ring, its middle faintly filled.
engine::Image TriggerRing() {
    return DrawPicture(240, 240, [](int x, int y) {
        const float ring = CircleDistance(120, 120, 104, x, y);
        Rgba c = Over(kClear, kRingGold, static_cast<std::uint8_t>(In(ring) * 46 / 255));
        c = Over(c, kRingEdge, Along(ring, 13));
        return Over(c, kRingGold, Along(ring, 9));
    });
}

// A press's light: warm white fading out from the middle.
engine::Image Glow() {
    return DrawPicture(192, 192, [](int x, int y) {
        const float out = std::clamp(1 - CircleDistance(96, 96, 0, x, y) / 96, 0.0f, 1.0f);
        return Over(kClear, kLight, static_cast<std::uint8_t>(std::lround(255 * out * out)));
    });
}

struct StandIn {
    std::string_view picture;
    const char* name;
    engine::Image (*draw)();
};

constexpr StandIn kStandIns[] = {
    {kBoxFloorPicture, "box/plainFloor", Floor},
    {kBoxWallPicture, "box/plainWall", Wall},
    {kBoxGoalPicture, "box/plainGoal", Goal},
    {kBoxCratePicture, "box/plainBox", Crate},
    {kBoxPlacedPicture, "box/plainPlaced", Placed},
    {kBoxPlayerPicture, "box/plainPlayer", Player},
    {kBoxHintPicture, "box/plainHint", HintFrame},
    {kRhythmLanePicture, "rhythm/plainLane", Lane},
    {kRhythmBeatPicture, "rhythm/plainBeat", Beat},
    {kRhythmRingPicture, "rhythm/plainRing", TriggerRing},
    {kRhythmGlowPicture, "rhythm/plainGlow", Glow},
};

const StandIn* Find(std::string_view picture) {
    for (const StandIn& s : kStandIns)
        if (s.picture == picture) return &s;
    return nullptr;
}

}  // namespace

engine::Image PieceStandIn(std::string_view picture) {
    const StandIn* s = Find(picture);
    return s ? s->draw() : engine::Image{};
}

engine::TexturePtr PiecePicture(engine::Engine& engine, std::string_view picture) {
    const StandIn* s = Find(picture);
    if (!s) return engine.Textures().Load(picture);
    if (engine::TexturePtr shipped = LoadChecked(engine, picture)) return shipped;
    return engine.Textures().FromImage(s->name, s->draw());
}

}  // namespace lumo
