// The start-up loading as the director runs it: a routine on a host component in a headless
// engine, over small content sets, complete and broken.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/prefs/preferences.h"
#include "game/config/dialogue_config.h"
#include "game/config/res_utils.h"
#include "game/config/setting_fields.h"
#include "game/config/setting_stores.h"
#include "game/config/sfx_config.h"
#include "game/config/texture_config.h"
#include "game/config/unlock_records.h"
#include "tests/config/config_test_support.h"
#include "tests/support/game_stores.h"
#include "tests/support/test_engine.h"

namespace {

using lumo::ResUtils;

// The nine stages in the order they run, each with a line at its start and one at its end. Tests
// compare the filtered log with the whole list, so a stage that is missing, repeated or out of
// place fails them.
const std::vector<std::string> kStageLines = {"fill game loading",
                                              "fill game loaded",
                                              "box game loading",
                                              "box game loaded",
                                              "music game loading",
                                              "music game loaded",
                                              "dialogue loading",
                                              "dialogue loaded",
                                              "bubble dialogue loading",
                                              "bubble dialogue loaded",
                                              "dialogue bg loading",
                                              "dialogue bg loaded",
                                              "dialogue figure loading",
                                              "dialogue figure loaded",
                                              "bubble dialogue avatar loading",
                                              "bubble dialogue avatar loaded",
                                              "sfx loading",
                                              "sfx loaded"};

// Matches whole lines only, so read lines and warnings logged between the stages are left out.
bool IsStageLine(const std::string& line) {
    return std::find(kStageLines.begin(), kStageLines.end(), line) != kStageLines.end();
}

// Stands in for the director: boots the loading inside a routine of its own and waits for it.
class LoadingHost : public engine::ComponentOf<LoadingHost> {
  public:
    // Each value the loading passes on is appended, so the list also tells how often the volume
    // was set.
    std::vector<float> volumes;
    // Set only when the loading has ended by itself. A test that boots again has to clear it
    // first, or it would see the earlier run's result.
    bool finished = false;
    // Kept so that a test can stop the routine halfway.
    engine::RoutineHandle handle;

    // The routine runs at once up to its first wait, so a loading that has nothing to wait for is
    // over when this returns.
    void Boot() { handle = StartRoutine(Run()); }

  private:
    engine::Routine Run() {
        // Named: GCC 12 destroys temporaries inside a co_await expression twice.
        engine::Routine loading =
            ResUtils::LoadConfigs(GetEngine(), [this](float v) { volumes.push_back(v); });
        // Control comes back only after the whole loading has ended; when the routine is stopped
        // before that, the flag below stays false.
        co_await std::move(loading);
        finished = true;
    }
};

// A test opens its content set first, may then change the preferences, and boots last; the engine
// and the host do not exist before Open. Most tests let BootToEnd drive the frames, while those
// about a run cut short step by hand.
struct LoadConfigsTest : ::testing::Test {
    lumo::test::FreshGameStores stores;  // before the engine, which reads them

    // Made in OpenFolder because each test picks its own content. Being declared after the stores,
    // it is also destroyed before them.
    std::unique_ptr<lumo::test::TestEngine> t;
    // Belongs to the scene's object, so it is only usable while the engine lives.
    LoadingHost* host = nullptr;

