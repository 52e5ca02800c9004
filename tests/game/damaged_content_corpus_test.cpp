// The damaged-content corpus: each folder under tests/fixtures/damaged holds one fault, laid over
// the two-level fill fixture (and links.txt: links made when the test runs, since a link out of
// the folder cannot travel in the repository). The game boots each into the menu, plays into the
// fill game, and the log names the file and the reason given in the folder's expect.txt.
//
// A fault in a mode's pieces or in the windows' frames also names, in mode.txt, what it is played
// in (BoxPuz, Music, Windows: the menu's windows, then into the fill game, or FillSymbols: the
// fill game with the colour symbols on); laid over that mode's fixture, it is booted into the mode
// and played there, and stand_ins.txt names the objects that must show a stand-in while they are
// on screen ("path image", the image "none" for the plain panel drawn without a picture).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/key.h"
#include "game/box/box_puz_game.h"
#include "game/box/box_puz_player.h"
#include "game/config/player_settings.h"
#include "game/director/ge.h"
#include "game/menu/about_ui.h"
#include "game/menu/confirm_ui.h"
#include "game/menu/menu_ui.h"
#include "game/menu/setting_ui.h"
#include "game/menu/tutorial_ui.h"
#include "game/music/beat_rules.h"
#include "game/music/music_game.h"
#include "tests/support/game_run.h"
#include "tests/support/test_engine.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(LUMO_TEST_FIXTURES) / "damaged";

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> Faults() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The base content with the fault laid over it.
void LayOut(const std::string& fault, const fs::path& assets,
            const std::string& base = "fill/two_levels") {
    fs::copy(lumo::test::GameFixture(base), assets, fs::copy_options::recursive);
    fs::copy(kCorpus / fault / "external", assets / "external",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const std::string& link : Lines(kCorpus / fault / "links.txt")) {
        const std::size_t arrow = link.find(" -> ");
        ASSERT_NE(arrow, std::string::npos) << link;
        const fs::path at = assets / "external" / link.substr(0, arrow);
        fs::create_directories(at.parent_path());
        fs::create_symlink(link.substr(arrow + 4), at);
    }
}

// From the menu's start button into the fill game, past its dialogue and tutorial.
void PlayIntoTheFillGame(lumo::test::GameRun& run) {
    run.Click("MenuUI/root/menus/m_btnStart");
    for (int i = 0; i < 40 && !run.Active("FillGameRoot"); ++i) {
        if (run.Active("TutorialUI"))
            run.Click("TutorialUI/root/bg/m_btnClose");
        else
            run.D().Click({640, 360});
        run.Seconds(0.3);
    }
    EXPECT_TRUE(run.Active("FillGameRoot")) << "the fill game started";
    if (lumo::test::GameRun::DialogueShown()) {
        EXPECT_TRUE(run.FinishDialogue());
    }
    run.Seconds(6);  // long enough for the level's first bubbles
}

void ExpectTheLogNamesTheFault(const lumo::test::GameRun& run, const std::string& fault) {
    const std::vector<std::string> expected = Lines(kCorpus / fault / "expect.txt");
    ASSERT_FALSE(expected.empty()) << "every fault says what the log must name";
    for (const std::string& line : expected) {
        EXPECT_TRUE(run.LogHas(line)) << line;
        EXPECT_LE(run.CountLog(line), 1) << "logged once: " << line;
    }
    EXPECT_EQ(run.CountLog("routine failed"), 0);
}

class DamagedContent : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedContent, BootsToTheMenuPlaysIntoTheFillGameAndNamesTheFault) {
    lumo::test::TempDir dir;
    LayOut(GetParam(), dir / "assets");
    lumo::SceneOptions options;
    options.firstMode = lumo::GameState::Menu;
    lumo::test::GameRun run(options, dir / "assets");
    run.Boot();
    ASSERT_NE(lumo::MenuUI::I(), nullptr);
    EXPECT_TRUE(lumo::MenuUI::I()->IsShown());
    PlayIntoTheFillGame(run);
    ExpectTheLogNamesTheFault(run, GetParam());
}

