// The bundled-content reader: where it looks, what it logs, and that values cannot leave the
// assets folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/resources/resource_loader.h"
#include "game/config/lumo_config.h"
#include "tests/config/config_test_support.h"
#include "tests/support/test_engine.h"

namespace {

using lumo::LumoConfig;

// Reads values through the bundled-content reader, which gets its files from the engine's resource
// loader, and checks results and log lines together. The fixture builds the engine over a complete
// content folder and leaves the reader without keys, so each test loads a config file or passes
// config text directly. Because the loader logs its reads, comparing the whole log shows which
// resources were asked for and how often. The engine member must come before the reader built from
// it.
struct LumoConfigTest : ::testing::Test {
    lumo::test::TestEngine t{lumo::test::ConfigFixture("complete")};
    LumoConfig config{*t.engine};
    const std::vector<std::string>& Log() const { return t.engine->GetLog().Captured(); }
};

TEST_F(LumoConfigTest, LoadConfigFromPathReadsTheConfigFolderAndNamesTheConfigAfterTheFile) {
    config.LoadConfigFromPath("game_setting.txt");
    EXPECT_EQ(config.name, "game_setting");
    // The extension is gone before the loader is asked, so ".txt" does not appear in the resource
    // path.
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"load resource(text): external/configs/game_setting"}))
        << "one line, written by the loader, with the full resource path";
    EXPECT_EQ(config.GetValue("menu_bgm"), "click");
}

TEST_F(LumoConfigTest, AMissingConfigReadsEmptyWithOneLineOfItsOwn) {
    config.LoadConfigFromPath("nothing_here.txt");
    EXPECT_TRUE(config.values.empty());
    // The loader logs the attempt first, then the reader adds its own line about the missing
    // config.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "load resource(text): external/configs/nothing_here",
                         "config missing, read as empty: external/configs/nothing_here"}));
}

TEST_F(LumoConfigTest, GetValueGivesTheFirstValueAndAnUnknownKeyLeavesAnEmptyList) {
    config.LoadConfig("t", "k = 1\nk = 2");
    EXPECT_EQ(config.GetValue("k"), "1");
    EXPECT_EQ(config.GetValues("k"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(config.GetValue("unknown"), std::nullopt);
    // Asking for an unknown key changes the store: the key is present afterwards with an empty
    // list. The pointer is asserted before the next line follows it.
    ASSERT_NE(config.values.Find("unknown"), nullptr);
    EXPECT_TRUE(config.values.Find("unknown")->empty());
}

TEST_F(LumoConfigTest, LoadConfigAddsToWhatIsThere) {
    config.LoadConfig("a", "k = 1");
    config.LoadConfig("b", "k = 2\nj = 3");
    EXPECT_EQ(config.name, "b");
    EXPECT_EQ(config.GetValues("k"), (std::vector<std::string>{"1", "2"}));
    // Counts keys, not values: "k" holds two values and "j" one. Later loads append to a key's
    // list, while the name is replaced by the latest.
    EXPECT_EQ(config.values.size(), 2u);
}

TEST_F(LumoConfigTest, GetFloatValueReadsGarbageAndMissingValuesAsZero) {
    // The whole value has to be a number. Space around it is accepted, so "-2 " gives -2, but "2
    // 3" gives 0 and not 2.
    config.LoadConfig("t", "a = 1.5\nb = three\nc =\nd = -2 \ne = 2 3");
    EXPECT_FLOAT_EQ(config.GetFloatValue("a"), 1.5f);
    EXPECT_FLOAT_EQ(config.GetFloatValue("b"), 0.0f);
    EXPECT_FLOAT_EQ(config.GetFloatValue("c"), 0.0f);
    EXPECT_FLOAT_EQ(config.GetFloatValue("d"), -2.0f);
    EXPECT_FLOAT_EQ(config.GetFloatValue("e"), 0.0f);
    EXPECT_FLOAT_EQ(config.GetFloatValue("missing"), 0.0f);
}

TEST(QuitFileExtensionPath, CutsAtTheFirstFullStopAnywhere) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The cut ignores folder boundaries: in "v1.2/room.png" the first full stop is in the folder
    // name, so only "v1" is left. A path that starts with ".." is cut to nothing, which keeps such
    // values from climbing out.
    for (const Case& c : std::vector<Case>{{"images/room", "images/room"},
                                           {"images/room.png", "images/room"},
                                           {"images/street.v2.png", "images/street"},
                                           {"v1.2/room.png", "v1"},
                                           {".hidden", ""},
                                           {"", ""},
                                           {"../../etc/passwd", ""}}) {
        EXPECT_EQ(LumoConfig::QuitFileExtensionPath(c.in), c.out) << c.in;
    }
}

TEST_F(LumoConfigTest, ValuesNameResourcesBelowExternalWithOrWithoutExtension) {
    config.LoadConfig("t",
                      "text = levels/l1.txt\nfolder = dialogues\nbytes = charts/c1\n"
                      "picture = images/street.v2.png\nempty =");
    // The value says "levels/l1.txt", yet the log below shows "external/levels/l1": the prefix is
    // added and the extension cut before the loader looks.
    EXPECT_EQ(config.GetFileContentValue("text"), "level one\n");
    const auto scripts = config.GetFileContentValues("folder");
    ASSERT_TRUE(scripts);
    EXPECT_EQ(scripts->size(), 2u);
    EXPECT_EQ(scripts->at("end"), "say 再见。\n");
    const auto bytes = config.GetBytesValue("bytes");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "4\n1010\n");
    const lumo::ImageRef picture = config.GetSpriteValue("picture");
    ASSERT_TRUE(picture);
    // "images/street.v2.png" loses everything from its first full stop, so the resource is named
    // "street" without "v2".
    EXPECT_EQ(picture->name, "external/images/street");
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_FALSE(config.GetFileContentValue("empty"));
    EXPECT_FALSE(config.GetFileContentValues("empty"));
    EXPECT_FALSE(config.GetSpriteValue("missing"));
    // Four lines for seven reads, as the last three stop before the loader. Loading the config
    // text logs nothing either.
    EXPECT_EQ(Log(), (std::vector<std::string>{"load resource(text): external/levels/l1",
                                               "load resources(text): external/dialogues",
                                               "load resource(bytes): external/charts/c1",
                                               "load resource(image): external/images/street"}))
        << "each read logs exactly once; empty or missing values read nothing";
}

