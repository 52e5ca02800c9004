// The "stores" section of the scene dump.

#include <gtest/gtest.h>

#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/stores_dump.h"
#include "game/config/texture_config.h"
#include "game/config/unlock_records.h"
#include "tests/support/game_stores.h"
#include "tests/support/test_engine.h"

namespace {

// Declaration order matters, because members are built from top to bottom and destroyed in
// reverse: the engine starts on reset stores and is gone before they are.
struct StoresDumpTest : ::testing::Test {
    lumo::test::FreshGameStores stores;  // before the engine, which reads them
    lumo::test::TestEngine t;
};

// Registers the section first and fills the stores afterwards, so the values can only appear if
// the dump reads the stores when it is asked.
TEST_F(StoresDumpTest, TheSceneDumpShowsTheStoresAsTheyAreNow) {
    lumo::RegisterStoresDump(*t.engine);
    lumo::FillGameConfig::bubble_delay = 2.5f;
    lumo::FillGameConfig::classes_text = {"a", "b"};
    lumo::GameSettingConfig::menu_bgm_name = "menu";
    lumo::TextureConfig::bgs.emplace("room", nullptr);
    lumo::CatalogyConfig::imgNames = {"room", ""};
    lumo::SaveConfig::unlocked = {"", "fill_game"};
    lumo::ResUtils::loaded = true;

    const nlohmann::json stores = t.engine->DumpScene().at("stores");
    EXPECT_EQ(stores.at("FillGameConfig").at("bubble_delay"), 2.5);
    EXPECT_EQ(stores.at("FillGameConfig").at("classes_text"), nlohmann::json({"a", "b"}));
    EXPECT_EQ(stores.at("GameSettingConfig").at("menu_bgm_name"), "menu");
    // Nothing in this test sets this field, and a name that is not set must show as JSON null,
    // with its key still present.
    EXPECT_EQ(stores.at("MusicGameConfig").at("class_1_music"), nullptr);
    // A texture store is written as the list of its keys. The null texture put in above is
    // therefore enough, and an empty store gives an empty array.
    EXPECT_EQ(stores.at("TextureConfig").at("bgs"), nlohmann::json({"room"}));
    EXPECT_EQ(stores.at("TextureConfig").at("figures"), nlohmann::json::array());
    EXPECT_EQ(stores.at("CatalogyConfig").at("imgNames"), nlohmann::json({"room", ""}));
    EXPECT_EQ(stores.at("SaveConfig").at("unlocked"), nlohmann::json({"", "fill_game"}));
    EXPECT_EQ(stores.at("loaded"), true);
    // The sizes pin how many fields these two stores write, so adding or dropping one in the dump
    // means changing the number here.
    EXPECT_EQ(stores.at("BoxPuzGameConfig").size(), 9u);
    EXPECT_EQ(stores.at("MusicGameConfig").size(), 10u);

    lumo::ResUtils::loaded = false;
    EXPECT_EQ(t.engine->DumpScene().at("stores").at("loaded"), false) << "read at dump time";
}

TEST_F(StoresDumpTest, BrokenUtf8InContentStillWritesAsJson) {
    // In UTF-8 the byte E9 opens a three-byte sequence, and here the text ends right after it, so
    // the dump must put U+FFFD in its place.
    lumo::FillGameConfig::classes_text = {"caf\xe9"};
    const nlohmann::json stores = lumo::StoresDump();
    EXPECT_EQ(stores.at("FillGameConfig").at("classes_text")[0], "caf\uFFFD");
    // nlohmann's dump() throws on invalid UTF-8 by default, so one bad byte left in a string would
    // cost the whole dump.
    EXPECT_NO_THROW((void)stores.dump());
}

}  // namespace
