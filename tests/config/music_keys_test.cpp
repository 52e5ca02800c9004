// Which catalogue keys load as music: the ones the game plays as music, wherever it names them.

#include "game/config/music_keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/config/dialogue_config.h"
#include "game/config/setting_stores.h"
#include "game/dialogue/dialogue_data.h"
#include "tests/support/game_stores.h"

namespace {

using namespace lumo;

// Fills the static stores with settings, level texts and parsed scripts, then checks which names
// MusicKeys gathers from them. Fresh stores are set up first, because static values would
// otherwise carry over between tests. The helper turns script text into the shared object that the
// dialogue store holds.
std::shared_ptr<const DialogueData> Script(std::string_view text) {
    auto script = std::make_shared<DialogueData>();
    script->Load(text);
    return script;
}

TEST(MusicKeys, ComeFromTheSettingsTheLevelsAndTheScripts) {
    test::FreshGameStores stores;
    GameSettingConfig::menu_bgm_name = "menu_music";
    GameSettingConfig::game_end_bgm_name = "";  // no ending music: no key
    GameSettingConfig::button_click_sfx_name = "click";
    FillGameConfig::classes_text = {
        "4\n3\nstart\nwin\nlose\nhint\nfill_music\nkavo\n77777777\n",
        "4\nthree\nstart\nwin\nlose\nhint\nbroken_level_music\nkavo\n",  // does not parse
    };
    BoxPuzGameConfig::classes_text = {"2\n1\nwin\ntime\nhint\nbox_music\n5\n..\n"};
    DialogueConfig::dialogues["one"] = Script("bgm story\nsfx page\nsay hello\nbgm\n");
    DialogueConfig::dialogues["two"] = Script("bgm other_story\n");
    // "click" and "page" are sound effects and stay out, the bare "bgm" line adds no empty key,
    // and the level that fails to parse gives none.
    EXPECT_EQ(MusicKeys(), (std::set<std::string, std::less<>>{
                               "box_music", "fill_music", "menu_music", "other_story", "story"}));
}

}  // namespace
