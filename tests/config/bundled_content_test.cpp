// The game's own content goes through the whole loading: every setting the game reads is given,
// every name it gives is in its catalogue, and nothing it names is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/config/dialogue_config.h"
#include "game/config/music_keys.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/sfx_config.h"
#include "game/config/texture_config.h"
#include "game/config/unlock_records.h"
#include "tests/config/config_test_support.h"
#include "tests/config/loading_boot.h"
#include "tests/support/game_stores.h"
#include "tests/support/test_engine.h"

namespace {

using lumo::ResUtils;

using Boot = lumo::test::LoadingBoot;

struct BundledContentTest : ::testing::Test {
    lumo::test::FreshGameStores stores;  // before the engine, which reads them
    lumo::test::TestEngine t{std::filesystem::path(LUMO_SOURCE_DIR) / "assets"};
};

TEST_F(BundledContentTest, LoadsThroughWithEveryNamedThingPresent) {
    auto* boot = t.scene().CreateObject("GE")->AddComponent<Boot>();
    boot->Start();
    t.Step(60);
    ASSERT_TRUE(boot->finished);
    ASSERT_TRUE(ResUtils::loaded);

    const auto& log = t.engine->GetLog().Captured();
    for (const char* problem :
         {"config missing", "setting missing", "level missing", "image unreadable",
          "audio unreadable", "script is not", "resource refused"})
        EXPECT_TRUE(lumo::test::LinesStartingWith(log, problem).empty()) << problem;

    using namespace lumo;
    for (const std::string* sound :
         {&GameSettingConfig::menu_bgm_name, &GameSettingConfig::game_end_bgm_name,
          &GameSettingConfig::button_click_sfx_name, &FillGameConfig::click_board_sfx_name,
          &FillGameConfig::spread_sfx_name, &FillGameConfig::win_sfx_name,
          &FillGameConfig::lose_sfx_name, &FillGameConfig::kavo_cry_sfx_name,
          &BoxPuzGameConfig::win_sfx_name, &BoxPuzGameConfig::push_sfx_name,
          &BoxPuzGameConfig::move_sfx_name, &BoxPuzGameConfig::arrive_sfx_name,
          &MusicGameConfig::beat_hit_sfx_name, &MusicGameConfig::beat_miss_sfx_name})
        EXPECT_TRUE(ResUtils::LoadSFX(*sound)) << "sound '" << *sound << "'";
    for (const std::string* dialogue :
         {&FillGameConfig::start_dialogue_name, &FillGameConfig::end_dialogue_name,
          &BoxPuzGameConfig::start_dialogue_name, &BoxPuzGameConfig::end_dialogue_name,
          &MusicGameConfig::start_dialogue_name, &MusicGameConfig::end_dialogue_name,
          &MusicGameConfig::dialogue_name})
        EXPECT_TRUE(ResUtils::LoadDialogue(*dialogue)) << "dialogue '" << *dialogue << "'";
    EXPECT_FALSE(FillGameConfig::classes_text.empty());
    EXPECT_FALSE(BoxPuzGameConfig::classes_text.empty());
    EXPECT_FALSE(MusicGameConfig::class_1_text.empty());
    EXPECT_FALSE(MusicGameConfig::class_2_text.empty());
    EXPECT_TRUE(MusicGameConfig::class_1_music && MusicGameConfig::class_2_music &&
                MusicGameConfig::dialogue_music);
    EXPECT_GT(GameSettingConfig::dialogue_chara_scale, 0.0f);
    for (const std::string& picture : CatalogyConfig::imgNames)
        EXPECT_TRUE(CatalogyConfig::GetImg(picture)) << "gallery picture '" << picture << "'";
    for (const auto& [key, image] : TextureConfig::figures) EXPECT_TRUE(image) << key;
    for (const auto& [key, image] : TextureConfig::avatars) EXPECT_TRUE(image) << key;
    for (const auto& [key, clip] : SFXConfig::sfx) EXPECT_TRUE(clip) << key;
    EXPECT_FALSE(DialogueConfig::bubbleDialogues.empty());
}

// The names that scripts use are looked up by the players later; check here that
// every one of them is in its catalogue, so a typo in content shows up in the tests.
TEST_F(BundledContentTest, EveryNameInTheScriptsIsInItsCatalogue) {
    auto* boot = t.scene().CreateObject("GE")->AddComponent<Boot>();
    boot->Start();
    t.Step(60);
    ASSERT_TRUE(boot->finished);
    using namespace lumo;
    for (const auto& [name, script] : DialogueConfig::dialogues) {
        for (const ScriptInstruction& words : script->instructions) {
            const std::string& command = WordAt(words, 0);
            if (command == "bg" && !WordAt(words, 1).empty()) {
                EXPECT_TRUE(ResUtils::LoadBG(WordAt(words, 1))) << name << ": " << words[1];
            }
            if (command == "sfx" || (command == "bgm" && !WordAt(words, 1).empty())) {
                EXPECT_TRUE(ResUtils::LoadSFX(WordAt(words, 1))) << name << ": " << words[1];
            }
            if (command == "figure" && WordAt(words, 2) != "null") {
                EXPECT_TRUE(ResUtils::LoadCharacterImage(WordAt(words, 2), WordAt(words, 3)))
                    << name << ": " << WordAt(words, 2) << "." << WordAt(words, 3);
            }
        }
    }
    for (const auto& [name, script] : DialogueConfig::bubbleDialogues)
        for (const ScriptInstruction& words : script->instructions)
            if (WordAt(words, 0) == "bubble") {
                EXPECT_TRUE(ResUtils::LoadBubbleHead(WordAt(words, 1))) << name;
            }
}

// Music is kept as its file's bytes and streamed, effects decoded: the split follows where the
// game plays each key (the settings' menu and ending music, the levels' music lines, the
// scripts' "bgm"), and the rhythm game's own music is streamed too.
TEST_F(BundledContentTest, MusicIsStreamedAndEffectsAreDecoded) {
    auto* boot = t.scene().CreateObject("GE")->AddComponent<Boot>();
    boot->Start();
    t.Step(60);
    ASSERT_TRUE(boot->finished);
    using namespace lumo;
    const std::set<std::string, std::less<>> music = MusicKeys();
    EXPECT_EQ(music,
              (std::set<std::string, std::less<>>{"box_bgm", "ending_bgm", "fill_bgm", "story"}));
    for (const auto& [key, clip] : SFXConfig::sfx) {
        ASSERT_TRUE(clip) << key;
        EXPECT_EQ(clip->IsStreamed(), music.contains(key)) << key;
    }
    for (const ClipRef* clip : {&MusicGameConfig::class_1_music, &MusicGameConfig::class_2_music,
                                &MusicGameConfig::dialogue_music}) {
        ASSERT_TRUE(*clip);
        EXPECT_TRUE((*clip)->IsStreamed()) << (*clip)->Name();
        EXPECT_GT((*clip)->Length(), 10.0) << (*clip)->Name();
    }
}

// The story music is the menu's and the dialogues' (the sound catalogue's "story") and the rhythm
// interlude's (a setting): read under both names, kept once.
TEST_F(BundledContentTest, TheStoryMusicIsKeptOnceForBothItsNames) {
    auto* boot = t.scene().CreateObject("GE")->AddComponent<Boot>();
    boot->Start();
    t.Step(60);
    ASSERT_TRUE(boot->finished);
    using namespace lumo;
    ASSERT_TRUE(MusicGameConfig::dialogue_music);
    EXPECT_EQ(MusicGameConfig::dialogue_music->Name(), "external/sounds/music/story");
    EXPECT_EQ(ResUtils::LoadSFX("story"), MusicGameConfig::dialogue_music);
    std::set<const engine::AudioClip*> clips;
    std::set<std::string> files;
    for (const ClipRef* clip : {&MusicGameConfig::class_1_music, &MusicGameConfig::class_2_music,
                                &MusicGameConfig::dialogue_music})
        clips.insert(clip->get());
    for (const auto& [key, clip] : SFXConfig::sfx) clips.insert(clip.get());
    for (const engine::AudioClip* clip : clips) files.insert(clip->Name());
    EXPECT_EQ(clips.size(), files.size()) << "every sound file is held once";
}

}  // namespace
