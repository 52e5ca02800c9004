/*
 * Joins speaker and text into one string, which goes first to the screen reader and then, if the
 * preference is on, to speech.
 */
#include "game/dialogue/line_announcer.h"

#include "engine/engine.h"
#include "game/config/player_settings.h"

namespace lumo {

std::string AnnouncedLine(std::string_view speaker, std::string_view text) {
    if (speaker.empty()) return std::string(text);
    return std::string(speaker) + "：" + std::string(text);
}

void AnnounceLine(engine::Engine& engine, std::string_view speaker, std::string_view text) {
    engine::platform::Accessibility* access = engine.GetAccessibility();
    // An empty text is dropped even when a speaker is named, so a name is not announced alone.
    if (!access || text.empty()) return;
    const std::string line = AnnouncedLine(speaker, text);
    access->Announce(line);
    if (player_settings::Switch(engine.Prefs(), player_settings::kSpeakLinesKey))
        access->Speak(line);
}

}  // namespace lumo
