/*
 * Checks how JSON text becomes an AnimSet and how a track is sampled at a given time. The first
 * tests parse good text and compare the resulting clips, states and triggers; a table of damaged
 * texts then runs through one parameterised test that expects no set and a single log line.
 * Another test goes through LoadAnimSet with files in a temporary folder. The sampling tests skip
 * JSON and build their track by hand, so a failure there points at SampleTrack and not at the
 * parser.
 */
#include "engine/anim/anim_set.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "tests/anim/anim_fixture.h"

namespace engine {
namespace {

TEST(AnimSetParse, ReadsClipsStatesTriggersAndEntry) {
    Log log;
    log.SetEcho(false);
    std::optional<AnimSet> set = ParseAnimSet(test::kFigureAnimations, "figure", log);
    ASSERT_TRUE(set.has_value());
    ASSERT_EQ(set->clips.size(), 3u);
    const AnimClip* hop = set->FindClip("hop");
    ASSERT_NE(hop, nullptr);
    EXPECT_DOUBLE_EQ(hop->length, 0.5);  // taken from the last key
    ASSERT_EQ(hop->tracks.size(), 3u);
    EXPECT_EQ(hop->tracks[1].part, "body/arm");
    // A value has four slots whatever the property is. Slots that a scale does not use stay 0, so
    // a scale of 2, 3 is stored as 2, 3, 1, 0.
    EXPECT_EQ(hop->tracks[1].property, AnimProperty::Scale);
    EXPECT_EQ(hop->tracks[1].keys[0].value, (AnimValue{1, 1, 1, 0}));  // a number is uniform
    EXPECT_EQ(hop->tracks[1].keys[1].value, (AnimValue{2, 3, 1, 0}));  // z defaults to 1
    EXPECT_EQ(hop->tracks[2].keys[0].value, (AnimValue{1, 1, 1, 1}));  // "#ffffff"
    EXPECT_EQ(hop->tracks[2].keys[1].value, (AnimValue{0, 0, 0, 0.5f}));
    EXPECT_DOUBLE_EQ(set->FindClip("idle")->length, 1.0);

    const AnimStateData* idle = set->FindState("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(set->FindState("hop")->next, "idle");
    EXPECT_FALSE(set->FindState("pose")->loop);
    EXPECT_EQ(set->triggers.at("jump"), "hop");
    EXPECT_EQ(set->entry, "idle");
    EXPECT_TRUE(log.Captured().empty());
}

// The text gives only clips, which is enough for a set. The stated length of 2 wins over the last
// key at 1 s, and the two keys spell their colours in different ways.
TEST(AnimSetParse, ClipsAloneAreEnoughAndLengthCanOutlastTheKeys) {
    Log log;
    log.SetEcho(false);
    auto set = ParseAnimSet(
        R"({"clips": {"blink": {"length": 2, "tracks": [
              {"property": "color", "keys": [[0, "#ff000080"], [1, [0, 1, 0]]]}]}}})",
        "blink", log);
    ASSERT_TRUE(set.has_value());
    const AnimClip& blink = set->clips.at("blink");
    EXPECT_DOUBLE_EQ(blink.length, 2.0);
    EXPECT_EQ(blink.tracks[0].part, "");
    // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(blink.tracks[0].keys[0].value[3], 128 / 255.0f, 1e-6);
    // Three numbers leave out alpha, which then becomes 1.
    EXPECT_EQ(blink.tracks[0].keys[1].value, (AnimValue{0, 1, 0, 1}));
    EXPECT_TRUE(set->states.empty());
    EXPECT_TRUE(set->entry.empty());
}

struct BadCase {
    const char* name;
    const char* text;
    const char* reason;  // part of the log line
};
// googletest finds this overload through BadCase's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimSetBadData : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimSetBadData, IsNulloptWithOneLineNamingTheFileAndReason) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    EXPECT_FALSE(ParseAnimSet(GetParam().text, "figures/bad", log).has_value());
    // Asserted, not just expected, because the next line indexes the first entry.
    ASSERT_EQ(log.Captured().size(), 1u);
    const std::string& line = log.Captured()[0];
    // With a start position of 0, rfind can match only at the very beginning, so this tests the
    // prefix.
    EXPECT_EQ(line.rfind("animation data figures/bad: ", 0), 0u) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
}

// Wraps one track's JSON in a clip named "c" by joining adjacent string literals, so body must
// itself be a literal. Commas inside a raw string do not split the macro argument.
#define TRACK(body) R"({"clips": {"c": {"tracks": [)" body R"(]}}})"

