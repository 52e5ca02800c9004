/*
 * Advances a countdown whose timer and index belong to the caller, so nothing is kept here between
 * frames.
 */
#include "game/dialogue/timed_bubbles.h"

#include "game/config/res_utils.h"
#include "game/dialogue/bubble_ui.h"

namespace lumo {

void StepTimedBubbles(float& timer, int& index, int count, float interval, double deltaTime,
                      const std::function<std::string(int)>& nameAt) {
    if (BubbleUI::BubblesHeld() || timer <= 0) return;
    timer -= static_cast<float>(deltaTime);
    if (timer > 0) return;
    BubbleUI* bubbles = BubbleUI::I();
    if (bubbles) bubbles->StartBubble(ResUtils::LoadBubbleDialogue(nameAt(index)));
    ++index;
    // After the last bubble the timer stays at or below zero, so later calls return early.
    if (index < count)
        timer = interval + static_cast<float>(bubbles ? bubbles->CollectDialogueTime() : 0);
}

}  // namespace lumo