TEST_F(LumoConfigTest, AMissingFolderGivesAnEmptyMapAndAMissingFileNothing) {
    config.LoadConfig("t", "folder = no_such_folder\nfile = no/such/file.txt");
    const auto texts = config.GetFileContentValues("folder");
    // A missing folder still gives a map, only an empty one, whereas a missing file gives no value
    // at all. Callers can't treat the two alike.
    ASSERT_TRUE(texts);
    EXPECT_TRUE(texts->empty());
    EXPECT_FALSE(config.GetFileContentValue("file"));
    // Takes a path directly instead of a key, and gives nothing for a missing file in the same
    // way.
    EXPECT_FALSE(config.ToFileContent("no/such/file"));
}

// Lets a test step the callback read by hand. The references to config and got are not copied into
// the routine, so both must live until its handle is destroyed.
engine::Routine LoadClip(LumoConfig& config, std::string key, std::vector<lumo::ClipRef>& got) {
    // Named: GCC 12 destroys temporaries inside a co_await expression twice.
    engine::Routine load = config.GetAudioClipValue(
        std::move(key), [&got](lumo::ClipRef clip) { got.push_back(clip); });
    co_await std::move(load);
}

TEST_F(LumoConfigTest, AudioValuesDecodeAtTheMixerRateAndEmptyValuesNeverCallBack) {
    config.LoadConfig("t", "sound = sounds/music.wav\nmissing = sounds/none\nempty =");
    std::vector<lumo::ClipRef> got;
    // "missing" names a file that does not exist and still calls back, with a null clip. "empty"
    // has a key without a value and "absent" has no key, so neither calls back.
    for (const char* key : {"sound", "missing", "empty", "absent"}) {
        engine::Routine r = LoadClip(config, key, got);
        // After Release the test owns the handle and has to destroy it itself.
        engine::Routine::Handle h = r.Release();
        h.resume();
        EXPECT_TRUE(h.done()) << key << ": the clip routine finishes in its first step";
        h.destroy();
    }
    ASSERT_EQ(got.size(), 2u) << "called back for the existing and the missing file only";
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->Name(), "external/sounds/music");
    EXPECT_EQ(got[0]->SampleRate(), t.engine->GetMixer().SampleRate());
    // 400 samples at 8000 per second last 0.05 s, and decoding at the mixer's rate must not change
    // that.
    EXPECT_NEAR(got[0]->Length(), 400.0 / 8000.0, 1e-3);
    EXPECT_FALSE(got[1]) << "a missing file hands over no clip";
}

TEST_F(LumoConfigTest, AnUndecodablePictureOrSoundCostsOnlyItselfAndSaysSo) {
    config.LoadConfig("t", "picture = levels/l1.txt\nsound = levels/l1");
    // Pictures and sounds are found by their own extensions, so point them at real files.
    lumo::test::TempDir dir;
    dir.Write("external/images/bad.png", "not a picture");
    dir.Write("external/sounds/bad.wav", "RIFF but not really");
    // A second loader over the temporary folder, writing to the same engine log, so Log() also
    // sees what this reader reports.
    engine::ResourceLoader loader(dir.Path(), t.engine->GetLog());
    LumoConfig other(loader, t.engine->GetLog(), 48000);
    other.LoadConfig("t", "picture = images/bad\nsound = sounds/bad");
    EXPECT_FALSE(other.GetSpriteValue("picture"));
    std::vector<lumo::ClipRef> got;
    engine::Routine::Handle h = LoadClip(other, "sound", got).Release();
    h.resume();
    h.destroy();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]);
    // One line for the one bad picture, naming the resource without its extension and giving the
    // decoder's reason.
    EXPECT_EQ(lumo::test::LinesStartingWith(Log(), "image unreadable"),
              (std::vector<std::string>{
                  "image unreadable: external/images/bad (not a picture (unknown image type))"}));
    EXPECT_EQ(
        lumo::test::LinesStartingWith(Log(), "audio unreadable"),
        (std::vector<std::string>{"audio unreadable: external/sounds/bad (neither WAVE nor Ogg)"}));
}

}  // namespace
