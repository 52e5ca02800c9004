#pragma once
// One recorded line of the dialogue history: who said it (possibly nobody) and what.

#include <string>

namespace lumo {

struct HistoryItem {
    std::string header;
    std::string content;
};

}  // namespace lumo
