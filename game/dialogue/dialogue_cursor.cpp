/*
 * Translates a dialogue script, one line per call, into actions for the window to carry out.
 * NextDialogueAction keeps no state: the caller passes an index and gets back the action with the
 * index to go on from. StopsTheRun tells the kinds that end a run of lines from those after which
 * the next line can follow at once.
 */
#include "game/dialogue/dialogue_cursor.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "game/config/unicode_space.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/script_rules.h"

namespace lumo {

namespace {

// The command words, as the window names them.
using UI = DialogueUI;

// "null" has to match exactly, while blank names are recognised after trimming, so " null " with
// spaces counts as a real name.
bool NamesNobody(std::string_view name) {
    return name == "null" || TrimUnicodeWhiteSpace(name).empty();
}

DialogueAction Make(DialogueActionKind kind, std::string text = {}) {
    DialogueAction action;
    action.kind = kind;
    action.text = std::move(text);
    return action;
}

}  // namespace

// A kind not listed here lets the run go on, SkipLine included, so an unusable line does not hold
// up the script. A new kind that has to wait must be added to the list.
bool StopsTheRun(DialogueActionKind kind) {
    switch (kind) {
        case DialogueActionKind::Say:
        case DialogueActionKind::HidePanel:
        case DialogueActionKind::WaitClick:
        case DialogueActionKind::Fade:
        case DialogueActionKind::End:
            return true;
        default:
            return false;
    }
}

DialogueStep NextDialogueAction(const DialogueData& script, int index) {
    const int count = static_cast<int>(script.instructions.size());
    // Returning `count` keeps the end stable: asking again with the returned index gives End
    // again.
    if (index >= count) return {Make(DialogueActionKind::End), count};
    index = std::max(index, 0);
    const ScriptInstruction& line = script.instructions[static_cast<std::size_t>(index)];
    ++index;
    // After this, the line's command is one the window knows, with the words it needs.
    if (std::optional<std::string_view> why = DialogueLineSkipReason(line)) {
        DialogueAction skip = Make(DialogueActionKind::SkipLine, std::string(*why));
        skip.line = index;
        skip.lineText = RestOfLine(line, 0);
        return {skip, index};
    }
    const std::string& command = WordAt(line, 0);
    // The background's key is trimmed here, while music and sound names are passed on as written.
    if (command == UI::COMMAND_BG)
        return {Make(DialogueActionKind::Background,
                     std::string(TrimUnicodeWhiteSpace(WordAt(line, 1)))),
                index};
    if (command == UI::COMMAND_BGM)
        return {Make(DialogueActionKind::Music, WordAt(line, 1)), index};
    if (command == UI::COMMAND_SFX)
        return {Make(DialogueActionKind::Sound, WordAt(line, 1)), index};
    if (command == UI::COMMAND_FIGURE) {
        DialogueAction figure = Make(DialogueActionKind::Figure);
        figure.left = WordAt(line, 1) == "left";
        // For "null" the character and expression are left unset, and only the side is given.
        // Reading line[2] and line[3] directly relies on the skip check above having turned away
        // shorter lines.
        if (WordAt(line, 2) != "null") {
            figure.chara = line[2];
            figure.expression = line[3];
        }
        return {figure, index};
    }
    if (command == UI::COMMAND_NAME) {
        // A name command without a word acts like "null": both give an empty name.
        const std::string name = line.size() > 1 ? line[1] : "null";
        return {Make(DialogueActionKind::Name, NamesNobody(name) ? "" : name), index};
    }
    if (command == UI::COMMAND_SAY) {
        std::string text = RestOfLine(line, 1);
        // A say line without words becomes HidePanel, which ends the run just as Say does.
        if (text.empty()) return {Make(DialogueActionKind::HidePanel), index};
        return {Make(DialogueActionKind::Say, std::move(text)), index};
    }
    if (command == UI::COMMAND_CLICK) return {Make(DialogueActionKind::WaitClick), index};
    return {Make(DialogueActionKind::Fade), index};  // the last command word left
}

}  // namespace lumo