// Every object stand_ins.txt names is there, shown, and shows the stand-in.
void ExpectStandIns(lumo::test::GameRun& run, const std::string& fault) {
    const std::vector<std::string> lines = Lines(kCorpus / fault / "stand_ins.txt");
    ASSERT_FALSE(lines.empty()) << "a mode's fault names the stand-ins it shows";
    for (const std::string& line : lines) {
        const std::size_t space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        const std::string path = line.substr(0, space);
        const std::string image = line.substr(space + 1);
        const nlohmann::json entry = run.EntryOf(path);
        ASSERT_TRUE(entry.is_object()) << "no object " << path;
        EXPECT_EQ(entry["activeInHierarchy"], true) << path;
        if (image == "none")
            EXPECT_TRUE(entry["image"].is_null()) << path;
        else
            EXPECT_EQ(entry["image"], image) << path;
    }
}

bool TutorialShown() {
    return lumo::TutorialUI::I() && lumo::TutorialUI::I()->IsShown();
}

// A mode's start dialogue, then its tutorial page, closed.
void PastTheStartDialogueAndTutorial(lumo::test::GameRun& run) {
    ASSERT_TRUE(run.StepUntil([] { return lumo::test::GameRun::DialogueShown(); }, 10));
    ASSERT_TRUE(run.FinishDialogue());
    ASSERT_TRUE(run.StepUntil(TutorialShown, 10));
    run.Click("TutorialUI/root/bg/m_btnClose");
}

// The first fixture level (the player, a floor cell, the box and the goal in a row) won by two
// pushes to the right; the stand-ins are looked at with the box on its goal.
void PlayTheBoxGame(lumo::test::GameRun& run, const std::string& fault) {
    PastTheStartDialogueAndTutorial(run);
    lumo::BoxPuzGame* game = lumo::BoxPuzGame::I();
    ASSERT_NE(game, nullptr);
    auto settled = [game] { return game->player.Get() && !game->freezeInput; };
    ASSERT_TRUE(run.StepUntil(settled, 10));
    run.D().PressKey(engine::Key::Right);
    ASSERT_TRUE(run.StepUntil(settled, 3));
    run.D().PressKey(engine::Key::Right);
    ASSERT_TRUE(run.StepUntil([] { return lumo::test::GameRun::DialogueShown(); }, 3));
    EXPECT_EQ(run.StateOf("BoxPuzGameRoot/BoxPuzGame")["gameEnd"], true) << "the level is won";
    ExpectStandIns(run, fault);
}

// The first chart, every beat hit on its due time; the stand-ins are looked at as it begins,
// with its first beat on the lane and the press's light about to flash.
void PlayTheRhythmGame(lumo::test::GameRun& run, const std::string& fault) {
    PastTheStartDialogueAndTutorial(run);
    lumo::MusicGame* game = lumo::MusicGame::I();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(run.StepUntil(
        [game] {
            return game->state == lumo::MusicGame::State::Music0 && game->data &&
                   !game->musicBeatFinished && !game->beats.empty();
        },
        30));
    std::vector<float> due;
    for (int k = 0; k < game->data->SlotCount(); ++k)
        if (game->data->beats[static_cast<std::size_t>(k)])
            due.push_back(lumo::music::DueTime(*game->data, game->startTimestamp, k));
    ASSERT_FALSE(due.empty());
    ExpectStandIns(run, fault);
    for (float d : due) {
        while (run.E().GetTime().time + engine::Engine::kHeadlessStep < d - 1e-4) run.Step();
        run.D().KeyDown(engine::Key::Space);
        run.D().KeyUp(engine::Key::Space);
    }
    ASSERT_TRUE(run.StepUntil([game] { return game->musicBeatFinished; }, 30));
    EXPECT_EQ(run.StateOf("MusicGameRoot/MusicGame")["hits"], static_cast<int>(due.size()));
}

