// The loose-file reader over a data folder, and that nothing a value says leaves that folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/resources/resource_loader.h"
#include "game/config/lumo_config2.h"
#include "tests/config/config_test_support.h"
#include "tests/support/test_engine.h"

namespace {

using lumo::LumoConfig2;

// Reads values through the loose-file reader from folders on disk and checks both the results and
// the captured log. The fixture starts an engine, builds a reader over one fixture folder and
// loads its settings, so those tests begin with the keys in place. The engine member comes before
// the reader because the reader is built with the engine's log. Tests that need another folder, or
// the static folder setting, build their own engine and reader.
struct LumoConfig2Test : ::testing::Test {
    lumo::test::TestEngine t;
    LumoConfig2 config{lumo::test::ConfigFixture("loose"), t.engine->GetLog(), 48000};
    LumoConfig2Test() { config.LoadConfigFromPath("settings.txt"); }
    // The data folder setting is static and outlives the fixture, so it is cleared here before
    // another test can see it.
    ~LumoConfig2Test() override { LumoConfig2::SetDataFolder({}); }
    const std::vector<std::string>& Log() const { return t.engine->GetLog().Captured(); }
};

TEST_F(LumoConfig2Test, ReadsTheConfigFromTheConfigsFolderAndValuesFromTheDataFolder) {
    EXPECT_EQ(config.name, "settings");
    EXPECT_EQ(config.GetFileContentValue("text"), "读我\n");
    EXPECT_EQ(config.ToFileContent("notes/second.txt"), "second\n");
    // Sizes count bytes, not characters: in UTF-8 the two characters take three bytes each, and
    // the newline makes seven.
    const auto bytes = config.GetBytesValue("text");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), std::string("读我\n").size());
    // The engine's log was already capturing when the fixture loaded settings.txt, so this covers
    // that load as well as the reads above.
    EXPECT_TRUE(Log().empty()) << "plain reads are silent";
}

TEST_F(LumoConfig2Test, AFolderGivesItsTxtFilesOnlyWithoutSubfolders) {
    const auto texts = config.GetFileContentValues("folder");
    ASSERT_TRUE(texts);
    // Keys are file names without their extension. Comparing the whole map makes any extra entry
    // fail, whether from another file type or a subfolder.
    EXPECT_EQ(*texts,
              (std::map<std::string, std::string>{{"readme", "读我\n"}, {"second", "second\n"}}));
}

TEST_F(LumoConfig2Test, PicturesDecodeFromTheirBytes) {
    const lumo::ImageRef picture = config.GetSpriteValue("picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 2);
    EXPECT_EQ(picture->Height(), 3);
    EXPECT_EQ(picture->Pixels().w, 2);
    EXPECT_EQ(picture->Pixels().h, 3);
    EXPECT_FALSE(config.GetSpriteValue("text")) << "a text is no picture";
    // Exactly one line: the good picture adds none, and the text is reported once.
    EXPECT_EQ(lumo::test::LinesStartingWith(Log(), "image unreadable").size(), 1u);
}

// Wraps the callback read in a routine the test can step by hand. The key is held by value in the
// routine's frame, but config and got are references and must outlive it.
engine::Routine LoadClip(LumoConfig2& config, std::string key, std::vector<lumo::ClipRef>& got) {
    // Named: GCC 12 destroys temporaries inside a co_await expression twice.
    engine::Routine load = config.GetAudioClipValue(
        std::move(key), [&got](lumo::ClipRef clip) { got.push_back(clip); });
    co_await std::move(load);
}

TEST_F(LumoConfig2Test, SoundsComeFromLocalFilesAndAMissingFileNeverCallsBack) {
    std::vector<lumo::ClipRef> got;
    for (const char* key : {"sound", "missing_sound", "absent", "not_sound", "up"}) {
        // Release hands the bare handle to the test, which must then destroy it. One resume has to
        // be enough, since nothing here would step the routine again.
        engine::Routine::Handle h = LoadClip(config, key, got).Release();
        h.resume();
        EXPECT_TRUE(h.done()) << key;
        h.destroy();
    }
    // Clips arrive in key order, so index 0 is "sound" and index 1 is "not_sound". The assertion
    // stops the test before a short list is indexed.
    ASSERT_EQ(got.size(), 2u) << "the decodable file and the undecodable one";
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->SampleRate(), 48000);
    // 100 samples at 8000 per second last 12.5 ms. Converting to 48000 must keep that length,
    // within a millisecond.
    EXPECT_NEAR(got[0]->Length(), 100.0 / 8000.0, 1e-3);
    EXPECT_FALSE(got[1]) << "a file that does not decode hands over no clip";
}

