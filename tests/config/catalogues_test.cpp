// The asset catalogues: keys as written, first values, empty values, and a repeated run.

#include <gtest/gtest.h>

#include <string>

#include "game/config/dialogue_config.h"
#include "game/config/lumo_config.h"
#include "game/config/res_utils.h"
#include "game/config/sfx_config.h"
#include "game/config/texture_config.h"
#include "game/config/unlock_records.h"
#include "tests/config/config_test_support.h"
#include "tests/support/game_stores.h"
#include "tests/support/test_engine.h"

namespace {

using lumo::ResUtils;
using lumo::TextureConfig;

// Each test gets empty stores and its own engine over the "complete" fixture, and fills only the
// catalogues it asks about, so no result depends on another test.
struct CatalogueTest : ::testing::Test {
    lumo::test::FreshGameStores stores;  // before the engine, which reads them
    lumo::test::TestEngine t{lumo::test::ConfigFixture("complete")};
    // Reads one list of the fixture; the catalogue loaders take the result.
    lumo::LumoConfig List(const std::string& file) {
        lumo::LumoConfig config(*t.engine);
        config.LoadConfigFromPath(file);
        return config;
    }
    // Drives a routine without engine frames by resuming it until it is done. A routine that never
    // ends would hang here.
    void RunToEnd(engine::Routine routine) {
        engine::Routine::Handle h = routine.Release();
        while (!h.done()) h.resume();
        // Release handed the coroutine over, so it has to be destroyed here or it would leak.
        h.destroy();
    }
};

TEST_F(CatalogueTest, BackgroundsAreFoundByTheirExactKeyOnly) {
    lumo::LumoConfig bgs = List("dialogue_bg.txt");
    TextureConfig::LoadBGs(bgs);
    ASSERT_TRUE(ResUtils::LoadBG("room"));
    EXPECT_EQ(ResUtils::LoadBG("room")->Width(), 2);
    EXPECT_FALSE(ResUtils::LoadBG("Room")) << "keys are case-sensitive";
    EXPECT_FALSE(ResUtils::LoadBG(""));
    ASSERT_TRUE(ResUtils::LoadBG("street")) << "cut at the first full stop: images/street";
    // The stored name has the external folder in front and no extension.
    EXPECT_EQ(ResUtils::LoadBG("street")->name, "external/images/street");
    // The key and its picture are separate questions: the key is in the catalogue, yet the lookup
    // gives no picture.
    EXPECT_TRUE(TextureConfig::bgs.contains("empty_bg")) << "an empty value keeps its key";
    EXPECT_FALSE(ResUtils::LoadBG("empty_bg"));
    EXPECT_EQ(lumo::CatalogyConfig::GetImg("room"), ResUtils::LoadBG("room"))
        << "the gallery and the dialogue share one picture";
}

TEST_F(CatalogueTest, FiguresNeedCharacterDotExpression) {
    lumo::LumoConfig figures = List("dialogue_figure.txt");
    TextureConfig::LoadFigures(figures);
    // Character and expression are passed apart, and both must match the list's spelling and case.
    EXPECT_TRUE(ResUtils::LoadCharacterImage("kavo", "normal"));
    EXPECT_FALSE(ResUtils::LoadCharacterImage("", ""));
    EXPECT_FALSE(ResUtils::LoadCharacterImage("kavo", "Normal"));
    lumo::LumoConfig avatars = List("bubble_avatar.txt");
    TextureConfig::LoadAvatars(avatars);
    EXPECT_TRUE(ResUtils::LoadBubbleHead("kavo"));
    // A name without an avatar of its own gets none, rather than some other head.
    EXPECT_FALSE(ResUtils::LoadBubbleHead("lumo"));
}

TEST_F(CatalogueTest, SoundsTakeTheFirstLineOfARepeatedKeyAndLeaveEmptyValuesOut) {
    // Loading sounds is a routine, unlike the picture loaders, so it must have ended before
    // anything is looked up.
    RunToEnd(lumo::SFXConfig::LoadSFX(List("sfx.txt")));
    ASSERT_TRUE(ResUtils::LoadSFX("click"));
    EXPECT_EQ(ResUtils::LoadSFX("click")->Name(), "external/sounds/click");
    EXPECT_TRUE(ResUtils::LoadSFX("beep"));
    // Unlike a background, a sound with an empty value does not even keep its key.
    EXPECT_FALSE(lumo::SFXConfig::sfx.contains("silent"));
    EXPECT_FALSE(ResUtils::LoadSFX("silent"));
    EXPECT_FALSE(ResUtils::LoadSFX(""));
}

TEST_F(CatalogueTest, ARepeatedRunKeepsWhatTheFirstRunLoaded) {
    lumo::LumoConfig first(*t.engine);
    first.LoadConfig("bg", "room = images/room");
    TextureConfig::LoadBGs(first);
    // Held across the second run so that the two pictures can be compared as objects.
    const lumo::ImageRef before = ResUtils::LoadBG("room");
    lumo::LumoConfig second(*t.engine);
    // One key repeats with another picture and one is new: the first must be ignored, the second
    // added.
    second.LoadConfig("bg", "room = images/kavo\nstreet = images/street");
    TextureConfig::LoadBGs(second);
    EXPECT_EQ(ResUtils::LoadBG("room"), before) << "same object, not reloaded";
    EXPECT_TRUE(ResUtils::LoadBG("street")) << "new keys are still added";

    lumo::DialogueConfig::LoadDialogues({{"a", "say first"}});
    // Scripts follow the same rule: "a" keeps its first text and "b" is added.
    lumo::DialogueConfig::LoadDialogues({{"a", "say second"}, {"b", "click"}});
    EXPECT_EQ(ResUtils::LoadDialogue("a")->instructions,
              (std::vector<lumo::ScriptInstruction>{{"say", "first"}}));
    EXPECT_TRUE(ResUtils::LoadDialogue("b"));
}

TEST_F(CatalogueTest, ScriptsAreParsedOnceAndDialoguesAndBubblesAreSeparate) {
    // Both catalogues get the same key with different scripts, so a mix-up would show in the first
    // word.
    lumo::DialogueConfig::LoadDialogues({{"s", "say 你好"}});
    lumo::DialogueConfig::LoadBubbleDialogues({{"s", "bubble kavo 卡沃 嗨"}});
    // Two lookups give the same object, which shows that a lookup does not parse the script again.
    EXPECT_EQ(ResUtils::LoadDialogue("s"), ResUtils::LoadDialogue("s"));
    EXPECT_EQ(ResUtils::LoadDialogue("s")->instructions[0][0], "say");
    EXPECT_EQ(ResUtils::LoadBubbleDialogue("s")->instructions[0][0], "bubble");
    EXPECT_FALSE(ResUtils::LoadDialogue("S"));
    EXPECT_FALSE(ResUtils::LoadBubbleDialogue(""));
}

TEST_F(CatalogueTest, AListWithNoValidLinesLeavesItsCatalogueEmpty) {
    lumo::LumoConfig list(*t.engine);
    // Three lines dropped for three reasons: a comment, no equals sign, and more than one.
    list.LoadConfig("bg", "; nothing\nno equals sign\na=b=c\n");
    TextureConfig::LoadBGs(list);
    EXPECT_TRUE(TextureConfig::bgs.empty());
}

TEST(MaxSizeImage, ScalesToTheReferenceHeightKeepingTheAspectRatio) {
    // The width is scaled by the same factor as the height: 576 / 400 = 1.44 and 200 * 1.44 = 288.
    // The next case shows that a smaller picture is enlarged: 576 / 50 = 11.52, so 100 becomes
    // 1152.
    EXPECT_EQ(ResUtils::MaxSizeImage({200, 400}, 576), (engine::Vec2{288, 576}));
    EXPECT_EQ(ResUtils::MaxSizeImage({100, 50}, 576), (engine::Vec2{1152, 576}));
    // A height of 0 gives no factor to scale by, so the size comes back unchanged.
    EXPECT_EQ(ResUtils::MaxSizeImage({100, 0}, 576), (engine::Vec2{100, 0}));
}

}  // namespace
