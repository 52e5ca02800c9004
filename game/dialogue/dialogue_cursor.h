#pragma once
// What a dialogue script means, apart from the window that shows it: a cursor that reads the
// script from an instruction on and yields the next thing to do. The window (DialogueUI) only
// acts on these; a test or a tool can walk a whole script without a scene.

#include <string>

#include "game/dialogue/dialogue_data.h"

namespace lumo {

enum class DialogueActionKind {
    Background,  // show the background `text` (trimmed; none when no picture has that name)
    Music,       // start the story music `text`
    Sound,       // play the sound effect `text`
    Figure,      // show `chara`.`expression` on the `left` or right slot; both empty: clear it
    Name,        // the speaker is `text`; empty: the narrator, with the name box hidden
    SkipLine,    // line `line` is passed over for `text` (the reason, as DialogueLineSkipReason
                 // gives it: an unknown command, a short figure line); `lineText` is the line
    // These stop the run until the player advances (or the fade is over):
    Say,        // type out `text`
    HidePanel,  // a "say" without text: the panel goes away until the next line
    WaitClick,  // wait for a click with the panel as it is
    Fade,       // the screen wipe; the run goes on by itself once it covers the screen
    End,        // the script is over
};

struct DialogueAction {
    DialogueActionKind kind = DialogueActionKind::End;
    std::string text;
    bool left = false;
    std::string chara;
    std::string expression;
    int line = 0;  // 1-based number of the instruction (SkipLine)
    std::string lineText;
    bool operator==(const DialogueAction&) const = default;
};

struct DialogueStep {
    DialogueAction action;
    int next = 0;  // where the cursor stands after the action
};

// The action of instruction `index` of `script`, and the index of the next instruction. At or
// past the end: End, with the cursor left at the end.
DialogueStep NextDialogueAction(const DialogueData& script, int index);

// Whether the player's advance (or the fade) is needed before the next action.
bool StopsTheRun(DialogueActionKind kind);

}  // namespace lumo
