/*
 * Builds two jointed figures as trees of scene objects and attaches the animations that move them.
 * The clips are JSON texts in this source, parsed each time a figure is built. BuildFigure()
 * creates the body, head and arms under a "rig" object, and the skeleton component on that rig
 * finds them by the names in its tracks, so the object names and the "part" strings have to change
 * together. The clip names must likewise match the constants in the header. Each builder hands
 * back the root and the animation components for the game to play.
 */
#include "game/scene/rhythm_characters.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/anim_set.h"
#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/scene/scene_pictures.h"

namespace lumo {

namespace {

// The camera shows 10 world units from top to bottom, which makes 720 layout units at this scale.
// Part pictures use twice the value, so 144 of their pixels cover one world unit.
constexpr float kPixelsPerUnit = 72;  // the camera's layout units per world unit
// The part pictures are drawn at twice the layout's resolution (assets-src/images/rhythm/).
constexpr float kPartPixelsPerUnit = 2 * kPixelsPerUnit;

// Kavo's bones move in his own space: body at the origin, head above it, arms at its sides.
// The colour keys are the parts' tints, so a miss can turn him grey and back.
constexpr const char* kKavoSkeleton = R"({
  "clips": {
    "idle": { "length": 1.2, "tracks": [
      { "part": "body", "property": "scale", "keys": [[0, [1, 1]], [0.6, [1.04, 0.96]], [1.2, [1, 1]]] },
      { "part": "head", "property": "position", "keys": [[0, [0, 1.25]], [0.6, [0, 1.18]], [1.2, [0, 1.25]]] },
      { "part": "armL", "property": "rotation", "keys": [[0, -6], [0.6, 6], [1.2, -6]] },
      { "part": "armR", "property": "rotation", "keys": [[0, 6], [0.6, -6], [1.2, 6]] },
      { "part": "head", "property": "rotation", "keys": [[0, 0], [1.2, 0]] },
      { "part": "body", "property": "color", "keys": [[0, "#34446e"], [1.2, "#34446e"]] },
      { "part": "head", "property": "color", "keys": [[0, "#f3c9a5"], [1.2, "#f3c9a5"]] },
      { "part": "armL/hand", "property": "color", "keys": [[0, "#34446e"], [1.2, "#34446e"]] },
      { "part": "armR/hand", "property": "color", "keys": [[0, "#34446e"], [1.2, "#34446e"]] }
    ] },
    "hit": { "length": 0.4, "tracks": [
      { "part": "body", "property": "scale", "keys": [[0, [1, 1]], [0.12, [0.96, 1.05]], [0.4, [1, 1]]] },
      { "part": "head", "property": "position", "keys": [[0, [0, 1.25]], [0.12, [0, 1.32]], [0.4, [0, 1.25]]] },
      { "part": "head", "property": "rotation", "keys": [[0, 0], [0.12, 6], [0.4, 0]] },
      { "part": "armL", "property": "rotation", "keys": [[0, -20], [0.12, -110], [0.3, -10], [0.4, -6]] },
      { "part": "armR", "property": "rotation", "keys": [[0, 20], [0.12, 110], [0.3, 10], [0.4, 6]] },
      { "part": "body", "property": "color", "keys": [[0, "#34446e"], [0.12, "#4a62a0"], [0.4, "#34446e"]] },
      { "part": "head", "property": "color", "keys": [[0, "#f3c9a5"], [0.4, "#f3c9a5"]] },
      { "part": "armL/hand", "property": "color", "keys": [[0, "#34446e"], [0.12, "#4a62a0"], [0.4, "#34446e"]] },
      { "part": "armR/hand", "property": "color", "keys": [[0, "#34446e"], [0.12, "#4a62a0"], [0.4, "#34446e"]] }
    ] },
    "miss": { "length": 0.9, "tracks": [
      { "part": "body", "property": "scale", "keys": [[0, [1, 1]], [0.12, [1.12, 0.8]], [0.7, [1.08, 0.84]], [0.9, [1, 1]]] },
      { "part": "head", "property": "position", "keys": [[0, [0, 1.25]], [0.12, [0.15, 0.85]], [0.7, [0.15, 0.9]], [0.9, [0, 1.25]]] },
      { "part": "head", "property": "rotation", "keys": [[0, 0], [0.12, -28], [0.7, -24], [0.9, 0]] },
      { "part": "armL", "property": "rotation", "keys": [[0, 0], [0.12, -35], [0.7, -30], [0.9, 0]] },
      { "part": "armR", "property": "rotation", "keys": [[0, 0], [0.12, 35], [0.7, 30], [0.9, 0]] },
      { "part": "body", "property": "color", "keys": [[0, "#34446e"], [0.1, "#6b6f80"], [0.7, "#6b6f80"], [0.9, "#34446e"]] },
      { "part": "head", "property": "color", "keys": [[0, "#f3c9a5"], [0.1, "#b9bcc8"], [0.7, "#b9bcc8"], [0.9, "#f3c9a5"]] },
      { "part": "armL/hand", "property": "color", "keys": [[0, "#34446e"], [0.1, "#6b6f80"], [0.7, "#6b6f80"], [0.9, "#34446e"]] },
      { "part": "armR/hand", "property": "color", "keys": [[0, "#34446e"], [0.1, "#6b6f80"], [0.7, "#6b6f80"], [0.9, "#34446e"]] }
    ] }
  }
})";

