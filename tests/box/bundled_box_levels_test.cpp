// The box levels shipped with the game, read through the game's own start-up loading: at least
// four, each well-formed and written out in full, each naming only content that exists, and
// each with its reference step count proven to be the fewest moves that win it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/box/box_level_solver.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_rules.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/text_fields.h"
#include "tests/config/loading_boot.h"
#include "tests/support/game_stores.h"
#include "tests/support/test_engine.h"

namespace lumo {
namespace {

// Loads the shipped content once per test and parses every level text in order, so levels[k]
// always belongs to classes_text[k]; the tests below index both with the same k. A failed
// assertion in SetUp keeps the test body from running on half-loaded levels.
struct BundledBoxLevelsTest : testing::Test {
    void SetUp() override {
        auto* boot = t.scene().CreateObject("GE")->AddComponent<test::LoadingBoot>();
        boot->Start();
        // Start only begins the loading; stepping the engine carries it on, and the level texts
        // are read only after the boot reports that it finished.
        t.Step(60);
        ASSERT_TRUE(boot->finished);
        for (const std::string& text : BoxPuzGameConfig::classes_text) {
            BoxPuzClassData& level = levels.emplace_back();
            ASSERT_EQ(level.ParseFromData(text), std::nullopt) << text;
        }
    }

    test::FreshGameStores stores;  // before the engine, which reads them
    test::TestEngine t{std::filesystem::path(LUMO_SOURCE_DIR) / "assets"};
    std::vector<BoxPuzClassData> levels;
};

TEST_F(BundledBoxLevelsTest, AtLeastFourLevelsEachHarderThanTheOneBefore) {
    ASSERT_GE(levels.size(), 4u);
    // Starts at 1 because each level is compared with the one before it. The comparison is strict,
    // so two levels with the same step count fail. Messages number levels from 1.
    for (std::size_t k = 1; k < levels.size(); ++k)
        EXPECT_GT(levels[k].bestStep, levels[k - 1].bestStep) << "level " << k + 1;
}

TEST_F(BundledBoxLevelsTest, BoardsAreWrittenOutInFull) {
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const std::vector<std::string> lines =
            SplitLinesDroppingCarriageReturns(BoxPuzGameConfig::classes_text[k]);
        // The board begins at the eighth line, after seven header lines, so the text must have at
        // least those seven. Empty rows at the end are dropped next, so a closing newline does not
        // count towards the height; an empty row inside the board stays and fails the width check.
        std::vector<std::string> rows(lines.begin() + 7, lines.end());
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        EXPECT_EQ(static_cast<int>(rows.size()), levels[k].height) << "level " << k + 1;
        // Rows are measured in the raw text, not in the parsed board, so a row that lost its
        // trailing blanks shows up here as too short.
        for (const std::string& row : rows)
            EXPECT_EQ(static_cast<int>(row.size()), levels[k].width)
                << "level " << k + 1 << ": " << row;

        const box::LevelBuild build = box::BuildLevel(levels[k]);
        ASSERT_TRUE(build.level) << "level " << k + 1 << ": " << build.problem;
        // A reference into build, which has to stay alive while the goals are counted. Goals
        // belong to the floor and boxes to the pieces, so the two are counted from separate
        // places.
        const auto& floor = build.level->board.floor;
        const auto goals = std::count(floor.begin(), floor.end(), BoxPuzClassData::CHAR_GOAL);
        EXPECT_EQ(static_cast<std::size_t>(goals), build.level->pieces.boxes.size())
            << "level " << k + 1 << ": one goal for every box";
    }
}

TEST_F(BundledBoxLevelsTest, BestStepIsTheFewestMovesThatWin) {
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const box::LevelBuild build = box::BuildLevel(levels[k]);
        ASSERT_TRUE(build.level) << build.problem;
        const box::SolveResult result = box::SolveBoxLevel(build.level->board, build.level->pieces);
        // Any other outcome stops the test here, since the move list is a shortest solution only
        // when the solver reports the level solved.
        ASSERT_EQ(result.outcome, box::SolveOutcome::Solved) << "level " << k + 1;
        EXPECT_EQ(static_cast<int>(result.moves.size()), levels[k].bestStep) << "level " << k + 1;

        // Replays the solution from a fresh start through the move rules, so the result does not
        // rest on the solver's word alone. Every move must be accepted: a refused one would be
        // counted in the length without changing the board.
        box::PlayState state = box::StartPlay(build.level->pieces);
        for (box::Cell move : result.moves)
            ASSERT_TRUE(box::TryMove(build.level->board, state, move.x, move.y).Accepted());
        EXPECT_TRUE(box::IsWon(build.level->board, state.pieces)) << "level " << k + 1;
    }
}

TEST_F(BundledBoxLevelsTest, EveryNameALevelGivesIsInTheContent) {
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const BoxPuzClassData& level = levels[k];
        const std::string which = "level " + std::to_string(k + 1);
        EXPECT_EQ(level.winDialogues.size(), 4u) << which << ": one win dialogue per step range";
        for (const std::string& name : level.winDialogues)
            EXPECT_TRUE(ResUtils::LoadDialogue(name)) << which << ": dialogue '" << name << "'";
        EXPECT_TRUE(ResUtils::LoadSFX(level.bgmName))
            << which << ": music '" << level.bgmName << "'";
        // Fatal, because the bubble checks below depend on which of the two types the level has.
        ASSERT_TRUE(level.IsTimeType() || level.IsStepType()) << which << ": bubble type";
        // A step level may leave the places of bubbles that no step count reaches empty.
        std::set<int> reached;
        if (level.IsStepType()) {
            // Every bubble index that some step count reaches must have a name.
            for (int step = 0; step <= 3 * level.bestStep + 20; ++step)
                if (auto index = level.GetStepBubbleIndexByStep(step)) {
                    EXPECT_LT(*index, static_cast<int>(level.bubbleDialogues.size()))
                        << which << ": step " << step;
                    // Recorded even when the index is out of range; the loop below visits only
                    // existing places, so such an entry has no effect there.
                    reached.insert(*index);
                }
        }
        for (std::size_t i = 0; i < level.bubbleDialogues.size(); ++i) {
            const std::string& name = level.bubbleDialogues[i];
            // Only an empty place that no tried step reaches is skipped. A name that is given is
            // looked up even if unreached, and in a time level reached stays empty, so every place
            // must hold a name that loads.
            if (name.empty() && level.IsStepType() && !reached.contains(static_cast<int>(i)))
                continue;
            EXPECT_TRUE(ResUtils::LoadBubbleDialogue(name)) << which << ": bubble '" << name << "'";
        }
    }
}

}  // namespace
}  // namespace lumo