TEST(LumoConfig2AudioType, OnlyWavIsWavEverythingElseIsMpeg) {
    using T = LumoConfig2::AudioType;
    EXPECT_EQ(LumoConfig2::GetAudioType("file:///data/a.wav"), T::Wav);
    EXPECT_EQ(LumoConfig2::GetAudioType("a.mp3"), T::Mpeg);
    EXPECT_EQ(LumoConfig2::GetAudioType("a.ogg"), T::Mpeg);
    EXPECT_EQ(LumoConfig2::GetAudioType("a"), T::Mpeg);
    // The ending decides, so ".wav" in the middle of a name does not count.
    EXPECT_EQ(LumoConfig2::GetAudioType("a.wav.bak"), T::Mpeg);
}

TEST_F(LumoConfig2Test, ValuesThatClimbOutOrAreAbsoluteAreRefusedWithOneLineEach) {
    EXPECT_FALSE(config.GetFileContentValue("up"));
    EXPECT_FALSE(config.GetFileContentValue("absolute"));
    // The first ".." cancels "notes" and the second climbs above the data folder. Going back down
    // through "loose" afterwards does not save the path.
    EXPECT_FALSE(config.ToFileContent("notes/../../loose/notes/readme.txt"));
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"file refused (outside the data folder): ../outside.txt",
                                        "file refused (outside the data folder): /etc/hostname",
                                        "file refused (outside the data folder): "
                                        "notes/../../loose/notes/readme.txt"}));
}

TEST(LumoConfig2Links, ALinkLeadingOutsideIsRefusedAndOneInsideIsFollowed) {
    lumo::test::TestEngine t;
    lumo::test::TempDir dir;
    dir.Write("secret.txt", "secret");
    dir.Write("data/configs/c.txt", "out = links/out.txt\nin = links/in.txt\nall = links\n");
    dir.Write("data/real.txt", "inside");
    std::filesystem::create_directories(dir / "data/links");
    // One link leads to a file beside the data folder, the other to a file within it. Both links
    // sit inside, so their own paths look harmless and only their targets differ.
    std::filesystem::create_symlink(dir / "secret.txt", dir / "data/links/out.txt");
    std::filesystem::create_symlink(dir / "data/real.txt", dir / "data/links/in.txt");
    LumoConfig2 config(dir / "data", t.engine->GetLog(), 48000);
    config.LoadConfigFromPath("c.txt");
    EXPECT_FALSE(config.GetFileContentValue("out"));
    EXPECT_EQ(config.GetFileContentValue("in"), "inside");
    const auto all = config.GetFileContentValues("all");
    ASSERT_TRUE(all);
    // A refused link drops out of the folder's map without spoiling the rest of it.
    EXPECT_EQ(*all, (std::map<std::string, std::string>{{"in", "inside"}}));
    // The same line twice: once for the direct read of "out", once for the folder read that meets
    // the link again.
    EXPECT_EQ(t.engine->GetLog().Captured(),
              (std::vector<std::string>{"file refused (outside the data folder): links/out.txt",
                                        "file refused (outside the data folder): links/out.txt"}));
}

TEST(LumoConfig2Folder, DefaultsToTheAssetsFolderAndFollowsTheDataSetting) {
    lumo::test::TestEngine t(lumo::test::ConfigFixture("complete"));
    // Cleared first, so that the default is tested whatever the static setting held before.
    LumoConfig2::SetDataFolder({});
    EXPECT_EQ(LumoConfig2(*t.engine).Folder(), t.engine->Resources().Root());
    LumoConfig2::SetDataFolder(lumo::test::ConfigFixture("loose"));
    LumoConfig2 config(*t.engine);
    EXPECT_EQ(config.Folder(), lumo::test::ConfigFixture("loose"));
    config.LoadConfigFromPath("settings.txt");
    EXPECT_EQ(config.GetFileContentValue("text"), "读我\n");
    // A failed EXPECT does not leave the test, so this reset is still reached.
    LumoConfig2::SetDataFolder({});
}

TEST(LumoConfig2Folder, AMissingConfigReadsEmptyWithOneLine) {
    lumo::test::TestEngine t;
    LumoConfig2 config(lumo::test::ConfigFixture("loose"), t.engine->GetLog(), 48000);
    config.LoadConfigFromPath("none.txt");
    EXPECT_TRUE(config.values.empty());
    // Must be an ASSERT, as the next line indexes the first entry.
    ASSERT_EQ(t.engine->GetLog().Captured().size(), 1u);
    EXPECT_TRUE(t.engine->GetLog().Captured()[0].starts_with("config missing, read as empty: "));
}

}  // namespace
