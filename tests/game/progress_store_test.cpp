// Progress reaches the disk as soon as it changes, in one atomic write with the volume, and a
// damaged or hand-edited preference file costs only what is damaged in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/preferences.h"
#include "game/config/unlock_records.h"
#include "game/director/ge.h"
#include "tests/support/game_run.h"

namespace {

namespace fs = std::filesystem;

// What a new start of the game would read from the file right now.
engine::Preferences OnDisk(lumo::test::GameRun& run) {
    engine::Preferences prefs(run.PrefsFile(), run.E().GetLog());
    prefs.Load();
    return prefs;
}

lumo::SceneOptions FromTheMenu() {
    lumo::SceneOptions options;
    options.firstMode = lumo::GameState::Menu;
    return options;
}

// Before, nothing was written until the quit: a crash or a kill lost the whole session.
TEST(ProgressStore, AChapterAndAPictureReachedAreOnDiskAtTheEndOfThatFrame) {
    lumo::test::GameRun run(FromTheMenu());
    run.Boot();
    EXPECT_EQ(OnDisk(run).GetString("unlocked"), "") << "nothing reached yet";
    const std::size_t before = run.E().Prefs().CompletedSaves();

    run.Click("MenuUI/root/menus/m_btnStart");  // the fill game's chapter is reached
    run.Step();
    EXPECT_EQ(OnDisk(run).GetString("unlocked"), "#fill_game");
    EXPECT_EQ(run.E().Prefs().CompletedSaves(), before + 1) << "one write for the change";

    // The start dialogue shows the background "room": the gallery learns it.
    ASSERT_TRUE(run.StepUntil([] { return lumo::CatalogyConfig::IsUnlocked("room"); }));
    run.Step();
    EXPECT_EQ(OnDisk(run).GetString("unlocked_img"), "#room");
    EXPECT_EQ(OnDisk(run).GetString("unlocked"), "#fill_game") << "written together";
    const std::size_t afterPicture = run.E().Prefs().CompletedSaves();
    run.Step(30);
    EXPECT_EQ(run.E().Prefs().CompletedSaves(), afterPicture) << "no write without a change";
}

// Before, the quit wrote the file twice (gallery and volume, then the chapter set); a kill
// between the two lost the newest chapter.
TEST(ProgressStore, TheQuitAndGoingToTheBackgroundEachWriteEverythingOnce) {
    lumo::test::GameRun run(FromTheMenu());
    run.Boot();
    lumo::GE::I()->SetVolume(0.25f);
    lumo::SaveConfig::Unlock("box_puz");
    lumo::GE::I()->OnApplicationBackground();
    EXPECT_EQ(OnDisk(run).GetString("unlocked"), "#box_puz");
    EXPECT_EQ(OnDisk(run).GetFloat("volume"), 0.25f);

    lumo::SaveConfig::Unlock("music_game");
    lumo::GE::I()->SetVolume(0.5f);
    const std::size_t before = run.E().Prefs().CompletedSaves();
    run.Quit();
    EXPECT_EQ(run.E().Prefs().CompletedSaves(), before + 1);
    EXPECT_EQ(OnDisk(run).GetString("unlocked"), "#box_puz#music_game");
    EXPECT_EQ(OnDisk(run).GetFloat("volume"), 0.5f);
}

TEST(ProgressStore, StoredVolumesOutsideZeroToOneAreClampedWhenRead) {
    struct Case {
        float stored;
        float used;
        const char* line;
    };
    const Case cases[] = {{100, 1, "stored volume 100 outside 0-1, using 1"},
                          {-5, 0, "stored volume -5 outside 0-1, using 0"},
                          {0.5f, 0.5f, nullptr}};
    for (const Case& c : cases) {
        lumo::test::GameRun run(FromTheMenu());
        run.Boot();
        run.Quit();
        engine::Preferences prefs(run.PrefsFile(), run.E().GetLog());
        prefs.SetFloat("volume", c.stored);
        ASSERT_TRUE(prefs.Save());
        run.Restart();
        run.Boot();
        EXPECT_EQ(lumo::GE::I()->volume, c.used) << c.stored;
        if (c.line) {
            EXPECT_EQ(run.CountLog(c.line), 1) << c.stored;
        }
    }
}

// One bad byte in the gallery's line used to throw away every reached chapter too.
TEST(ProgressStore, ADamagedPreferenceFileKeepsTheChaptersThatStillRead) {
    lumo::test::GameRun run(FromTheMenu());
    run.Boot();
    lumo::SaveConfig::Unlock("fill_game");
    lumo::SaveConfig::Unlock("box_puz");
    lumo::CatalogyConfig::imgUnlocked.insert("room");
    run.Quit();
    std::ifstream in(run.PrefsFile(), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    const std::size_t gallery = text.find("\"unlocked_img\": \"");
    ASSERT_NE(gallery, std::string::npos);
    text[gallery + 17] = '\xff';  // not UTF-8: the JSON no longer parses
    std::ofstream(run.PrefsFile(), std::ios::binary | std::ios::trunc) << text;

    run.Restart();
    run.Boot();
    EXPECT_TRUE(lumo::SaveConfig::IsUnlocked("fill_game"));
    EXPECT_TRUE(lumo::SaveConfig::IsUnlocked("box_puz"));
    EXPECT_FALSE(lumo::CatalogyConfig::IsUnlocked("room")) << "only the damaged line is lost";
    // The engine reads the file before a test can capture its log; the line itself is pinned
    // by the preference tests.
    const fs::path copy = engine::Preferences::DamagedCopyPathFor(run.PrefsFile());
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::file_size(copy), text.size());
}

}  // namespace
