#pragma once
// One recorded line of the dialogue history -- who said it (possibly nobody) and what -- and the
// record itself. The record is kept beside the stores (it lives for the whole run and survives
// scene reloads), so the stores dump can show it without knowing the history window.

#include <deque>
#include <string>

namespace lumo {

struct HistoryItem {
    std::string header;
    std::string content;
    // The line had been read before this showing (the history can show such lines quieter).
    bool readBefore = false;
};

struct HistoryRecord {
    // Oldest first.
    static inline std::deque<HistoryItem> items;
};

}  // namespace lumo
