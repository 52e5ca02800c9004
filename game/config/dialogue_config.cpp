/*
 * Parses named script texts into shared read-only objects held in two static maps, one for each
 * kind of script, and hands them out by name. The loaders only add, so a later batch can bring new
 * names but not replace a script.
 */
#include "game/config/dialogue_config.h"

namespace lumo {

namespace {

// The maps compare with std::less<>, so find takes the string_view directly and no std::string is
// built for a lookup.
template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view key) {
    if (key.empty()) return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

void DialogueConfig::LoadDialogues(const std::map<std::string, std::string>& texts) {
    // The name is tested first because emplace's arguments are evaluated in any case: without the
    // test a repeated name would be parsed for nothing.
    for (const auto& [name, text] : texts)
        if (!dialogues.contains(name)) dialogues.emplace(name, LoadDialogue(text));
}

void DialogueConfig::LoadBubbleDialogues(const std::map<std::string, std::string>& texts) {
    for (const auto& [name, text] : texts)
        if (!bubbleDialogues.contains(name))
            bubbleDialogues.emplace(name, LoadBubbleDialogue(text));
}

std::shared_ptr<const DialogueData> DialogueConfig::TryGetDialogue(std::string_view key) {
    return Lookup(dialogues, key);
}

std::shared_ptr<const BubbleDialogueData> DialogueConfig::TryGetBubbleDialogue(
    std::string_view key) {
    return Lookup(bubbleDialogues, key);
}

std::shared_ptr<const DialogueData> DialogueConfig::LoadDialogue(std::string_view fileContent) {
    // Filled while still mutable, then returned as pointer to const, because callers share the one
    // object.
    auto data = std::make_shared<DialogueData>();
    data->Load(fileContent);
    return data;
}

std::shared_ptr<const BubbleDialogueData> DialogueConfig::LoadBubbleDialogue(
    std::string_view fileContent) {
    auto data = std::make_shared<BubbleDialogueData>();
    data->Load(fileContent);
    return data;
}

}  // namespace lumo
