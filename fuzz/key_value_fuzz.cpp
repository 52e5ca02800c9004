// Settings and catalogue list files: the key-value reader, the number reader and the rule that
// cuts resource paths at their first full stop, on the bounded text the loader hands them.

#include "fuzz/fuzz_input.h"
#include "game/config/key_value_config.h"
#include "game/config/key_value_text.h"
#include "game/config/lumo_config.h"
#include "game/config/text_bounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = lumo::CutLongLines(lumo::fuzz::AsText(data, size), nullptr);
    lumo::KeyValueConfig config;
    config.LoadConfig("fuzz", text);
    for (const auto& [key, values] : config.values) {
        (void)config.GetFloatValue(key);
        for (const std::string& value : values) {
            (void)lumo::ParseConfigFloat(value);
            (void)lumo::LumoConfig::QuitFileExtensionPath(value);
        }
    }
    (void)config.GetValue("fill_game.classes");
    return 0;
}
