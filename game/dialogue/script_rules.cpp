/*
 * Judges a script line by its first word, then by its word count or its number. A returned reason
 * means the line is passed over, an empty optional that it is carried out. The dialogue and bubble
 * checks accept separate command sets.
 */
#include "game/dialogue/script_rules.h"

#include <array>
#include <charconv>

#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"

namespace lumo {

std::optional<std::string_view> DialogueLineSkipReason(const ScriptInstruction& line) {
    const std::string& command = WordAt(line, 0);
    if (command == DialogueUI::COMMAND_FIGURE) {
        const bool clears = WordAt(line, 2) == "null";
        // With "null" as the third word, three words are enough, since no expression is needed;
        // with a character there, three words are one too few.
        if (line.size() < (clears ? 3u : 4u))
            return "a figure needs a slot, a character and an expression";
        return std::nullopt;
    }
    static constexpr std::array kCommands{DialogueUI::COMMAND_NAME,  DialogueUI::COMMAND_SAY,
                                          DialogueUI::COMMAND_BG,    DialogueUI::COMMAND_SFX,
                                          DialogueUI::COMMAND_CLICK, DialogueUI::COMMAND_BGM,
                                          DialogueUI::COMMAND_FADE};
    for (std::string_view known : kCommands)
        if (command == known) return std::nullopt;
    return "unknown command";
}

std::optional<std::string_view> BubbleLineSkipReason(const ScriptInstruction& line) {
    const std::string& command = WordAt(line, 0);
    if (command == BubbleUI::COMMAND_BUBBLE) {
        if (line.size() < 3) return "a bubble needs an avatar and a name";
        return std::nullopt;
    }
    if (command == BubbleUI::COMMAND_WAIT) {
        if (!BubbleWaitSeconds(WordAt(line, 1)))
            return "a wait needs a whole number of seconds from 1 to 3600";
        return std::nullopt;
    }
    return "unknown command";
}

std::optional<int> BubbleWaitSeconds(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    // Parsing stops at the first character that is not part of the number, so "5s" gives 5 but
    // leaves ptr short of end and is refused; an empty word fails with an error.
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    // An hour is longer than any puzzle stays on screen; a larger wait is a typing mistake, and
    // 2147483647 overflowed the sums made of waits.
    if (error != std::errc() || ptr != end || value <= 0 || value > kMaxBubbleWaitSeconds)
        return std::nullopt;
    return value;
}

}  // namespace lumo