// Kavo's hop on a hit moves the whole figure; the skeleton inside goes on with its own pose.
constexpr const char* kKavoHop = R"({
  "clips": {
    "rest": { "length": 0.5, "tracks": [
      { "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 0]]] },
      { "property": "scale", "keys": [[0, 1], [0.5, 1]] }
    ] },
    "hop": { "length": 0.34, "tracks": [
      { "property": "position", "keys": [[0, [0, 0]], [0.12, [0, 0.5]], [0.28, [0, 0]], [0.34, [0, 0]]] },
      { "property": "scale", "keys": [[0, [1, 1]], [0.08, [0.9, 1.12]], [0.28, [1.1, 0.9]], [0.34, [1, 1]]] }
    ] }
  },
  "states": { "rest": { "clip": "rest", "loop": true }, "hop": { "clip": "hop", "next": "rest" } },
  "triggers": { "hit": "hop" },
  "entry": "rest"
})";

// Tracks without a "part" move the rig itself, which is how Rell bounces without a separate hop
// animator. All three clips key the same six properties, so a new clip overwrites whatever the
// last one left: "cheer" holds the body's rotation at 0 because "idle" may have left it anywhere
// between -3 and 3. A property added to one clip belongs in the others too. Only the body's colour
// is keyed; her arms and head keep the tints given by BuildFigure().
constexpr const char* kRellSkeleton = R"({
  "clips": {
    "idle": { "length": 2.4, "tracks": [
      { "part": "body", "property": "rotation", "keys": [[0, -3], [1.2, 3], [2.4, -3]] },
      { "property": "position", "keys": [[0, [0, 0]], [2.4, [0, 0]]] },
      { "part": "head", "property": "rotation", "keys": [[0, 4], [1.2, -4], [2.4, 4]] },
      { "part": "armL", "property": "rotation", "keys": [[0, -8], [1.2, -4], [2.4, -8]] },
      { "part": "armR", "property": "rotation", "keys": [[0, 8], [1.2, 4], [2.4, 8]] },
      { "part": "body", "property": "color", "keys": [[0, "#2f8a80"], [2.4, "#2f8a80"]] }
    ] },
    "cheer": { "length": 0.5, "tracks": [
      { "part": "body", "property": "rotation", "keys": [[0, 0], [0.5, 0]] },
      { "property": "position", "keys": [[0, [0, 0]], [0.2, [0, 0.45]], [0.4, [0, 0]], [0.5, [0, 0]]] },
      { "part": "head", "property": "rotation", "keys": [[0, -10], [0.25, 10], [0.5, -10]] },
      { "part": "armL", "property": "rotation", "keys": [[0, -150], [0.25, -120], [0.5, -150]] },
      { "part": "armR", "property": "rotation", "keys": [[0, 150], [0.25, 120], [0.5, 150]] },
      { "part": "body", "property": "color", "keys": [[0, "#52c4b4"], [0.25, "#6fdccb"], [0.5, "#52c4b4"]] }
    ] },
    "miss": { "length": 0.8, "tracks": [
      { "part": "body", "property": "rotation", "keys": [[0, 0], [0.8, 0]] },
      { "property": "position", "keys": [[0, [0, 0]], [0.15, [0, -0.12]], [0.6, [0, -0.12]], [0.8, [0, 0]]] },
      { "part": "head", "property": "rotation", "keys": [[0, 0], [0.12, 12], [0.26, -12], [0.4, 10], [0.54, -6], [0.8, 0]] },
      { "part": "armL", "property": "rotation", "keys": [[0, -8], [0.15, -2], [0.6, -2], [0.8, -8]] },
      { "part": "armR", "property": "rotation", "keys": [[0, 8], [0.15, 2], [0.6, 2], [0.8, 8]] },
      { "part": "body", "property": "color", "keys": [[0, "#2f8a80"], [0.15, "#3d6a66"], [0.6, "#3d6a66"], [0.8, "#2f8a80"]] }
    ] }
  }
})";

