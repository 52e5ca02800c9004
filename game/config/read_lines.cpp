/*
 * Keeps the set of dialogue lines already seen and converts it to and from one compact preference
 * text. Stored parses that text into a ReadLines; MarkLineRead then adds to it and puts the newly
 * encoded text into the preferences in memory. Saving is separate: a flag shared by this whole
 * unit records that something changed, and StoreReadLines, called later, turns any number of marks
 * into at most one save.
 */
#include "game/config/read_lines.h"

#include <charconv>

#include "engine/prefs/preferences.h"

namespace lumo {

namespace {

std::string EscapeName(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '%')
            out += "%25";
        else if (c == ':')
            out += "%3A";
        else if (c == ';')
            out += "%3B";
        else
            out += c;
    }
    return out;
}

std::string UnescapeName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Near the end substr returns fewer than three characters, which match no escape and are
        // copied as they are. One pass decodes each escape once, so "%253A" becomes "%3A" and not
        // ':'.
        const std::string_view rest = name.substr(i, 3);
        if (rest == "%25" || rest == "%3A" || rest == "%3B") {
            out += rest == "%25" ? '%' : rest == "%3A" ? ':' : ';';
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

// A whole positive number, all of `text`; 0 when it is none.
int LineNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" gives 0, as do an empty text and a number too large
    // for int.
    if (error != std::errc{} || end != text.data() + text.size() || value <= 0) return 0;
    return value;
}

// A line was marked read since the preferences were last written.
bool unstored = false;

// A script's lines are unlikely to run past this; a larger range is damage, not content.
constexpr int kLongestRange = 100000;

}  // namespace

ReadLines ReadLines::Parse(std::string_view text) {
    ReadLines read;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Ranges hold no colon, so the last one ends the name. An entry with no colon or an empty
        // name is skipped.
        const std::size_t colon = entry.rfind(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        const std::string name = UnescapeName(entry.substr(0, colon));
        std::string_view ranges = entry.substr(colon + 1);
        while (!ranges.empty()) {
            const std::size_t comma = ranges.find(',');
            const std::string_view range = ranges.substr(0, comma);
            ranges =
                comma == std::string_view::npos ? std::string_view{} : ranges.substr(comma + 1);
            const std::size_t dash = range.find('-');
            const int first = LineNumber(range.substr(0, dash));
            const int last =
                dash == std::string_view::npos ? first : LineNumber(range.substr(dash + 1));
            // Both remainders were advanced above, so skipping a bad range cannot repeat it. The
            // size limit keeps a damaged "1-2000000000" from filling memory.
            if (first == 0 || last < first || last - first > kLongestRange) continue;
            // The name gets its entry only here, so a script whose ranges are all bad leaves none
            // behind. Overlapping ranges merge in the set.
            for (int line = first; line <= last; ++line) read.lines_[name].insert(line);
        }
    }
    return read;
}

std::string ReadLines::Encode() const {
    std::string out;
    for (const auto& [name, lines] : lines_) {
        if (lines.empty()) continue;
        if (!out.empty()) out += ';';
        out += EscapeName(name) + ':';
        bool firstRange = true;
        for (auto it = lines.begin(); it != lines.end();) {
            const int first = *it;
            int last = first;
            // The set is sorted, so a run grows while the next line is exactly one higher: 1, 2,
            // 3, 4, 7 is written as "1-4,7".
            for (++it; it != lines.end() && *it == last + 1; ++it) last = *it;
            if (!firstRange) out += ',';
            firstRange = false;
            out += std::to_string(first);
            if (last != first) out += '-' + std::to_string(last);
        }
    }
    return out;
}

ReadLines ReadLines::Stored(const engine::Preferences& prefs) {
    return Parse(prefs.GetString(kKey, ""));
}

bool ReadLines::Has(std::string_view script, int line) const {
    const auto found = lines_.find(script);
    return found != lines_.end() && found->second.contains(line);
}

bool ReadLines::Add(std::string_view script, int line) {
    if (line <= 0) return false;
    auto found = lines_.find(script);
    // The lookup works on the view itself, and a string is built only for a script not seen
    // before.
    if (found == lines_.end()) found = lines_.emplace(std::string(script), std::set<int>{}).first;
    return found->second.insert(line).second;
}

std::size_t ReadLines::Count() const {
    std::size_t n = 0;
    for (const auto& [name, lines] : lines_) n += lines.size();
    return n;
}

bool MarkLineRead(engine::Preferences& prefs, ReadLines& lines, std::string_view script, int line) {
    if (line <= 0) return false;
    // Add reports whether the line was new, the opposite of what this function returns. A known
    // line leaves early and skips encoding the whole set again.
    if (!lines.Add(script, line)) return true;
    prefs.SetString(ReadLines::kKey, lines.Encode());
    unstored = true;
    return false;
}

void StoreReadLines(engine::Preferences& prefs, bool written) {
    if (unstored && !written) prefs.Save();
    // The flag is cleared whether the save happened here or the caller had already written, so one
    // batch of marks is saved once.
    unstored = false;
}

}  // namespace lumo
