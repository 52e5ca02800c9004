// Box levels: the format, the pieces, boxes that can never reach a goal, the fewest moves that
// win against the reference step count, and step bubbles that can never show.

#include <chrono>
#include <cstdio>
#include <map>
#include <set>

#include "game/box/box_level_solver.h"
#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_rules.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

// The header's line numbers in a level file.
constexpr int kWinDialoguesLine = 3;
constexpr int kBubbleTypeLine = 4;
constexpr int kBubblesLine = 5;
constexpr int kMusicLine = 6;
constexpr int kBestStepLine = 7;
constexpr int kFirstRowLine = 8;

int LineInReason(const std::string& reason) {
    int line = 0;
    return std::sscanf(reason.c_str(), "line %d", &line) == 1 ? line : 0;
}

// Compares names with the catalogues and opens no file itself. The sounds catalogue is filled by
// CheckListFiles, so that pass has to run first, or a valid music name would be reported as
// unknown. Empty names are skipped throughout.
void CheckNames(Content& content, const std::string& file, const BoxPuzClassData& level) {
    Diagnostics& out = content.Out();
    for (const std::string& name : level.winDialogues)
        if (!name.empty() && !content.dialogues.contains(name))
            out.Error(file, kWinDialoguesLine,
                      "dialogue '" + name + "' is not in the dialogue folder");
    // Counts list entries, including empty ones: three names plus one empty entry make four and
    // give no warning.
    if (level.winDialogues.size() < 4)
        out.Warning(file, kWinDialoguesLine,
                    std::to_string(level.winDialogues.size()) +
                        " win dialogues for four step ranges: the ranges wrap around the list");
    for (const std::string& name : level.bubbleDialogues)
        if (!name.empty() && !content.bubbles.contains(name))
            out.Error(file, kBubblesLine,
                      "bubble script '" + name + "' is not in the bubble folder");
    if (!level.IsTimeType() && !level.IsStepType() && !level.bubbleDialogues.empty())
        out.Warning(file, kBubbleTypeLine,
                    "bubble type '" + level.bubblePlayerType +
                        "' is neither 'time' nor 'step': the level shows no bubbles");
    if (!level.bgmName.empty() && !content.sounds.contains(level.bgmName))
        out.Error(file, kMusicLine, "music '" + level.bgmName + "' is not in sfx.txt");
}

// Which bubble indices the step counts of play can ever reach: every count from 1 up is passed
// on the way, and past 2.5 x bestStep + 10 nothing new is due.
void CheckStepBubbles(Content& content, const std::string& file, const BoxPuzClassData& level) {
    if (!level.IsStepType()) return;
    std::set<int> reached;
    std::map<int, int> firstStep;
    // Goes further than the last step at which something new can fall due: with reference steps 10
    // the loop runs to 50, while 2.5 x 10 + 10 is 35. The caller reports a reference of 0 or less
    // but carries on, so max keeps the range at 20 steps or more.
    const long last = 3L * std::max(level.bestStep, 0) + 20;
    for (int step = 1; step <= last; ++step)
        if (auto index = level.GetStepBubbleIndexByStep(step)) {
            reached.insert(*index);
            // Steps rise and emplace never overwrites, so the smallest step for an index stays.
            // The last loop relies on each reached index having an entry here.
            firstStep.emplace(*index, step);
        }
    for (std::size_t i = 0; i < level.bubbleDialogues.size(); ++i)
        if (!level.bubbleDialogues[i].empty() && !reached.contains(static_cast<int>(i)))
            content.Out().Warning(file, kBubblesLine,
                                  "bubble '" + level.bubbleDialogues[i] + "' (number " +
                                      std::to_string(i + 1) +
                                      ") can never show: no step count "
                                      "reaches it with reference steps " +
                                      std::to_string(level.bestStep));
    // The opposite case to the loop above: a step count asks for a bubble past the end of the
    // list. With three bubbles, index 3 is reported as number 4, because messages count from 1.
    for (int index : reached)
        if (index >= static_cast<int>(level.bubbleDialogues.size()))
            content.Out().Warning(file, kBubblesLine,
                                  "step " + std::to_string(firstStep[index]) +
                                      " is due bubble number " + std::to_string(index + 1) +
                                      ", but the level names only " +
                                      std::to_string(level.bubbleDialogues.size()));
}

