#pragma once
// Parsed dialogue and bubble scripts: one instruction per line, each a list of words split at
// single spaces, the first word being the command word. Parsing never fails: what a word means
// is the players' business, and a word they do not know is skipped there.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

using ScriptInstruction = std::vector<std::string>;

// The shared line syntax: carriage returns are removed wherever they stand; lines beginning with
// ";" and blank lines are dropped; every other line is split at each single space, so two spaces
// make an empty word and tabs stay inside their word.
std::vector<ScriptInstruction> ParseScriptInstructions(std::string_view text);

// The words from `first` on joined with single spaces, which is exactly the rest of the line
// after that many spaces: the text of "say" (from word 1) and of "bubble" (from word 3). Empty
// when the instruction has no such word.
std::string RestOfLine(const ScriptInstruction& words, std::size_t first);

// Word `index`, or the empty word when the line is shorter.
const std::string& WordAt(const ScriptInstruction& words, std::size_t index);

class DialogueData {
  public:
    std::vector<ScriptInstruction> instructions;
    // Replaces `instructions` with the parse of `text`.
    void Load(std::string_view text) { instructions = ParseScriptInstructions(text); }
};

// The same shape as a dialogue, a type of its own so the two players cannot be handed each
// other's scripts.
class BubbleDialogueData {
  public:
    std::vector<ScriptInstruction> instructions;
    void Load(std::string_view text) { instructions = ParseScriptInstructions(text); }
};

}  // namespace lumo
