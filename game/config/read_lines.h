#pragma once
// Every dialogue line the player has seen, by script name and instruction number (1-based),
// kept with the preferences under "read_lines" so that skipping read text still knows them
// after a restart. The stored text lists each script once with its lines as ranges:
// "fill_start:1-4,7;box_end:2" (a name's '%', ':' and ';' written as %25, %3A, %3B). A damaged
// text keeps every entry that still reads.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace lumo {

class ReadLines {
  public:
    static constexpr std::string_view kKey = "read_lines";

    static ReadLines Parse(std::string_view text);
    std::string Encode() const;
    // What the preferences hold.
    static ReadLines Stored(const engine::Preferences& prefs);

    bool Has(std::string_view script, int line) const;
    // Whether the line was new.
    bool Add(std::string_view script, int line);
    std::size_t Count() const;

  private:
    std::map<std::string, std::set<int>, std::less<>> lines_;
};

// Marks the line read; when it is new, the preferences take it at once and it is written with
// this frame's one store of the preferences (StoreReadLines). Returns whether the line had been
// read before.
bool MarkLineRead(engine::Preferences& prefs, ReadLines& lines, std::string_view script, int line);
// Once a frame, after the progress (the director): writes the preferences when a line was marked
// since the last write and the progress did not just write them (`written`) with everything else.
// A write that fails is logged once by the preferences and the game plays on.
void StoreReadLines(engine::Preferences& prefs, bool written);

}  // namespace lumo