    void Open(const std::string& fixture) { OpenFolder(lumo::test::ConfigFixture(fixture)); }
    void OpenFolder(const std::filesystem::path& assets) {
        t = std::make_unique<lumo::test::TestEngine>(assets);
        host = t->scene().CreateObject("GE")->AddComponent<LoadingHost>();
    }
    // Boots and steps frames until the loading has ended; returns the frames it took.
    int BootToEnd() {
        // Only boots and counts; it does not clear the finished flag, so a second use needs a run
        // that did not finish before.
        host->Boot();
        int frames = 0;
        // The limit turns a loading that never ends into a failed check instead of a hanging test.
        while (!host->finished && frames < 200) {
            t->Step();
            ++frames;
        }
        // A check that lets the test go on, since the fatal kind cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(host->finished) << "the loading must end";
        return frames;
    }
    // Refers to the engine's own list, so it shows new lines as they come and is empty after the
    // captured lines are cleared.
    const std::vector<std::string>& Log() const { return t->engine->GetLog().Captured(); }
    // The stage lines in the order they were logged, ready to be compared with kStageLines.
    std::vector<std::string> Stages() const {
        std::vector<std::string> out;
        for (const std::string& l : Log())
            if (IsStageLine(l)) out.push_back(l);
        return out;
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        return lumo::test::LinesStartingWith(Log(), prefix);
    }
};

TEST_F(LoadConfigsTest, ACompleteSetFillsEveryStoreAndLogsEveryStageInOrder) {
    Open("complete");
    const int frames = BootToEnd();
    // Compared first: the order of the stages is what the checks of the single stores rely on.
    EXPECT_EQ(Stages(), kStageLines);
    EXPECT_TRUE(ResUtils::loaded);
    EXPECT_EQ(host->volumes, std::vector<float>{1.0f}) << "no stored volume reads as 1";
    EXPECT_GE(frames, 3 + 3) << "each clip wait ends at a frame boundary (3 music + 3 sounds)";

    using namespace lumo;
    EXPECT_EQ(GameSettingConfig::menu_bgm_name, "click");
    EXPECT_EQ(GameSettingConfig::game_end_bgm_name, "beep");
    EXPECT_FLOAT_EQ(GameSettingConfig::dialogue_chara_scale, 1.5f);
    EXPECT_FLOAT_EQ(GameSettingConfig::dialogue_chara_offset_y, -12.0f);
    // The levels keep the order of their lines in the settings, as the game plays them by
    // position.
    EXPECT_EQ(FillGameConfig::classes_text,
              (std::vector<std::string>{"level one\n", "level two\n", "level three\n"}));
    EXPECT_FLOAT_EQ(FillGameConfig::bubble_delay, 2.0f);
    EXPECT_FLOAT_EQ(FillGameConfig::bubble_itval, 0.0f) << "\"three\" is not a number";
    EXPECT_EQ(FillGameConfig::kavo_cry_sfx_name, "click");
    EXPECT_EQ(BoxPuzGameConfig::classes_text, (std::vector<std::string>{"level two\n"}));
    EXPECT_EQ(BoxPuzGameConfig::arrive_sfx_name, "beep");
    EXPECT_EQ(MusicGameConfig::class_1_text, "4\n1010\n");
    EXPECT_EQ(MusicGameConfig::class_2_text, "2\n11\n");
    ASSERT_TRUE(MusicGameConfig::class_1_music);
    EXPECT_FALSE(MusicGameConfig::class_2_music) << "no class_music_2 key: stays empty";
    EXPECT_EQ(MusicGameConfig::dialogue_music, MusicGameConfig::class_1_music)
        << "one file named by two settings: read twice, kept once";
    EXPECT_EQ(MusicGameConfig::dialogue_name, "end");
    EXPECT_EQ(MusicGameConfig::beat_miss_sfx_name, "beep");

    // Two spaces in a row give an empty name between "room" and "street", and it keeps its place
    // in the list.
    EXPECT_EQ(CatalogyConfig::imgNames, (std::vector<std::string>{"room", "", "street"}));
    EXPECT_TRUE(CatalogyConfig::IsUnlocked("")) << "the double space's empty entry counts shown";
    EXPECT_FALSE(CatalogyConfig::GetImg(""));
    // With nothing stored, the set holds one entry, the empty text. That is why the empty name
    // above counts as unlocked.
    EXPECT_EQ(SaveConfig::unlocked, (std::set<std::string, std::less<>>{""}));
    EXPECT_TRUE(ResUtils::LoadDialogue("start"));
    EXPECT_TRUE(ResUtils::LoadBubbleDialogue("b1"));
    EXPECT_TRUE(ResUtils::LoadBG("room"));
    EXPECT_TRUE(ResUtils::LoadCharacterImage("kavo", "normal"));
    EXPECT_TRUE(ResUtils::LoadBubbleHead("kavo"));
    EXPECT_TRUE(ResUtils::LoadSFX("click"));
}

TEST_F(LoadConfigsTest, ResourcesAreReadInTheLoadingOrderWithOneLineEach) {
    Open("complete");
    BootToEnd();
    std::vector<std::string> loads;
    // The prefix stops before the bracket, so it takes both the single reads and the "load
    // resources" lines of whole folders.
    for (const std::string& l : Log())
        if (l.starts_with("load resource")) loads.push_back(l);
    // A file named in two places is read in both: level l2 by the fill and the box game, the music
    // by the first class and the dialogue, and the figure's picture again as the avatar. The two
    // script folders log one line each, whatever they hold. List entries with an empty value cause
    // no read, so no line stands for them.
    const std::vector<std::string> expected = {
        "load resource(text): external/configs/game_setting",
        "load resource(text): external/levels/l1",
        "load resource(text): external/levels/l2",
        "load resource(text): external/levels/l3",
        "load resource(text): external/levels/l2",
        "load resource(text): external/charts/c1",
        "load resource(audio): external/sounds/music",
        "load resource(text): external/charts/c2",
        "load resource(audio): external/sounds/music",
        "load resources(text): external/dialogues",
        "load resources(text): external/bubbles",
        "load resource(text): external/configs/dialogue_bg",
        "load resource(image): external/images/room",
        "load resource(image): external/images/street",
        "load resource(text): external/configs/dialogue_figure",
        "load resource(image): external/images/kavo",
        "load resource(text): external/configs/bubble_avatar",
        "load resource(image): external/images/kavo",
        "load resource(text): external/configs/sfx",
        "load resource(audio): external/sounds/click",
        "load resource(audio): external/sounds/beep"};
    EXPECT_EQ(loads, expected);
}

TEST_F(LoadConfigsTest, TheDialogueCatalogueIsFilledBeforeTheListsAndSoundsComeLast) {
    Open("complete");
    BootToEnd();
    const auto& log = Log();
    // Gives the index of the first equal line, or the log's length when there is none. For the
    // picture that is read twice this is the figure's read.
    auto at = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    EXPECT_LT(at("load resources(text): external/bubbles"),
              at("load resource(text): external/configs/dialogue_bg"));
    EXPECT_LT(at("load resource(image): external/images/kavo"),
              at("load resource(text): external/configs/sfx"));
    // Nothing may be logged after the sounds, so their closing line is also the end of the whole
    // loading.
    EXPECT_EQ(log.back(), "sfx loaded");
}

TEST_F(LoadConfigsTest, ASecondRunOnlyAppliesTheVolumeAndEndsInItsFirstStep) {
    Open("complete");
    BootToEnd();
    // Changed between the runs, so the second value can only come from reading the preferences
    // again.
    t->engine->Prefs().SetFloat("volume", 0.25f);
    // Cleared so that whatever the log holds afterwards belongs to the second run.
    t->engine->GetLog().ClearCaptured();
    host->finished = false;
    host->Boot();
    // No frame has been stepped since Boot, so the run cannot have waited for anything.
    EXPECT_TRUE(host->finished) << "ends inside the call that starts it";
    // The first value is from the first run, the second from this one: one call each.
    EXPECT_EQ(host->volumes, (std::vector<float>{1.0f, 0.25f}));
    EXPECT_TRUE(Log().empty()) << "no stage line and no read";
}

TEST_F(LoadConfigsTest, StoredVolumeAndUnlocksAreReadFromThePreferences) {
    Open("complete");
    // Stored before the boot, since the loading reads the preferences while it runs.
    t->engine->Prefs().SetFloat("volume", 0.5f);
    // The entries are separated by "#"; the check below asks for the second one, so splitting is
    // tested as well.
    t->engine->Prefs().SetString("unlocked", "fill_game#box_puz");
    t->engine->Prefs().SetString("unlocked_img", "room");
    BootToEnd();
    EXPECT_EQ(host->volumes, std::vector<float>{0.5f});
    EXPECT_TRUE(lumo::SaveConfig::IsUnlocked("box_puz"));
    // With a value stored, the empty text is no longer among the unlocked entries, unlike in a run
    // with no stored value.
    EXPECT_FALSE(lumo::SaveConfig::IsUnlocked(""));
    EXPECT_TRUE(lumo::CatalogyConfig::IsUnlocked("room"));
}

TEST_F(LoadConfigsTest, ARunCutShortLeavesLoadedFalseAndTheNextRunKeepsTheFirstAssets) {
    Open("complete");
    host->Boot();
    t->Step(4);  // into the sound loading, not through it
    ASSERT_FALSE(host->finished);
    // The pictures are loaded before the sounds, so this one is already there although the run has
    // not ended.
    const lumo::ImageRef room = lumo::ResUtils::LoadBG("room");
    ASSERT_TRUE(room);
    host->handle.Stop();
    // The flag is set at the end of a run only. After a stop it is still false, and so the next
    // run reads everything instead of returning at once.
    EXPECT_FALSE(ResUtils::loaded);
    // Without this the stage lines of the stopped run would stand in front of the second run's.
    t->engine->GetLog().ClearCaptured();
    BootToEnd();
    EXPECT_EQ(Stages(), kStageLines) << "everything is read again";
    // The picture files are read again, but the catalogue keeps the object it has, so references
    // taken before the stop stay the current ones.
    EXPECT_EQ(lumo::ResUtils::LoadBG("room"), room) << "a key already held keeps its picture";
    // Three and not six: the level lists are overwritten by each run, while the catalogues only
    // gain new keys.
    EXPECT_EQ(lumo::FillGameConfig::classes_text.size(), 3u) << "levels are replaced, not added";
    EXPECT_TRUE(ResUtils::loaded);
}

// Behind the loading overlay nothing moves, so a window runs the loading's frames back to back;
// the hold on the frames must end with the loading, however it ends.
TEST_F(LoadConfigsTest, FramesAreUnpacedWhileTheFilesAreReadAndOnlyThen) {
    Open("complete");
    // A reference to the counter itself, so each check below sees its present value.
    const int& holds = t->engine->GetTime().unpacedHolds;
    EXPECT_EQ(holds, 0);
    host->Boot();
    int frames = 0;
    while (!host->finished && frames < 200) {
        // Checked before the first step too, so the hold must be taken inside Boot and kept
        // through every frame of the loading.
        EXPECT_EQ(holds, 1) << "frame " << frames;
        t->Step();
        ++frames;
    }
    ASSERT_TRUE(host->finished);
    EXPECT_GE(frames, 3 + 3) << "still a frame per clip";
    EXPECT_EQ(holds, 0) << "paced again once the loading is over";

    host->finished = false;
    // The stores are full now, so this run only sets the volume and ends at once.
    host->Boot();
    EXPECT_TRUE(host->finished);
    EXPECT_EQ(holds, 0) << "a run that reads nothing holds nothing";

    // Emptied so that the next run has files to read again; with full stores it would end at once
    // and there would be nothing to cut short.
    lumo::ResUtils::ResetStores();
    host->finished = false;
    host->Boot();
    // Two frames are not enough for the clips, so the run is stopped while it still holds the
    // frames.
    t->Step(2);
    ASSERT_FALSE(host->finished);
    EXPECT_EQ(holds, 1);
    host->handle.Stop();
    // Stopping destroys the routine in the middle, so the release cannot depend on its last lines
    // being reached.
    EXPECT_EQ(holds, 0) << "a run cut short lets go too";
}

TEST_F(LoadConfigsTest, MissingListFilesAndMissingSettingsReadAsEmptyWithOneLineEach) {
    Open("missing_list");
    BootToEnd();
    EXPECT_EQ(Stages(), kStageLines);
    // One line for each missing list, in the order of the stages; all stages still run and log
    // their ends.
    EXPECT_EQ(
        Lines("config missing"),
        (std::vector<std::string>{"config missing, read as empty: external/configs/dialogue_figure",
                                  "config missing, read as empty: external/configs/bubble_avatar",
                                  "config missing, read as empty: external/configs/sfx"}));
    EXPECT_EQ(Lines("setting missing"),
              (std::vector<std::string>{"setting missing, read as empty: catalogy_content"}));
    EXPECT_TRUE(lumo::CatalogyConfig::imgNames.empty());
    EXPECT_TRUE(lumo::SFXConfig::sfx.empty());
    // The list itself was read, so its key stays even though the picture behind it is missing.
    EXPECT_TRUE(lumo::TextureConfig::bgs.contains("room"));
    EXPECT_FALSE(ResUtils::LoadBG("room")) << "its picture does not exist";
    EXPECT_TRUE(ResUtils::LoadDialogue("a"));
    EXPECT_TRUE(ResUtils::loaded);
}

TEST_F(LoadConfigsTest, AnEmptySettingsFileLoadsNothingAndStillEnds) {
    Open("empty_settings");
    BootToEnd();
    EXPECT_EQ(Stages(), kStageLines);
    // Only these three keys are reported. Others that are just as absent, such as the levels, the
    // names and the delays, stay empty or zero without a line.
    EXPECT_EQ(Lines("setting missing"),
              (std::vector<std::string>{"setting missing, read as empty: catalogy_content",
                                        "setting missing, read as empty: dialogue_path",
                                        "setting missing, read as empty: bubble_dialogue_path"}));
    EXPECT_TRUE(lumo::FillGameConfig::classes_text.empty());
    EXPECT_TRUE(lumo::GameSettingConfig::menu_bgm_name.empty());
    EXPECT_FLOAT_EQ(lumo::FillGameConfig::bubble_delay, 0.0f);
    EXPECT_FALSE(lumo::MusicGameConfig::class_1_music);
    EXPECT_TRUE(lumo::DialogueConfig::dialogues.empty());
    // Having found nothing still counts as loaded, so a later run would not try again.
    EXPECT_TRUE(ResUtils::loaded);
}

TEST_F(LoadConfigsTest, AScriptOfOnlyCommentsLoadsAsAnEmptyScript) {
    Open("comment_script");
    BootToEnd();
    EXPECT_EQ(Stages(), kStageLines);
    // The script has to exist before it is read. One without instructions is still an entry of the
    // catalogue, unlike an unknown key, which gives nothing.
    ASSERT_TRUE(ResUtils::LoadDialogue("only_comments"));
    EXPECT_TRUE(ResUtils::LoadDialogue("only_comments")->instructions.empty());
    ASSERT_TRUE(ResUtils::LoadBubbleDialogue("only_comments"));
    EXPECT_TRUE(ResUtils::LoadBubbleDialogue("only_comments")->instructions.empty());
}

TEST_F(LoadConfigsTest, AScriptThatIsNotUtf8IsKeptAndNamedInTheLog) {
    Open("non_utf8");
    BootToEnd();
    EXPECT_EQ(Stages(), kStageLines);
    // The folder is both the dialogue and the bubble folder here.
    EXPECT_EQ(Lines("script is not valid UTF-8"),
              (std::vector<std::string>{"script is not valid UTF-8: latin1",
                                        "script is not valid UTF-8: latin1"}));
    ASSERT_TRUE(ResUtils::LoadDialogue("latin1"));
    // The bytes that are not valid UTF-8 stay in their words unchanged, and the lines are still
    // split at spaces and line ends as in any other script.
    EXPECT_EQ(
        ResUtils::LoadDialogue("latin1")->instructions,
        (std::vector<lumo::ScriptInstruction>{{"say", "caf\xe9", "\xff\xfe"}, {"name", "\xc3"}}));
    // The damaged script does not keep its neighbours in the folder from loading.
    EXPECT_TRUE(ResUtils::LoadDialogue("good"));
}

TEST_F(LoadConfigsTest, LevelPathsThatLeaveTheRootReadNothingOutside) {
    Open("escaping_paths");
    BootToEnd();
    EXPECT_EQ(Stages(), kStageLines);
    // A level that cannot be read leaves no empty entry behind, so the list holds just the one
    // inside the root.
    EXPECT_EQ(lumo::FillGameConfig::classes_text, (std::vector<std::string>{"fine\n"}));
    // One path climbs out with "..", the other starts at the file system's root; each is logged as
    // the settings wrote it.
    EXPECT_EQ(Lines("level missing"),
              (std::vector<std::string>{"level missing, skipped: ../../../etc/passwd",
                                        "level missing, skipped: /etc/passwd"}));
    // The chart text and both script catalogues stay empty as well.
    EXPECT_TRUE(lumo::MusicGameConfig::class_1_text.empty());
    EXPECT_TRUE(lumo::DialogueConfig::dialogues.empty());
    EXPECT_TRUE(lumo::DialogueConfig::bubbleDialogues.empty());
}

// A settings file that gives every key of the field tables its own value: each field must end up
// holding it, so two rows sharing a member, or a row read as the wrong kind, cannot pass (the
// complete set above pins the keys' spelling against real content).
TEST_F(LoadConfigsTest, EveryRowOfTheSettingTablesIsReadIntoItsMember) {
    lumo::test::TempDir assets;
    // A clip has to be a real sound file, so one is copied from the fixture; the other files can
    // be written as plain text.
    const std::filesystem::path wav =
        lumo::test::ConfigFixture("complete") / "external/sounds/beep.wav";
    std::filesystem::create_directories(assets / "external/sounds");
    std::filesystem::copy_file(wav, assets / "external/sounds/beep.wav");
    std::string settings;
    // Goes by the tables themselves, so a new row of a known kind is covered without a change
    // here. A new kind needs its own case in the switch.
    for (const lumo::SettingStore& store : lumo::SettingStores())
        for (const lumo::SettingField& field : store.fields) {
            const std::string key(field.key);
            // Resource names end at their first full stop, so the file's name has none.
            std::string file = "texts/" + key;
            // For example, the key "fill_game.classes" gets the file "texts/fill_game_classes".
            std::replace(file.begin(), file.end(), '.', '_');
            switch (field.kind) {
                case lumo::SettingKind::Text:
                    // The key serves as its own value, which makes each text unique.
                    settings += key + " = " + key + "\n";
                    break;
                case lumo::SettingKind::Number:
                    // Any number but 0 would do, as 0 is what a missing or unreadable number
                    // gives.
                    settings += key + " = 7\n";
                    break;
                case lumo::SettingKind::FileText:
                case lumo::SettingKind::LevelTexts:
                    // The setting holds the path and the file holds the key, so a member that
                    // received the path instead of the file's text fails.
                    assets.Write("external/" + file + ".txt", key);
                    settings += key + " = " + file + "\n";
                    break;
                case lumo::SettingKind::Clip:
                    // All clips name the same file, so for them only the presence of a clip is
                    // checked.
                    settings += key + " = sounds/beep\n";
                    break;
            }
        }
    assets.Write("external/configs/game_setting.txt", settings);
    OpenFolder(assets.Path());
    BootToEnd();
    for (const lumo::SettingStore& store : lumo::SettingStores())
        for (const lumo::SettingField& field : store.fields) {
            // Adds the store and the member to any failure below, as the checks themselves are the
            // same for every row.
            SCOPED_TRACE(std::string(store.name) + "::" + std::string(field.name));
            const std::string key(field.key);
            // Each row holds a typed pointer to its member, and the lambda is built once for each
            // of those types. The branches have to be chosen at compile time, because comparing a
            // number with a text would not compile.
            std::visit(
                [&key](const auto* member) {
                    using T = std::remove_cv_t<std::remove_pointer_t<decltype(member)>>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        EXPECT_EQ(*member, key);
                    } else if constexpr (std::is_same_v<T, float>) {
                        EXPECT_EQ(*member, 7);
                    } else if constexpr (std::is_same_v<T, lumo::ClipRef>) {
                        EXPECT_TRUE(*member);
                    } else {
                        // What remains is the list of level texts, which has one entry because the
                        // settings name one level for the key.
                        EXPECT_EQ(*member, std::vector<std::string>{key});
                    }
                },
                field.member);
            // Only some fields keep the names of the files they were read from. The names are
            // stored as the settings write them, without the external folder or the extension.
            if (field.sourceFiles) {
                std::string file = "texts/" + key;
                std::replace(file.begin(), file.end(), '.', '_');
                EXPECT_EQ(*field.sourceFiles, std::vector<std::string>{file});
            }
        }
    // Resetting goes through the same tables; the checks below sample a list of files, a text, a
    // number, a list of levels and a clip.
    for (const lumo::SettingStore& store : lumo::SettingStores()) ResetSettingFields(store);
    EXPECT_TRUE(lumo::FillGameConfig::classes_files.empty());
    EXPECT_TRUE(lumo::GameSettingConfig::menu_bgm_name.empty());
    EXPECT_EQ(lumo::FillGameConfig::bubble_delay, 0);
    EXPECT_TRUE(lumo::BoxPuzGameConfig::classes_text.empty());
    EXPECT_FALSE(lumo::MusicGameConfig::dialogue_music);
}

