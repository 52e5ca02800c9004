// Dialogue and bubble scripts: lines the players would pass over, and names no catalogue holds.

#include "game/config/unicode_space.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/script_rules.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

// Reports a key that the catalogue lacks, at the script line that uses it. An empty key passes
// without a finding. CheckListFiles has to run first, or every name would look unknown.
void NeedKey(Content& content, const Catalogue& catalogue, const std::string& key, const char* what,
             const char* listFile, const Where& at) {
    if (key.empty() || catalogue.contains(key)) return;
    content.Out().Error(at.file, at.line,
                        std::string(what) + " '" + key + "' is not in " + listFile);
}

void CheckDialogue(Content& content, const std::string& file) {
    // A file that can't be read counts as empty text here, so it yields no lines and no finding.
    for (const ScriptLine& line : ReadScriptLines(content.ReadText(file).value_or(""))) {
        const Where at{file, line.line};
        // The branches below index words 2 and 3 directly, so they rely on this test having turned
        // away lines that are too short.
        if (auto why = DialogueLineSkipReason(line.words)) {
            content.Out().Error(file, line.line, "line skipped: " + std::string(*why));
            continue;
        }
        const std::string& command = WordAt(line.words, 0);
        if (command == DialogueUI::COMMAND_SAY) {
            content.shownTexts.push_back(
                {at, RestOfLine(line.words, 1), ShownText::Box::DialogueLine});
        } else if (command == DialogueUI::COMMAND_NAME) {
            const std::string& name = WordAt(line.words, 1);
            // "null" stands for no name, so it is kept from the font and fit checks.
            if (name != "null")
                content.shownTexts.push_back({at, name, ShownText::Box::SpeakerName});
        } else if (command == DialogueUI::COMMAND_BG) {
            // Only the background name is trimmed before the lookup; the other commands' words are
            // looked up exactly as parsed.
            NeedKey(content, content.backgrounds,
                    std::string(TrimUnicodeWhiteSpace(WordAt(line.words, 1))), "background",
                    "dialogue_bg.txt", at);
        } else if (command == DialogueUI::COMMAND_FIGURE) {
            // Words 2 and 3 together make the figure key: "amy" and "smile" look up "amy.smile". A
            // "null" in word 2 needs no figure.
            if (WordAt(line.words, 2) != "null")
                NeedKey(content, content.figures, line.words[2] + "." + line.words[3], "figure",
                        "dialogue_figure.txt", at);
        } else if (command == DialogueUI::COMMAND_BGM || command == DialogueUI::COMMAND_SFX) {
            NeedKey(content, content.sounds, WordAt(line.words, 1), "sound", "sfx.txt", at);
        }
    }
}

void CheckBubbles(Content& content, const std::string& file) {
    for (const ScriptLine& line : ReadScriptLines(content.ReadText(file).value_or(""))) {
        const Where at{file, line.line};
        if (auto why = BubbleLineSkipReason(line.words)) {
            content.Out().Error(file, line.line, "line skipped: " + std::string(*why));
            continue;
        }
        if (WordAt(line.words, 0) != BubbleUI::COMMAND_BUBBLE) continue;
        NeedKey(content, content.avatars, line.words[1], "avatar", "bubble_avatar.txt", at);
        // With no box given this text stays Box::Other, which no fit rule matches.
        content.shownTexts.push_back({at, line.words[2]});
        content.shownTexts.push_back({at, RestOfLine(line.words, 3), ShownText::Box::BubbleWords});
    }
}

}  // namespace

// Needs the script maps that CheckSettings fills, and appends to the shown texts that CheckTextFit
// reads.
void CheckScripts(Content& content) {
    for (const auto& [name, file] : content.dialogues) CheckDialogue(content, file);
    for (const auto& [name, file] : content.bubbles) CheckBubbles(content, file);
}

}  // namespace lumo::check
