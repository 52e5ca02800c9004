// Bubble scripts: the instruction parser, the bubble player's line rules and its wait sums.

#include "fuzz/fuzz_input.h"
#include "game/config/text_bounds.h"
#include "game/dialogue/dialogue_data.h"
#include "game/dialogue/script_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumo::BubbleDialogueData script;
    script.Load(lumo::CutLongLines(lumo::fuzz::AsText(data, size), nullptr));
    long long seconds = 0;
    for (const lumo::ScriptInstruction& line : script.instructions) {
        if (lumo::BubbleLineSkipReason(line)) continue;
        seconds += lumo::BubbleWaitSeconds(lumo::WordAt(line, 1)).value_or(0);
        (void)lumo::RestOfLine(line, 3);
    }
    return seconds < 0 ? -1 : 0;
}