// The result is never null: a text that does not parse yields an empty set, so the figure is still
// built and its component still gets a set, just one without clips. `source` is the name handed to
// the parser along with the log.
std::shared_ptr<const engine::AnimSet> Animations(engine::Engine& engine, const char* text,
                                                  const char* source) {
    std::optional<engine::AnimSet> set = engine::ParseAnimSet(text, source, engine.GetLog());
    return std::make_shared<const engine::AnimSet>(set ? std::move(*set) : engine::AnimSet{});
}

// Creates one picture of a figure, offset from its parent's origin in world units. The name is
// what the animation tracks and the later Find() calls look up. The object is returned so that
// further pictures can hang from it, as the face does from the head.
engine::Object* Part(engine::Scene& scene, engine::Object* parent, const char* name,
                     engine::TexturePtr picture, engine::Color tint, engine::Vec3 at, int order) {
    engine::Object* part = scene.CreateObject(name, parent);
    part->SetLocalPosition(at);
    auto* sprite = part->AddComponent<engine::SpriteRenderer>(std::move(picture), tint, order);
    sprite->SetPixelsPerUnit(kPartPixelsPerUnit);
    return part;
}

// What differs between the two figures. The tints are repeated as resting colours in the skeleton
// texts (0x34446e here, "#34446e" there), and a clip that keys a colour replaces the tint set
// here, so change both together.
struct Figure {
    RhythmFigurePictures pictures;
    engine::Color body;  // the tints of the light-grey body, arms and head
    engine::Color head;
    float bodyWidth, bodyHeight;  // layout pixels, where the shoulders sit
};

// Body, two arms behind it, the head on top with its face. The body, arms and head are drawn
// in light greys so the skeleton's colour keys can tint them; the face keeps its own colours.
void BuildFigure(engine::Scene& scene, engine::Object* rig, const Figure& f, int order) {
    engine::TextureCache& textures = scene.GetEngine().Textures();
    // Loaded once and passed by copy to both arms.
    engine::TexturePtr arm = textures.Load(f.pictures.arm);
    // Arms hang from the shoulders: their pictures sit below their joint.
    const float shoulderX = f.bodyWidth * 0.5f / kPixelsPerUnit;
    // The sizes are layout pixels, so they are divided by 72 and not by the parts' 144. Kavo's 112
    // x 124 puts his shoulders at x = 0.78 either side and y = 0.52; Rell's 96 x 132 gives 0.67
    // and 0.55.
    const float shoulderY = f.bodyHeight * 0.3f / kPixelsPerUnit;
    for (const auto& [name, x] : {std::pair{"armL", -shoulderX}, std::pair{"armR", shoulderX}}) {
        // The joint is an empty object at the shoulder and the picture is its child, so rotating
        // the joint swings the arm about the shoulder instead of spinning the picture in place. At
        // 110 degrees the hand's origin goes from 0.45 below the joint to about 0.15 above it
        // (-0.45 * cos 110). Colour tracks have to name "armL/hand" or "armR/hand", since the
        // joint has no sprite.
        engine::Object* joint = scene.CreateObject(name, rig);
        joint->SetLocalPosition({x, shoulderY, 0});
        Part(scene, joint, "hand", arm, f.body, {0, -0.45f, 0}, order);
    }
    // Sorting runs arms, body, head, face from `order` to `order + 3`. Rell's hair goes one below
    // that, so a caller placing other sprites near a figure should keep order - 1 to order + 3
    // free.
    Part(scene, rig, "body", textures.Load(f.pictures.body), f.body, {0, 0, 0}, order + 1);
    // The height 1.25 is also the resting head position in Kavo's clips, which key it and so
    // override this one. Rell's clips never move her head, so for her this value stands.
    engine::Object* headPart =
        Part(scene, rig, "head", textures.Load(f.pictures.head), f.head, {0, 1.25f, 0}, order + 2);
    // Hung from the head, so the face follows its tilt and droop without tracks of its own.
    Part(scene, headPart, "face", textures.Load(f.pictures.face), engine::Color::White(), {0, 0, 0},
         order + 3);
}

}  // namespace