// The settings and about windows opened from the menu and closed, then into the fill game by
// its tutorial.
void PlayTheWindows(lumo::test::GameRun& run, const std::string& fault) {
    run.Click("MenuUI/root/menus/m_btnSetting");
    ASSERT_TRUE(lumo::SettingUI::I() && lumo::SettingUI::I()->IsShown());
    run.Click("SettingUI/root/bg/content/m_btnClose");
    EXPECT_FALSE(lumo::SettingUI::I()->IsShown());
    run.Click("MenuUI/root/menus/m_btnAbout");
    ASSERT_TRUE(lumo::AboutUI::I() && lumo::AboutUI::I()->IsShown());
    run.Click("AboutUI/root/m_btnClose");
    EXPECT_FALSE(lumo::AboutUI::I()->IsShown());
    run.Click("MenuUI/root/menus/m_btnStart");
    ASSERT_TRUE(run.StepUntil(
        [&] {
            if (lumo::test::GameRun::DialogueShown()) run.D().Click({640, 360});
            return TutorialShown();
        },
        20));
    // Each window is looked at while it is up: the tutorial now, the others shown again (the
    // question as the fill game asks it when a level is lost).
    lumo::SettingUI::I()->Show();
    lumo::AboutUI::I()->Show();
    ASSERT_NE(lumo::ConfirmUI::I(), nullptr);
    lumo::ConfirmUI::I()->Show("再来一次？", nullptr, nullptr);
    run.Step(2);
    ExpectStandIns(run, fault);
    run.Click("ConfirmUI/root/bg/bg2/buttons/m_btnCancel");
    EXPECT_FALSE(lumo::ConfirmUI::I()->IsShown());
    lumo::SettingUI::I()->Close();
    lumo::AboutUI::I()->Close();
    run.Click("TutorialUI/root/bg/m_btnClose");
    EXPECT_TRUE(run.StepUntil([&] { return run.Active("FillGameRoot"); }, 10));
}

// Into the fill game with the colour symbols turned on, looked at on the board and the palette.
void PlayTheFillGameWithSymbols(lumo::test::GameRun& run, const std::string& fault) {
    lumo::player_settings::SetSwitch(run.E().Prefs(), lumo::player_settings::kColorSymbolsKey,
                                     true);
    PlayIntoTheFillGame(run);
    ExpectStandIns(run, fault);
}

struct ModeOfFault {
    std::string_view word;  // in mode.txt
    const char* base;       // the fixture it is laid over
    lumo::GameState first;
    void (*play)(lumo::test::GameRun&, const std::string&);
};

constexpr ModeOfFault kModes[] = {
    {"BoxPuz", "box/two_levels", lumo::GameState::BoxPuz, PlayTheBoxGame},
    {"Music", "music", lumo::GameState::Music, PlayTheRhythmGame},
    {"Windows", "fill/two_levels", lumo::GameState::Menu, PlayTheWindows},
    {"FillSymbols", "fill/two_levels", lumo::GameState::Menu, PlayTheFillGameWithSymbols},
};

std::vector<std::string> ModeFaults() {
    std::vector<std::string> names;
    for (const std::string& fault : Faults())
        if (fs::exists(kCorpus / fault / "mode.txt")) names.push_back(fault);
    return names;
}

class DamagedPieces : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedPieces, BootsIntoItsModeShowsTheStandInsAndPlays) {
    const std::vector<std::string> word = Lines(kCorpus / GetParam() / "mode.txt");
    ASSERT_EQ(word.size(), 1u);
    const ModeOfFault* mode = nullptr;
    for (const ModeOfFault& m : kModes)
        if (m.word == word[0]) mode = &m;
    ASSERT_NE(mode, nullptr) << "no mode " << word[0];
    lumo::test::TempDir dir;
    LayOut(GetParam(), dir / "assets", mode->base);
    lumo::SceneOptions options;
    options.firstMode = mode->first;
    lumo::test::GameRun run(options, dir / "assets");
    run.Boot();
    mode->play(run, GetParam());
    ExpectTheLogNamesTheFault(run, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Corpus, DamagedContent, ::testing::ValuesIn(Faults()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Corpus, DamagedPieces, ::testing::ValuesIn(ModeFaults()),
                         [](const auto& info) { return info.param; });

}  // namespace
