#pragma once
// The parsed dialogue and bubble scripts, by script file name without extension. A script is
// parsed once and the same object is played every time it is asked for.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/dialogue/dialogue_data.h"

namespace lumo {

struct DialogueConfig {
    static inline std::map<std::string, std::shared_ptr<const DialogueData>, std::less<>> dialogues;
    static inline std::map<std::string, std::shared_ptr<const BubbleDialogueData>, std::less<>>
        bubbleDialogues;

    // Parses every (name, text). A name already held keeps its script.
    static void LoadDialogues(const std::map<std::string, std::string>& texts);
    static void LoadBubbleDialogues(const std::map<std::string, std::string>& texts);

    // Null for an empty or unknown name.
    static std::shared_ptr<const DialogueData> TryGetDialogue(std::string_view key);
    static std::shared_ptr<const BubbleDialogueData> TryGetBubbleDialogue(std::string_view key);

  private:
    static std::shared_ptr<const DialogueData> LoadDialogue(std::string_view fileContent);
    static std::shared_ptr<const BubbleDialogueData> LoadBubbleDialogue(
        std::string_view fileContent);
};

}  // namespace lumo
