#pragma once
// The lines the player is shown, handed to the device's screen reader with their speaker
// ("卡沃：今天的灯……") and, when the player asked for it ("speak_lines"), read aloud in Chinese.
// Without a device side (the desktop and headless builds) nothing happens.

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace lumo {

// "speaker：text", or the text alone when no one is named.
std::string AnnouncedLine(std::string_view speaker, std::string_view text);

void AnnounceLine(engine::Engine& engine, std::string_view speaker, std::string_view text);

}  // namespace lumo
