// The bundled beat charts and their music belong together: every chart reads, its music lasts
// the whole chart, and the music has a hit exactly where the chart has a beat and none where
// it has not. When the music is replaced, this says which beat lost its sound.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/config/config_values.h"
#include "game/config/key_value_text.h"
#include "game/music/beat_rules.h"
#include "game/music/music_game_data.h"
#include "tests/support/param_names.h"

namespace lumo {
namespace {

constexpr int kRate = 48000;

const std::filesystem::path kExternal = std::filesystem::path(LUMO_SOURCE_DIR) / "assets/external";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Setting(const std::string& key) {
    ConfigValues values;
    ParseKeyValueText(ReadFile(kExternal / "configs/game_setting.txt"), values);
    const std::vector<std::string>* found = values.Find(key);
    return found && !found->empty() ? found->front() : std::string();
}

// Root-mean-square level of the clip (both channels) between two times in seconds.
float Level(const engine::AudioClip& clip, double from, double to) {
    const std::span<const float> s = clip.Samples();
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate) * 2;
    const auto last = std::min(s.size(), static_cast<std::size_t>(to * kRate) * 2);
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += double(s[i]) * s[i];
    return last > first ? static_cast<float>(std::sqrt(sum / double(last - first))) : 0.0f;
}

struct ChartAndMusic {
    const char* chartKey;
    const char* musicKey;
};
void PrintTo(const ChartAndMusic& c, std::ostream* os) {
    *os << c.chartKey;
}

class BundledChartsTest : public ::testing::TestWithParam<ChartAndMusic> {};

TEST_P(BundledChartsTest, MusicHitsExactlyWhereTheChartHasBeats) {
    const std::string chartText = ReadFile(kExternal / Setting(GetParam().chartKey));
    MusicGameData chart;
    ASSERT_EQ(chart.ParseFromData(chartText), std::nullopt) << GetParam().chartKey;
    ASSERT_GT(chart.SlotCount(), 0);

    const std::string bytes = ReadFile(kExternal / Setting(GetParam().musicKey));
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            bytes.size());
    std::shared_ptr<const engine::AudioClip> clip = engine::DecodeClip("music", raw, kRate);
    ASSERT_TRUE(clip) << GetParam().musicKey;
    EXPECT_GE(clip->Length(), chart.SlotCount() / double(chart.frame)) << "music ends early";

    // A hit is a jump in level right at the due time: the 20 ms after it are far louder than
    // the 20 ms before it. Empty slots have no such jump.
    int beats = 0;
    for (int k = 0; k < chart.SlotCount(); ++k) {
        const double due = music::DueTime(chart, 0, k);
        const float before = Level(*clip, due - 0.025, due - 0.005);
        const float after = Level(*clip, due + 0.0, due + 0.02);
        SCOPED_TRACE("slot " + std::to_string(k) + " at " + std::to_string(due) + " s");
        if (chart.beats[static_cast<std::size_t>(k)]) {
            ++beats;
            EXPECT_GT(after, 4 * before) << "no hit where the chart has a beat";
            EXPECT_GT(after, 0.1f) << "the hit is too quiet to follow";
        } else {
            EXPECT_LT(after, 2 * before + 0.02f) << "a hit where the chart has none";
        }
    }
    EXPECT_GT(beats, 20);
}

INSTANTIATE_TEST_SUITE_P(
    BothCharts, BundledChartsTest,
    ::testing::Values(ChartAndMusic{"music_game.class_1", "music_game.class_music_1"},
                      ChartAndMusic{"music_game.class_2", "music_game.class_music_2"}),
    [](const auto& info) { return lumo::test::TestNameOf(info.param.chartKey); });

}  // namespace
}  // namespace lumo