INSTANTIATE_TEST_SUITE_P(
    AnimSet, AnimSetBadData,
    ::testing::Values(
        BadCase{"NotJson", "{\"clips\": ", "not valid JSON"},
        BadCase{"NotAnObject", "[1, 2]", "expected an object"},
        BadCase{"NoClips", R"({"states": {}})", "missing \"clips\""},
        BadCase{"UnknownProperty", TRACK(R"({"property": "skew", "keys": [[0, 1]]})"),
                "unknown property \"skew\""},
        BadCase{"NoKeys", TRACK(R"({"property": "rotation", "keys": []})"), "non-empty"},
        BadCase{"KeysOutOfOrder",
                TRACK(R"({"property": "rotation", "keys": [[0.5, 1], [0.2, 2]]})"),
                "earlier than the key before"},
        BadCase{"NegativeTime", TRACK(R"({"property": "rotation", "keys": [[-1, 1]]})"),
                "negative"},
        BadCase{"PositionNeedsTwoNumbers", TRACK(R"({"property": "position", "keys": [[0, [1]]]})"),
                "expected 2 to 3 numbers"},
        BadCase{"RotationIsANumber", TRACK(R"({"property": "rotation", "keys": [[0, "x"]]})"),
                "expected a number"},
        BadCase{"BadHexColour", TRACK(R"({"property": "color", "keys": [[0, "#12345g"]]})"),
                "bad hex digit"},
        BadCase{"KeyIsNotAPair", TRACK(R"({"property": "rotation", "keys": [[0, 1, 2]]})"),
                "[time, value]"},
        BadCase{"StateWithoutClip", R"({"clips": {}, "states": {"idle": {"clip": "idle"}}})",
                "no clip \"idle\""},
        BadCase{"NextWithoutState",
                R"({"clips": {"c": {"tracks": []}}, "states": {"a": {"clip": "c", "next": "b"}}})",
                "next names no state \"b\""},
        BadCase{"TriggerWithoutState", R"({"clips": {}, "triggers": {"go": "run"}})",
                "names no state \"run\""},
        BadCase{"EntryWithoutState", R"({"clips": {}, "entry": "idle"})",
                "names no state \"idle\""},
        BadCase{"LoopNotABool",
                R"({"clips": {"c": {"tracks": []}}, "states": {"a": {"clip": "c", "loop": 1}}})",
                "\"loop\" must be true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef TRACK

TEST(AnimSetLoad, ReadsAResourceAndReportsAMissingOne) {
    lumo::test::TempDir assets;
    assets.Write("anim/figure.json", test::kFigureAnimations);
    assets.Write("anim/broken.json", "{");
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    ResourceLoader resources(assets.Path(), log);

    // The name carries no extension: "anim/figure" is read from anim/figure.json.
    EXPECT_TRUE(LoadAnimSet(resources, "anim/figure", log).has_value());
    // Drops what was captured so far, so the lines checked below come from the failing loads.
    log.ClearCaptured();
    EXPECT_FALSE(LoadAnimSet(resources, "anim/nothing", log).has_value());
    EXPECT_EQ(log.Captured().back(), "animation data anim/nothing: no such file");
    EXPECT_FALSE(LoadAnimSet(resources, "anim/broken", log).has_value());
    EXPECT_EQ(log.Captured().back(), "animation data anim/broken: not valid JSON");
}

// Keys are stored in the order given, so callers must list them by rising time. The angle goes
// into slot 0, the one the sampling test reads.
AnimTrack RotationTrack(std::initializer_list<std::pair<Seconds, float>> keys) {
    AnimTrack track;
    track.property = AnimProperty::Rotation;
    for (auto [time, value] : keys) track.keys.push_back({time, {value, 0, 0, 0}});
    return track;
}

struct SampleCase {
    Seconds time;
    float expected;
};
// "At1999Ms": the sampling time in whole milliseconds.
std::string SampleName(const SampleCase& c) {
    // Rounding keeps a product that lands just under a whole number from losing a millisecond. The
    // text ends up in test names, which must be unique in the suite; 1.25 s gives "At1250Ms".
    return "At" + std::to_string(std::lround(c.time * 1000)) + "Ms";
}
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << SampleName(c);
}

class AnimSampleTrack : public ::testing::TestWithParam<SampleCase> {};

// Keys: 10 at 0.5 s, 30 at 1.5 s, a jump to 100 at 2 s, 0 at 3 s.
TEST_P(AnimSampleTrack, HoldsOutsideTheKeysAndInterpolatesBetween) {
    // Two keys share 2 s to make the jump: at 1.999 s the pair 30 and 30 still gives 30, and at
    // exactly 2 s the later key wins with 100. At 1.25 s the result is 10 + 0.75 * 20 = 25.
    const AnimTrack track = RotationTrack({{0.5, 10}, {1.5, 30}, {2, 30}, {2, 100}, {3, 0}});
    EXPECT_NEAR(SampleTrack(track, GetParam().time)[0], GetParam().expected, 1e-4)
        << "at " << GetParam().time;
}

INSTANTIATE_TEST_SUITE_P(AnimSample, AnimSampleTrack,
                         ::testing::Values(SampleCase{0, 10}, SampleCase{0.5, 10},
                                           SampleCase{1, 20}, SampleCase{1.25, 25},
                                           SampleCase{1.5, 30}, SampleCase{1.999, 30},
                                           SampleCase{2, 100}, SampleCase{2.5, 50},
                                           SampleCase{3, 0}, SampleCase{10, 0}),
                         [](const auto& info) { return SampleName(info.param); });

}  // namespace
}  // namespace engine