// Runs the cheap checks before the search, which may use the whole time limit. Needs a level that
// BuildLevel accepted, since it works on the built board and pieces and takes only the reference
// steps from the parsed data.
void CheckSolution(Content& content, const std::string& file, const BoxPuzClassData& level,
                   const box::LevelStart& start) {
    Diagnostics& out = content.Out();
    int goals = 0;
    for (char16_t c : start.board.floor) goals += c == BoxPuzClassData::CHAR_GOAL;
    const int boxes = static_cast<int>(start.pieces.boxes.size());
    // Every box needs a goal of its own, so with too few goals the search has nothing left to
    // prove and is skipped. Spare goals are accepted.
    if (goals < boxes) {
        out.Error(file, kFirstRowLine,
                  std::to_string(boxes) + " boxes but only " + std::to_string(goals) +
                      " goals: it cannot be won");
        return;
    }
    for (const box::Cell& cell : box::BoxesThatCannotReachAGoal(start.board, start.pieces))
        out.Error(file, kFirstRowLine + cell.y,
                  "the box in column " + std::to_string(cell.x + 1) + " can never reach a goal");

    // Set anew for each level, so a slow level takes no time from the next. The steady clock keeps
    // the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(content.Options().solveLimitSeconds);
    box::SolveLimits limits;
    limits.stop = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    const box::SolveResult result = box::SolveBoxLevel(start.board, start.pieces, limits);
    const std::string best = std::to_string(level.bestStep);
    switch (result.outcome) {
        case box::SolveOutcome::Unsolvable:
            out.Error(file, 0, "cannot be won: no sequence of moves brings every box onto a goal");
            break;
        // Only a warning: running out of time shows neither that the level can be won nor that it
        // cannot.
        case box::SolveOutcome::GaveUp:
            out.Warning(file, kBestStepLine, "not proven: the search stopped at its limit");
            break;
        case box::SolveOutcome::Solved: {
            // The length of the returned solution is taken as the minimum, so SolveBoxLevel has to
            // return a shortest one. With 18 moves, a reference of 18 gives no finding, 17 is
            // reported as below and 20 as above.
            const int fewest = static_cast<int>(result.moves.size());
            if (level.bestStep < fewest)
                out.Warning(file, kBestStepLine,
                            "reference steps " + best + " are below the fewest moves (" +
                                std::to_string(fewest) +
                                "), so the best step range is harder to reach than meant");
            else if (level.bestStep > fewest)
                out.Warning(file, kBestStepLine,
                            "reference steps " + best + " are above the fewest moves (" +
                                std::to_string(fewest) + ")");
            break;
        }
    }
}

}  // namespace

// Findings build up per level, and only a failed parse or build moves on to the next file. Names
// and bubbles are checked before the build, so a level with a broken board still gets those
// findings.
void CheckBoxLevels(Content& content) {
    for (const NamedFile& named : content.boxLevels) {
        const std::string& file = named.file;
        BoxPuzClassData level;
        // A file that cannot be read is parsed as empty text, so it takes the same path as an
        // empty level.
        if (auto bad = level.ParseFromData(content.ReadText(file).value_or(""))) {
            content.Out().Error(file, LineInReason(*bad), *bad);
            continue;
        }
        if (level.bestStep <= 0)
            content.Out().Error(file, kBestStepLine, "reference steps must be above 0");
        CheckNames(content, file, level);
        CheckStepBubbles(content, file, level);
        const box::LevelBuild build = box::BuildLevel(level);
        // Without a built level there is no board to search. The builder's own reason is placed on
        // the first board row.
        if (!build.level) {
            content.Out().Error(file, kFirstRowLine, build.problem);
            continue;
        }
        CheckSolution(content, file, level, *build.level);
    }
}

}  // namespace lumo::check
