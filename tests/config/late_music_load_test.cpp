// The loading reads the browser's notes of music to follow as awaited clips of the promised
// length, kept for the fetch; a note anywhere else is an unreadable sound, one log line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/late_clips.h"
#include "engine/core/log.h"
#include "game/config/asset_decoding.h"
#include "tests/support/param_names.h"

namespace lumo {
namespace {

// 44100 frames at 22050 Hz last two seconds, so at the 48000 Hz handed to the decoder the clip
// must report 96000 frames. The path on the file line is the key under which LateClips lists the
// awaited clip.
const std::string kNote =
    "lumo music to follow\nfile late/external/sounds/music/story.ogg\nchannels 1\nrate 22050\n"
    "frames 44100\n";

struct NoteLoadCase {
    std::string name;
    ClipUse use;
    // False hands the decoder a null LateClips, so there is nowhere to register the note.
    bool late;
    std::string logged;  // empty: loads as an awaited clip
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NoteLoadCase.
void PrintTo(const NoteLoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LateMusicLoad : public ::testing::TestWithParam<NoteLoadCase> {};

TEST_P(LateMusicLoad, NoteLoadsAsAwaitedMusicOrAsNothing) {
    const NoteLoadCase& c = GetParam();
    engine::Log log;
    log.SetEcho(false), log.SetCapture(true);
    engine::LateClips late;
    const std::vector<std::uint8_t> bytes(kNote.begin(), kNote.end());
    // Name, bytes and rate are the same in every case, so only the use and the LateClips pointer
    // can change the outcome.
    const ClipRef clip = DecodeLoadedClip("external/sounds/music/story", bytes, 48000, log, c.use,
                                          c.late ? &late : nullptr);
    if (c.logged.empty()) {
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsAwaited());
        EXPECT_EQ(clip->Frames(), 96000) << "two seconds at the mixer's rate, from the note";
        EXPECT_EQ(clip->Length(), 2.0);
        EXPECT_TRUE(log.Captured().empty());
        EXPECT_EQ(late.Waiting(), 1);
        EXPECT_EQ(late.Dump(),
                  (nlohmann::json{{"late/external/sounds/music/story.ogg", "expected"}}));
    } else {
        EXPECT_EQ(clip, nullptr);
        // Comparing the whole capture also fails on a second line.
        EXPECT_EQ(log.Captured(), std::vector<std::string>{c.logged});
        // This matters most for the effect case, which does hand over a LateClips that must stay
        // empty.
        EXPECT_EQ(late.Waiting(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateMusicLoad,
    ::testing::Values(
        NoteLoadCase{"music with the fetch", ClipUse::Music, true, ""},
        NoteLoadCase{"music with nothing to fetch it", ClipUse::Music, false,
                     "audio unreadable: external/sounds/music/story (a note of music to follow, "
                     "which nothing here fetches)"},
        NoteLoadCase{"an effect", ClipUse::Effect, true,
                     "audio unreadable: external/sounds/music/story (neither WAVE nor Ogg)"}),
    test::ByCaseName{});

}  // namespace
}  // namespace lumo
