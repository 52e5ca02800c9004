// The game on content whose menu music is only a note of music to follow, as the browser packs
// it: the loading reads it as a piece of the promised length, the menu plays it (silently, "is
// playing", looping on its length), and the file delivered later is taken up by the same voice.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/late_clips.h"
#include "engine/audio/mixer.h"
#include "engine/scene/object.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/support/game_run.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

TEST(LateMusicGame, MenuPlaysItsPieceOnTheNotesClockUntilTheFileComes) {
    const auto file = engine::test::ReadAudioFixture("steps_mono_22050.ogg");
    const auto present = engine::StreamClip("steps", file, 48000);
    ASSERT_NE(present, nullptr);
    const engine::EncodedSound& shape = *present->Encoded();
    lumo::test::TempDir dir;
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(LUMO_TEST_FIXTURES) / "game", assets, fs::copy_options::recursive);
    // The menu's music file holds the note (content is told apart by its first bytes).
    dir.Write("assets/external/sounds/menu.wav",
              "lumo music to follow\nfile late/menu.ogg\nchannels " +
                  std::to_string(shape.channels) + "\nrate " + std::to_string(shape.sampleRate) +
                  "\nframes " + std::to_string(shape.frames) + "\n");

    lumo::test::GameRun run({}, assets);
    run.Boot();
    EXPECT_EQ(run.CountLog("audio unreadable"), 0);
    // Whichever of the director's music sources plays the menu's piece.
    const auto menuMusic = [&run]() -> engine::AudioSource* {
        for (const char* path : {"GE/musicSource", "GE/galMusicSource"}) {
            engine::Object* object = run.Find(path);
            auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
            if (source && source->IsPlaying()) return source;
        }
        return nullptr;
    };
    engine::AudioSource* source = menuMusic();
    ASSERT_NE(source, nullptr) << "no music plays at the menu";
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "external/sounds/menu");
    EXPECT_TRUE(source->Clip()->IsAwaited());
    EXPECT_EQ(source->Clip()->Frames(), present->Frames()) << "the note's length";
    engine::LateClips& late = run.E().LateMusic();
    EXPECT_EQ(late.Dump(), (nlohmann::json{{"late/menu.ogg", "expected"}}));

    // Past its 8 s length it still plays: it loops on the note's length, file or not.
    run.Seconds(9);
    EXPECT_EQ(menuMusic(), source);
    ASSERT_EQ(late.NextToFetch(run.E().GetMixer()), "late/menu.ogg") << "the piece playing";
    run.ClearLog();
    late.Arrived("late/menu.ogg", file, run.E().GetLog());
    EXPECT_EQ(run.CountLog("music arrived: external/sounds/menu"), 1);
    EXPECT_EQ(late.Dump(), (nlohmann::json{{"late/menu.ogg", "arrived"}}));
    EXPECT_FALSE(source->Clip()->IsAwaited());
    run.Seconds(1);
    EXPECT_EQ(menuMusic(), source) << "the same voice goes on with the file";
}

}  // namespace
