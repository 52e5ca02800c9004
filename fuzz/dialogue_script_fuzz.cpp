// Dialogue scripts: the instruction parser and the player's line rules.

#include "fuzz/fuzz_input.h"
#include "game/config/text_bounds.h"
#include "game/dialogue/dialogue_data.h"
#include "game/dialogue/script_rules.h"

// Loads the input as a script with long lines cut, then runs the skip rule and the word lookups on
// every instruction, including those the skip rule would reject.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumo::DialogueData script;
    script.Load(lumo::CutLongLines(lumo::fuzz::AsText(data, size), nullptr));
    for (const lumo::ScriptInstruction& line : script.instructions) {
        (void)lumo::DialogueLineSkipReason(line);
        (void)lumo::RestOfLine(line, 1);
        (void)lumo::WordAt(line, 3);
    }
    return 0;
}
