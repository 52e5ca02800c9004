#pragma once
// One beat chart as the rhythm game plays it: how many slots make a second, and which slots
// hold a beat. A chart has no tempo or note lengths: time is a flat row of equal slots, and a
// beat always falls in the middle of its slot.
//
// The text: the first line is the number of slots per second (a whole number, at least 1,
// spaces and a sign allowed around it); every further line is joined onto one slot string, tabs
// dropped, every other character one slot, "1" a beat. Every CR is removed before the text is
// cut at LF, so CR-only line ends make one single line. A character is one code point.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class MusicGameData {
  public:
    int frame = 0;            // slots per second
    std::vector<bool> beats;  // one per slot, in time order; true where a beat is due
    float beatItval = 0;      // one slot, in seconds: 1 / frame
    float halfBeatItval = 0;  // half a slot

    // Overwrites every field from the chart text. A text that is empty, whose first line is not
    // a whole number, or whose number is below 1 leaves the chart without slots (and frame 0),
    // so its phase ends at once; the result then says why. A readable chart returns nothing,
    // also when it has no slots.
    std::optional<std::string> ParseFromData(std::string_view data);

    int SlotCount() const { return static_cast<int>(beats.size()); }
};

// The whole number of a chart's first line as the usual integer reader takes it: surrounding
// white space and one leading sign allowed, nothing else, and it must fit in 32 bits.
std::optional<int> ReadChartInteger(std::string_view text);

}  // namespace lumo
