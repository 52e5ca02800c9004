#pragma once
// The checker's passes, in the order they run: each reads what the earlier ones learnt.

#include "tools/check/content.h"

namespace lumo::check {

void CheckListFiles(Content& content);  // the four catalogues and the assets they name
void CheckSettings(Content& content);   // game_setting.txt, every key the game reads
void CheckScripts(Content& content);    // dialogue and bubble scripts
void CheckFillLevels(Content& content);
void CheckBoxLevels(Content& content);
void CheckCharts(Content& content);
void CheckMedia(Content& content);    // every picture and sound decodes
void CheckFont(Content& content);     // every shown character can be drawn
void CheckTextFit(Content& content);  // every shown text fits its box at a readable size
void CheckUnreferenced(Content& content);

// Every pass in order.
void CheckAll(Content& content);

}  // namespace lumo::check
