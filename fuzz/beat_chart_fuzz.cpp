// Beat charts: the chart reader.

#include "fuzz/fuzz_input.h"
#include "game/config/text_bounds.h"
#include "game/music/music_game_data.h"

// Parses the input with long lines cut, then gives the uncut text to the integer reader; the
// results are ignored.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumo::MusicGameData chart;
    (void)chart.ParseFromData(lumo::CutLongLines(lumo::fuzz::AsText(data, size), nullptr));
    (void)chart.SlotCount();
    (void)lumo::ReadChartInteger(lumo::fuzz::AsText(data, size));
    return 0;
}
