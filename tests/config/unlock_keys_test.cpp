// Background keys become words of the gallery set when they are shown, and the set is stored as
// its words joined with "#". A key that could not come back as itself after a restart is refused
// when the catalogues load, so the gallery remembers exactly what a session showed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/config/dialogue_config.h"
#include "game/config/texture_config.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/dialogue_data.h"
#include "game/director/ge.h"
#include "tests/support/game_run.h"

namespace lumo::test {
namespace {

// The director's small game, with two background keys that cannot be stored beside a good one.
class UnlockKeys : public ::testing::Test {
  protected:
    static constexpr const char* kSeparatorKey = "ro#om";
    static constexpr const char* kBrokenKey =
        "r\xff"
        "oom";

    UnlockKeys() {
        const std::filesystem::path content = folder.Path() / "content";
        std::filesystem::copy(std::filesystem::path(LUMO_TEST_FIXTURES) / "game", content,
                              std::filesystem::copy_options::recursive);
        std::ofstream(content / "external/configs/dialogue_bg.txt", std::ios::app)
            << kSeparatorKey << " = images/room.png\n"
            << kBrokenKey << " = images/room.png\n";
        run = std::make_unique<GameRun>(SceneOptions{}, content);
    }

    // Plays a dialogue that shows every background of the list, good or not.
    void ShowEveryBackground() {
        auto script = std::make_shared<DialogueData>();
        script->Load(std::string("bg room\nbg ") + kSeparatorKey + "\nbg " + kBrokenKey + "\n");
        DialogueConfig::dialogues["all_backgrounds"] = script;
        GE::I()->PlayDialogue("all_backgrounds");
    }

    TempDir folder;
    std::unique_ptr<GameRun> run;
};

TEST_F(UnlockKeys, AreRefusedWithOneLineNamingTheFileAndTheKey) {
    run->Boot();
    EXPECT_EQ(run->CountLog("background key refused in dialogue_bg"), 2);
    EXPECT_EQ(run->CountLog("ro#om"), 1);
    EXPECT_EQ(run->CountLog("r\\xffoom"), 1) << "the broken byte is written out readably";
    EXPECT_TRUE(TextureConfig::TryGetBG("room"));
    EXPECT_FALSE(TextureConfig::TryGetBG(kSeparatorKey));
    EXPECT_FALSE(TextureConfig::TryGetBG(kBrokenKey));
}

TEST_F(UnlockKeys, WhatASessionShowsIsWhatTheGalleryRemembersAfterARestart) {
    run->Boot();
    ShowEveryBackground();
    const auto shown = CatalogyConfig::imgUnlocked;
    EXPECT_TRUE(shown.contains("room"));
    run->Restart();
    run->Boot();
    EXPECT_EQ(CatalogyConfig::imgUnlocked, shown);
}

}  // namespace
}  // namespace lumo::test
