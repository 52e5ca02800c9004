// Reading beat charts: the six-slot example and the ways the same chart may be written, the
// characters that take time and those that do not, and the texts that give no chart at all.

#include "game/music/music_game_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/music/beat_rules.h"

namespace lumo {
namespace {

using Slots = std::vector<bool>;

// Beats stand in slots 0, 2 and 5, the digits 101 and 001 read as one run. Every accepted spelling
// of the six-slot chart below is compared with this one list.
const Slots kSixSlots{true, false, true, false, false, true};

// At 4 slots a second a slot lasts 1 / 4 = 0.25 s and a beat falls due half a slot after its slot
// begins. Slot 2 gives 2 * 0.25 + 0.125 = 0.625 and slot 5 gives 1.25 + 0.125 = 1.375. These
// values are exact in binary, so plain equality is enough for the floats.
TEST(MusicGameDataTest, SixSlotExampleHasItsBeatsInTheMiddleOfTheirSlots) {
    MusicGameData data;
    EXPECT_EQ(data.ParseFromData("4\n101\n001"), std::nullopt);
    EXPECT_EQ(data.frame, 4);
    EXPECT_EQ(data.beats, kSixSlots);
    EXPECT_EQ(data.beatItval, 0.25f);
    EXPECT_EQ(data.halfBeatItval, 0.125f);
    EXPECT_EQ(music::DueTime(data, 0, 0), 0.125f);
    EXPECT_EQ(music::DueTime(data, 0, 2), 0.625f);
    EXPECT_EQ(music::DueTime(data, 0, 5), 1.375f);
}

// Shared by the accepted spellings and the broken charts; the name only labels a failing case in
// the trace.
struct Spelling {
    const char* name;
    const char* text;
};

TEST(MusicGameDataTest, LineBreaksTabsAndLineEndsTakeNoTime) {
    const Spelling spellings[] = {
        {"one line", "4\n101001"},
        {"tabs between digits", "4\n1\t0\t1\n0\t0\t1"},
        {"tabs only", "4\n\t\t101\t\n001"},
        {"trailing break", "4\n101\n001\n"},
        {"empty last line", "4\n101\n001\n\n"},
        {"CR LF", "4\r\n101\r\n001\r\n"},
        {"spaces around the number", "  4 \n101\n001"},
        {"tab after the number", "4\t\n101\n001"},
        {"a plus sign", "+4\n101\n001"},
        {"wrapped anywhere", "4\n1\n0\n1\n\n001"},
    };
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(s.name);
        MusicGameData data;
        EXPECT_EQ(data.ParseFromData(s.text), std::nullopt);
        EXPECT_EQ(data.frame, 4);
        EXPECT_EQ(data.beats, kSixSlots);
    }
}

// The slot count follows characters, not bytes: the full-width digit is three bytes in UTF-8 but
// adds a single false.
TEST(MusicGameDataTest, EveryOtherCharacterIsOneEmptySlot) {
    struct Case {
        const char* text;
        Slots slots;
    };
    // The full-width literal is split in two because a hex escape takes every hex digit after it
    // and would swallow the 1 that follows.
    const Case cases[] = {
        {"4\n1 0 1", {true, false, false, false, true}},  // each space is an extra slot
        {"2\nx1a", {false, true, false}},
        {"2\n1\xEF\xBC\x91"
         "1",
         {true, false, true}},  // a full-width 1 is one empty slot
        {"2\n0000", {false, false, false, false}},
        {"2\n 1", {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MusicGameData data;
        EXPECT_EQ(data.ParseFromData(c.text), std::nullopt);
        EXPECT_EQ(data.beats, c.slots);
    }
}

// A chart without slots is still a readable one: no problem is returned and the number is kept,
// unlike the broken charts below, which leave it at 0.
TEST(MusicGameDataTest, FirstLineAloneIsAChartWithoutSlots) {
    for (const char* text : {"4", "4\n", "4\n\n\n", "4\r\n"}) {
        SCOPED_TRACE(text);
        MusicGameData data;
        EXPECT_EQ(data.ParseFromData(text), std::nullopt);
        EXPECT_EQ(data.frame, 4);
        EXPECT_TRUE(data.beats.empty());
    }
}

TEST(MusicGameDataTest, CrOnlyLineEndsMakeOneLine) {
    MusicGameData data;
    // The digits run together into one large first line and no slot string.
    EXPECT_EQ(data.ParseFromData("4\r101\r001"), std::nullopt);
    // The carriage returns drop out without ending a line, so 4, 101 and 001 join into 4101001,
    // which still fits an int.
    EXPECT_EQ(data.frame, 4101001);
    EXPECT_TRUE(data.beats.empty());
    // With anything but digits the single line is no whole number at all.
    EXPECT_NE(data.ParseFromData("4\r1 0 1\r"), std::nullopt);
    // In the second text the spaces stay between the digits, and a number with inner spaces is
    // refused.
    EXPECT_TRUE(data.beats.empty());
}

// Zero and negative numbers are refused here although ReadChartInteger itself accepts a value such
// as -3, so the chart needs a positive number on top of a readable one.
TEST(MusicGameDataTest, UnreadableChartsHaveNoSlotsAndSayWhy) {
    const Spelling broken[] = {
        {"missing text", ""},
        {"a word", "four\n101"},
        {"empty first line", "\n101"},
        {"a fraction", "4.5\n101"},
        {"digits then a word", "4 beats\n101"},
        {"zero", "0\n101"},
        {"negative", "-4\n101"},
        {"too large", "99999999999\n101"},
        {"a sign alone", "+\n101"},
    };
    for (const Spelling& s : broken) {
        SCOPED_TRACE(s.name);
        MusicGameData data;
        data.ParseFromData("8\n1111");  // what a reused object held before must go
        std::optional<std::string> problem = data.ParseFromData(s.text);
        // Has to stop the test on failure, since the next line dereferences the optional.
        ASSERT_NE(problem, std::nullopt);
        EXPECT_FALSE(problem->empty());
        EXPECT_TRUE(data.beats.empty());
        EXPECT_EQ(data.frame, 0);
        // The slot length is reset along with the rest: the 8 read before would have left 1 / 8 =
        // 0.125 here.
        EXPECT_EQ(data.beatItval, 0.0f);
    }
}

TEST(MusicGameDataTest, ChartIntegerReadsLikeTheUsualIntegerReader) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The limits are those of a 32-bit int: 2147483647 is read, while one more gives no value
    // instead of wrapping. The smallest value comes from numeric_limits because 2147483648, before
    // its minus sign applies, does not fit an int.
    const Case cases[] = {
        {"8", 8},
        {" 8 ", 8},
        {"\t-3", -3},
        {"+12", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"0x10", std::nullopt},
        {"\xEF\xBC\x98", std::nullopt},  // a full-width 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadChartInteger(c.text), c.value);
    }
}

}  // namespace
}  // namespace lumo