// Three nested objects keep three movements apart: the root holds the place in the scene, the
// hopper is moved by the animator, and the rig is posed by the skeleton. With the animator on the
// root, its position keys, which rest at [0, 0], would overwrite `position`.
RhythmCharacter BuildRhythmKavo(engine::Scene& scene, engine::Object* parent, engine::Vec3 position,
                                int sortingOrder) {
    engine::Engine& engine = scene.GetEngine();
    RhythmCharacter kavo;
    kavo.root = scene.CreateObject("Kavo", parent);
    kavo.root->SetLocalPosition(position);
    engine::Object* hopper = scene.CreateObject("hopper", kavo.root);
    // It starts in the looping "rest" state. The trigger "hit" plays the 0.34 s hop and then
    // returns to rest. This is separate from the skeleton's "hit" clip, so a full hit reaction
    // needs both the trigger and the clip.
    kavo.animator =
        hopper->AddComponent<engine::Animator>(Animations(engine, kKavoHop, "kavo hop"));
    engine::Object* rig = scene.CreateObject("rig", hopper);
    BuildFigure(
        scene, rig,
        {kKavoRhythmPictures, engine::Color::Hex(0x34446e), engine::Color::Hex(0xf3c9a5), 112, 124},
        sortingOrder);
    // His orange scarf, in front of the coat.
    engine::Object* body = rig->Find("body");
    // BuildFigure() must have run first, as it creates the body found above. As a child of the
    // body the scarf shares its squash: at the miss clip's vertical scale of 0.8, its offset of
    // 0.62 comes to about 0.5.
    Part(scene, body, "scarf", engine.Textures().Load(kKavoRhythmScarfPicture),
         engine::Color::White(), {0, 0.62f, 0}, sortingOrder + 2);
    // Added after the parts its tracks name have been created; it starts in the idle clip.
    kavo.skeleton = rig->AddComponent<engine::SkeletonAnimation>(
        Animations(engine, kKavoSkeleton, "kavo skeleton"), kKavoIdle, true);
    return kavo;
}

// There is no hopper level here: the clips' own position tracks move the rig relative to the root,
// so the root keeps `position`. The returned animator stays null, and code handling both
// characters alike must allow for that.
RhythmCharacter BuildRhythmRell(engine::Scene& scene, engine::Object* parent, engine::Vec3 position,
                                int sortingOrder) {
    engine::Engine& engine = scene.GetEngine();
    RhythmCharacter rell;
    rell.root = scene.CreateObject("Rell", parent);
    rell.root->SetLocalPosition(position);
    engine::Object* rig = scene.CreateObject("rig", rell.root);
    BuildFigure(
        scene, rig,
        {kRellRhythmPictures, engine::Color::Hex(0x2f8a80), engine::Color::Hex(0xf3c9a5), 96, 132},
        sortingOrder);
    // Long dark hair behind her head, so she is told from Kavo by shape too.
    engine::Object* head = rig->Find("head");
    // As a child of the head the hair turns with every shake, while its order of one below the
    // arms keeps it behind the whole figure.
    Part(scene, head, "hair", engine.Textures().Load(kRellRhythmHairPicture),
         engine::Color::White(), {0, -0.25f, 0}, sortingOrder - 1);
    rell.skeleton = rig->AddComponent<engine::SkeletonAnimation>(
        Animations(engine, kRellSkeleton, "rell skeleton"), kRellIdle, true);
    return rell;
}

}  // namespace lumo
