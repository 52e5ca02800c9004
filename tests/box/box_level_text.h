#pragma once
// Box levels for tests written as their board rows alone; the header is filled in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/box/box_puz_class_data.h"
#include "game/box/box_puz_rules.h"

namespace lumo::test {

// A level text with the given rows; the width is the longest row's length.
inline std::string BoxLevelText(const std::vector<std::string>& rows, int bestStep = 10,
                                const std::string& type = "time",
                                const std::string& bubbles = "box_bubble") {
    std::size_t width = 0;
    for (const std::string& row : rows) width = std::max(width, row.size());
    std::string text = std::to_string(width) + "\n" + std::to_string(rows.size()) +
                       "\nwin_0 win_1 win_2 win_3\n" + type + "\n" + bubbles + "\nbox_bgm\n" +
                       std::to_string(bestStep) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// The corridor most box tests play: a walk, then pushes; the box reaches the goal on the third
// move, so three moves right win it.
// p . b . g
// . . . . .
inline const std::string kBoxCorridor = BoxLevelText({"p1b1g", "11111"}, 3);

inline box::LevelStart BoxLevel(const std::vector<std::string>& rows) {
    BoxPuzClassData data;
    const auto problem = data.ParseFromData(BoxLevelText(rows));
    EXPECT_EQ(problem, std::nullopt);
    box::LevelBuild build = box::BuildLevel(data);
    EXPECT_TRUE(build.level) << build.problem;
    return build.level ? *build.level : box::LevelStart{};
}

}  // namespace lumo::test
