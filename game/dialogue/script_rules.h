#pragma once
// Which script lines the dialogue and bubble players pass over, and why, as plain functions: the
// players log the reason and go on, and the content checker reports the same reason with the
// file and line, before a player ever meets it.

#include <optional>
#include <string>
#include <string_view>

#include "game/dialogue/dialogue_data.h"

namespace lumo {

// Nothing when the dialogue player carries the line out.
std::optional<std::string_view> DialogueLineSkipReason(const ScriptInstruction& line);
// Nothing when the bubble player carries the line out.
std::optional<std::string_view> BubbleLineSkipReason(const ScriptInstruction& line);
inline constexpr int kMaxBubbleWaitSeconds = 3600;
// A bubble wait's seconds: a whole number from 1 to kMaxBubbleWaitSeconds, or nothing.
std::optional<int> BubbleWaitSeconds(const std::string& word);

}  // namespace lumo
