// Beat charts: the format, the beats, the chart's length against its music, and beats too close
// together for one press to tell apart.

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "game/config/asset_decoding.h"
#include "game/music/beat_rules.h"
#include "game/music/music_game_data.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

// The file line that holds slot `slot` of a chart text: slots run through every line after the
// first, tabs taking no slot, as the chart reader counts them.
int LineOfSlot(std::string_view text, int slot) {
    int line = 1, seen = 0;
    bool firstLine = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            firstLine = false;
            continue;
        }
        if (firstLine || c == '\r' || c == '\t') continue;
        // A code point is one slot: count only its first byte.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        if (seen++ == slot) return line;
    }
    return line;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

std::optional<double> MusicLength(Content& content, const std::string& file) {
    std::ifstream in(content.Root() / file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // Loaded as the game loads it, streamed: the length is read from the last page.
    ClipRef clip = DecodeLoadedClip(file, bytes, 48000, content.GetLog(), ClipUse::Music);
    if (!clip) return std::nullopt;
    return clip->Length();
}

void CheckChart(Content& content, const NamedFile& named, const std::string& music) {
    Diagnostics& out = content.Out();
    const std::string& file = named.file;
    const std::string text = content.ReadText(file).value_or("");
    MusicGameData chart;
    if (auto bad = chart.ParseFromData(text)) {
        out.Error(file, 1, *bad);
        return;
    }
    std::vector<int> beatSlots;
    for (int k = 0; k < chart.SlotCount(); ++k)
        if (chart.beats[static_cast<std::size_t>(k)]) beatSlots.push_back(k);
    if (beatSlots.empty()) {
        out.Error(file, 0, "the chart has no beat");
        return;
    }
    for (std::size_t i = 1; i < beatSlots.size(); ++i) {
        const float gap =
            music::DueTime(chart, 0, beatSlots[i]) - music::DueTime(chart, 0, beatSlots[i - 1]);
        if (gap < music::kDefaultPressPersistTime)
            out.Warning(file, LineOfSlot(text, beatSlots[i]),
                        "beats in slots " + std::to_string(beatSlots[i - 1]) + " and " +
                            std::to_string(beatSlots[i]) + " are " + Seconds(gap) +
                            " apart: one press lasts " + Seconds(music::kDefaultPressPersistTime) +
                            " and takes both");
    }
    if (music.empty()) return;
    const auto length = MusicLength(content, music);
    if (!length) return;  // the media pass names the file
    const double chartLength = static_cast<double>(chart.SlotCount()) / chart.frame;
    const double lastDue = music::DueTime(chart, 0, beatSlots.back());
    if (lastDue > *length)
        out.Error(file, LineOfSlot(text, beatSlots.back()),
                  "the last beat is due at " + Seconds(lastDue) + ", after its music (" + music +
                      ", " + Seconds(*length) + ") has ended");
    else if (chartLength > *length + 0.5)
        out.Warning(file, 0,
                    "the chart lasts " + Seconds(chartLength) + ", longer than its music (" +
                        Seconds(*length) + ")");
    else if (*length > chartLength + 5)
        out.Warning(file, 0,
                    "the music (" + Seconds(*length) + ") goes on " +
                        Seconds(*length - chartLength) + " after the chart's last slot");
}

}  // namespace

void CheckCharts(Content& content) {
    for (std::size_t k = 0; k < content.charts.size(); ++k) {
        const auto& setting = content.charts[k];
        if (setting.chart) CheckChart(content, *setting.chart, setting.music);
    }
}

}  // namespace lumo::check