TEST(LoadConfigsLinks, ALevelLinkedToAFileOutsideTheAssetsIsRefused) {
    lumo::test::FreshGameStores stores;
    lumo::test::TempDir dir;
    dir.Write("secret.txt", "secret");
    // The linked level comes first, so the second one also shows that a refusal does not end the
    // list.
    dir.Write("assets/external/configs/game_setting.txt",
              "fill_game.classes = levels/out\nfill_game.classes = levels/in\n");
    dir.Write("assets/external/levels/in.txt", "inside\n");
    // The link's own path lies inside the assets, so nothing in its name gives it away; only where
    // it leads does.
    std::filesystem::create_symlink(dir / "secret.txt", dir / "assets/external/levels/out.txt");
    lumo::test::TestEngine t(dir / "assets");
    auto* host = t.scene().CreateObject("GE")->AddComponent<LoadingHost>();
    host->Boot();
    // There are no clips to wait for here, so these frames have to be enough; the check after them
    // makes sure.
    t.Step(20);
    ASSERT_TRUE(host->finished);
    // The refused level is left out altogether, neither as the linked file's text nor as an empty
    // entry.
    EXPECT_EQ(lumo::FillGameConfig::classes_text, (std::vector<std::string>{"inside\n"}));
    const auto refused =
        lumo::test::LinesStartingWith(t.engine->GetLog().Captured(), "resource refused");
    EXPECT_EQ(refused, (std::vector<std::string>{
                           "resource refused (outside the assets folder): external/levels/out"}));
}

}  // namespace
