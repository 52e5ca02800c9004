// The rhythm game's visible pieces on their own: a beat's two endings, the note and heart
// effect's one-second life, and the drifting scenery.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/media/image.h"
#include "engine/media/texture_cache.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "game/music/beat_entity.h"
#include "game/music/moving_down.h"
#include "game/music/note_object.h"
#include "tests/support/test_engine.h"

namespace lumo {
namespace {

// Runs the rhythm game's visible pieces in a small test engine, without charts or input. Helpers
// build a beat or an effect by hand, the tests step whole frames of a sixtieth of a second, and
// positions, scale and alpha are read part of the way through. Endings are checked by looking the
// object up by path, because the pieces remove themselves from the scene and pointers to them are
// then no longer valid. Frame counts are chosen to fall just past the moment in question.
struct BeatEffectsTest : ::testing::Test {
    test::TestEngine t;
    engine::TexturePtr Picture() {
        engine::Image image;
        image.w = image.h = 4;
        // Four by four pixels of four bytes make 64; all at 255 gives an opaque white square.
        image.rgba.assign(64, 255);
        return t.engine->Textures().FromImage("test/square", image);
    }
    BeatEntity* MakeBeat() {
        engine::Object* o = t.scene().CreateObject("beat");
        // Starting at 2 and not 1 shows that the growth builds on the beat's own size, and that a
        // missed beat keeps that size.
        o->SetLocalScale({2, 2, 1});
        auto* beat = o->AddComponent<BeatEntity>();
        beat->spriteRenderer = o->AddComponent<engine::SpriteRenderer>(Picture());
        return beat;
    }
    bool Exists(const std::string& path) { return t.scene().Find(path) != nullptr; }
};

TEST_F(BeatEffectsTest, AHitBeatGrowsAndFadesForHalfASecondThenGoes) {
    BeatEntity* beat = MakeBeat();
    beat->Activate();
    // The flag is set at once, while the object itself stays in the scene until the fade is over.
    EXPECT_TRUE(beat->isRemoved);
    t.Step(15);  // a quarter second: on its way from twice to three times its size
    EXPECT_GT(beat->GetObject().LocalScale().x, 2.3f);
    EXPECT_LT(beat->GetObject().LocalScale().x, 3);
    EXPECT_GT(beat->spriteRenderer->Alpha(), 0.2f);
    EXPECT_LT(beat->spriteRenderer->Alpha(), 0.8f);
    // Together 31 frames, about 0.517 s, so the half second has just passed.
    t.Step(16);
    EXPECT_FALSE(Exists("beat"));
}

TEST_F(BeatEffectsTest, AMissedBeatOnlyFadesThenGoes) {
    BeatEntity* beat = MakeBeat();
    beat->Deactivate();
    t.Step(15);
    EXPECT_FLOAT_EQ(beat->GetObject().LocalScale().x, 2);
    EXPECT_LT(beat->spriteRenderer->Alpha(), 0.8f);
    t.Step(16);
    EXPECT_FALSE(Exists("beat"));
}

TEST_F(BeatEffectsTest, OnlyTheFirstEndingPlays) {
    struct Case {
        const char* name;
        bool firstHit;
        bool secondHit;
    };
    for (const Case c : {Case{"hit, hit", true, true}, Case{"miss, miss", false, false},
                         Case{"hit, miss", true, false}, Case{"miss, hit", false, true}}) {
        SCOPED_TRACE(c.name);
        BeatEntity* beat = MakeBeat();
        c.firstHit ? beat->Activate() : beat->Deactivate();
        // A third of a second in, the first ending is still playing. One started afresh here would
        // last until frame 50, well after the check at frame 31.
        t.Step(20);
        c.secondHit ? beat->Activate() : beat->Deactivate();
        // A second ending would start again from the size and alpha of now and outlive the
        // first; the beat still goes when the first ends.
        t.Step(11);
        EXPECT_FALSE(Exists("beat"));
    }
}

// The pointers belong to the scene. They hold until the effect removes itself, so read them before
// its second is up.
struct EffectRig {
    NoteObject* note = nullptr;
    engine::Object* notePicture = nullptr;
    engine::Object* heartPicture = nullptr;
};

EffectRig MakeEffect(engine::Scene& scene, engine::TexturePtr picture, bool isNote,
                     engine::Vec2 range) {
    EffectRig rig;
    // The effect hangs under a parent of its own, so its disappearance can be seen while the
    // parent remains.
    engine::Object* parent = scene.CreateObject("spawn");
    engine::Object* effect = scene.CreateObject("effect", parent);
    rig.notePicture = scene.CreateObject("note_0", effect);
    rig.notePicture->AddComponent<engine::SpriteRenderer>(picture);
    rig.heartPicture = scene.CreateObject("heart_0", effect);
    rig.heartPicture->AddComponent<engine::SpriteRenderer>(picture);
    // The fields are filled after the component is added but before the next step, in which it
    // starts and chooses the pictures to show.
    rig.note = effect->AddComponent<NoteObject>();
    rig.note->allObjects = {rig.notePicture, rig.heartPicture};
    rig.note->notes = {rig.notePicture};
    rig.note->hearts = {rig.heartPicture};
    rig.note->moveUpRange = range;
    rig.note->isNote = isNote;
    return rig;
}

TEST_F(BeatEffectsTest, AnEffectShowsItsKindRisesWithinItsRangeAndGoesAfterOneSecond) {
    for (bool isNote : {true, false}) {
        SCOPED_TRACE(isNote ? "note" : "heart");
        // The height of the rise may differ from one effect to the next, so several are tried
        // against the same bounds.
        for (int run = 0; run < 6; ++run) {
            EffectRig rig = MakeEffect(t.scene(), Picture(), isNote, {0.5f, 1.5f});
            t.Step();  // starts before its first frame
            engine::Object* shown = isNote ? rig.notePicture : rig.heartPicture;
            engine::Object* hidden = isNote ? rig.heartPicture : rig.notePicture;
            EXPECT_TRUE(shown->ActiveSelf());
            EXPECT_FALSE(hidden->ActiveSelf());
            EXPECT_EQ(shown->GetComponent<engine::SpriteRenderer>()->SortingOrder(),
                      NoteObject::kSortingOrder);
            t.Step(30);  // past the rise at 0.4 s
            EXPECT_GE(shown->LocalPosition().y, 0.5f - 1e-4f);
            EXPECT_LE(shown->LocalPosition().y, 1.5f + 1e-4f);
            // 61 frames in all, about 1.017 s, just past the effect's life.
            t.Step(30);
            EXPECT_FALSE(Exists("spawn/effect"));
            // The next pass builds another object of the same name; a leftover would confuse the
            // lookup by path.
            t.scene().Destroy(t.scene().Find("spawn"));
            t.Step();
        }
    }
}

TEST_F(BeatEffectsTest, EqualBoundsAlwaysRiseByThatMuchAndTheEffectTiltsThenStraightens) {
    // With both bounds at 0.8 the rise has a single possible value, so it can be checked exactly.
    EffectRig rig = MakeEffect(t.scene(), Picture(), true, {0.8f, 0.8f});
    t.Step(13);  // 0.2 s: grown and tilted
    EXPECT_NEAR(rig.notePicture->LocalRotation(), 15, 0.5f);
    EXPECT_NEAR(rig.notePicture->LocalScale().x, 1.2f, 0.02f);
    t.Step(24);  // 0.6 s: risen, settled and straight
    EXPECT_NEAR(rig.notePicture->LocalPosition().y, 0.8f, 1e-4f);
    EXPECT_NEAR(rig.notePicture->LocalRotation(), 0, 0.5f);
    EXPECT_NEAR(rig.notePicture->LocalScale().x, 1, 0.02f);
    // Still fully opaque at this point, well over half way through its life.
    EXPECT_FLOAT_EQ(rig.notePicture->GetComponent<engine::SpriteRenderer>()->Alpha(), 1);
}

TEST_F(BeatEffectsTest, MovingDownDriftsAlongItsOwnDownAtItsSpeed) {
    engine::Object* straight = t.scene().CreateObject("straight");
    straight->AddComponent<MovingDown>()->speed = 3;
    engine::Object* turned = t.scene().CreateObject("turned");
    // Down is (0, -1); a quarter turn anticlockwise makes it (1, 0).
    turned->SetLocalRotation(90);  // its down points to the right
    turned->AddComponent<MovingDown>()->speed = 3;
    // Sixty frames are one second, so a speed of 3 gives 3 units: the first ends at (0, -3), the
    // second at (3, 0).
    t.Step(60);
    EXPECT_NEAR(straight->Position().y, -3, 1e-3f);
    EXPECT_NEAR(straight->Position().x, 0, 1e-3f);
    EXPECT_NEAR(turned->Position().x, 3, 1e-3f);
    EXPECT_NEAR(turned->Position().y, 0, 1e-3f);
}

}  // namespace
}  // namespace lumo
