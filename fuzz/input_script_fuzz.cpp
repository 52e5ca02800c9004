// Input scripts of headless runs.

#include <string>

#include "engine/driver/input_script.h"
#include "fuzz/fuzz_input.h"

// Parses the input as a script and returns -1 when the result holds both an error and commands,
// otherwise 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ScriptParseResult result =
        engine::ParseInputScript(std::string(lumo::fuzz::AsText(data, size)));
    return result.error && !result.commands.empty() ? -1 : 0;
}
