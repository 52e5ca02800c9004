// The two remembered word sets, their stored form, and the gallery list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/preferences.h"
#include "game/config/res_utils.h"
#include "game/config/unlock_records.h"
#include "tests/support/game_stores.h"
#include "tests/support/test_engine.h"

namespace {

using lumo::CatalogyConfig;
using lumo::SaveConfig;
using Words = std::set<std::string, std::less<>>;

struct UnlockTest : ::testing::Test {
    lumo::test::FreshGameStores stores;  // before the engine, which reads them
    lumo::test::TestEngine t;
    // Refers into the engine, so it has to be declared after t.
    engine::Preferences& prefs = t.engine->Prefs();
};

// Covers both directions between the stored text and the set. The words land in a std::set, so
// duplicates merge and the order in the text is lost: "a##a" splits into "a", "" and "a", which
// leaves two words.
TEST(UnlockWords, StoredTextsSplitAtEveryHashKeepingEmptyWords) {
    struct Case {
        std::string stored;
        Words words;
    };
    for (const Case& c : std::vector<Case>{{"", {""}},
                                           {"#fill_game", {"", "fill_game"}},
                                           {"box_puz#fill_game", {"box_puz", "fill_game"}},
                                           {"a##a", {"a", ""}},
                                           {"#", {""}}}) {
        EXPECT_EQ(lumo::SplitUnlockWords(c.stored), c.words) << c.stored;
    }
    // The set is joined in sorted order and the empty word sorts first, which is where a leading
    // hash comes from.
    EXPECT_EQ(lumo::JoinUnlockWords({"", "fill_game"}), "#fill_game");
    EXPECT_EQ(lumo::JoinUnlockWords({"b", "a"}), "a#b");
    EXPECT_EQ(lumo::JoinUnlockWords(lumo::SplitUnlockWords("x#y")), "x#y");
    // An empty set and the empty text are not a matching pair: the set is stored as "", but "" is
    // read back as a set holding one empty word, as the first case above shows.
    EXPECT_EQ(lumo::JoinUnlockWords({}), "");
}

TEST_F(UnlockTest, FreshPreferencesUnlockNothingAndTheFirstChapterIsStoredWithALeadingHash) {
    SaveConfig::Load(prefs);
    // With no record the stored text counts as "", which splits into the single empty word. That
    // word stays in the set and later gives the leading hash.
    EXPECT_EQ(SaveConfig::unlocked, Words{""});
    EXPECT_FALSE(SaveConfig::IsUnlocked("fill_game"));
    SaveConfig::Unlock("fill_game");
    EXPECT_TRUE(SaveConfig::IsUnlocked("fill_game"));
    SaveConfig::Save(prefs);
    EXPECT_EQ(prefs.GetString("unlocked"), "#fill_game");
    // SaveConfig::Save only puts the text into the preferences in memory. The file appears when
    // the preferences themselves are saved.
    EXPECT_FALSE(std::filesystem::exists(prefs.File())) << "Save leaves writing to the quit";
}

TEST_F(UnlockTest, ChaptersSurviveAQuitAndANewStart) {
    SaveConfig::Load(prefs);
    SaveConfig::Unlock("box_puz");
    SaveConfig::Save(prefs);
    ASSERT_TRUE(prefs.Save());
    // Empties the static set, so that what is found below can only have come from the file.
    SaveConfig::unlocked.clear();
    // A second Preferences on the same file stands for the next start and shares no memory with
    // the first.
    engine::Preferences again(prefs.File(), t.engine->GetLog());
    again.Load();
    SaveConfig::Load(again);
    EXPECT_TRUE(SaveConfig::IsUnlocked("box_puz"));
    EXPECT_FALSE(SaveConfig::IsUnlocked("music_game"));
}

TEST_F(UnlockTest, CheatModeUnlocksEveryChapterButNotTheGallery) {
    SaveConfig::Load(prefs);
    CatalogyConfig::LoadUnlocked(prefs);
    // The second argument is the cheat flag. It answers for this one call and leaves the set as it
    // was, so the same chapter is locked again on the next line.
    EXPECT_TRUE(SaveConfig::IsUnlocked("thanks", true));
    EXPECT_FALSE(SaveConfig::IsUnlocked("thanks", false));
    EXPECT_FALSE(CatalogyConfig::IsUnlocked("room"));
}

TEST_F(UnlockTest, BothSetsAndTheVolumeReachTheDiskInOneStore) {
    CatalogyConfig::LoadUnlocked(prefs);
    CatalogyConfig::imgUnlocked.insert("room");
    // SaveConfig was not loaded in this test, so its set has no empty word and is stored without a
    // leading hash. The gallery set was loaded from an empty record, so it becomes "#room".
    lumo::SaveConfig::Unlock("fill_game");
    ASSERT_TRUE(lumo::StoreProgress(prefs, 0.5f));
    engine::Preferences again(prefs.File(), t.engine->GetLog());
    again.Load();
    EXPECT_EQ(again.GetString("unlocked_img"), "#room");
    EXPECT_EQ(again.GetString("unlocked"), "fill_game");
    EXPECT_EQ(again.GetFloat("volume"), 0.5f);
    CatalogyConfig::LoadUnlocked(again);
    EXPECT_TRUE(CatalogyConfig::IsUnlocked("room"));
    EXPECT_TRUE(CatalogyConfig::IsUnlocked("")) << "the empty word came with the empty record";
}

TEST(Catalogy, TheGalleryListSplitsAtSingleSpacesKeepingEmptyEntries) {
    struct Case {
        std::string content;
        std::vector<std::string> names;
    };
    for (const Case& c : std::vector<Case>{{"room street", {"room", "street"}},
                                           {"room  street", {"room", "", "street"}},
                                           {"", {""}},
                                           {" a", {"", "a"}}}) {
        // Starts from an old entry to show that loading replaces the list and does not add to it.
        CatalogyConfig::imgNames = {"old"};
        CatalogyConfig::LoadCatalogy(c.content);
        EXPECT_EQ(CatalogyConfig::imgNames, c.names) << c.content;
    }
    // This test has no fixture to reset the stores, so it empties the static list itself before
    // other tests run in the same process.
    CatalogyConfig::imgNames.clear();
}

}  // namespace
