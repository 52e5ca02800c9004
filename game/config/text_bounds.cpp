#include "game/config/text_bounds.h"

namespace lumo {

namespace {

// Backs up from `cut` to the start of a UTF-8 character, so a cut line stays valid text.
std::size_t CharacterBoundary(std::string_view line, std::size_t cut) {
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

std::string CutLongLines(std::string_view text, const std::function<void(int line)>& onCut) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        ++lineNo;
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.size() > kMaxLineBytes) {
            line = line.substr(0, CharacterBoundary(line, kMaxLineBytes));
            if (onCut) onCut(lineNo);
        }
        out += line;
        if (last) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

}  // namespace lumo
