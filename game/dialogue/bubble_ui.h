#pragma once
// The speech bubbles over the running mini-games: a bubble script adds bubbles (avatar, name,
// words) to a column beside the board, separated by timed waits that stand still while a
// full-screen dialogue is shown. Each bubble grows, stays, shrinks and goes on its own.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "game/basic/base_window.h"
#include "game/basic/yield_operation_handle.h"
#include "game/dialogue/bubble_widget.h"
#include "game/dialogue/dialogue_data.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

namespace lumo {

class BubbleUI : public BaseWindowGeneric<BubbleUI> {
  public:
    static constexpr std::string_view COMMAND_BUBBLE = "bubble";
    static constexpr std::string_view COMMAND_WAIT = "wait";

    // A bubble's life: grow, stay, shrink, linger unseen (4.5 s in all).
    static constexpr float kGrow = 1.0f;
    static constexpr float kStay = 2.0f;
    static constexpr float kShrink = 1.0f;
    static constexpr float kLinger = 0.5f;
    // Added to the waits of a script to tell how long it runs.
    static constexpr int kDialogueTimeMargin = 2;
    // The most bubbles on screen at once; further bubble lines are passed over (one log line).
    static constexpr int kMaxBubblesShown = 6;

    YieldHandle m_yieldOperationHandle;
    engine::Ref<engine::RectTransform> m_rectRoot;
    engine::Ref<engine::Object> m_itemBubble;
    int bubbles = 0;
    // Set in the scene: a figure the column must not cover (the character by the fill board).
    // While it is shown, the oldest bubbles make way for a new one that would reach it.
    engine::Ref<engine::Object> keepClearOf;
    static constexpr float kClearance = 12;  // between the column's end and that figure
    std::shared_ptr<const BubbleDialogueData> dlg;
    int index = 0;
    float waitTimer = 0;

    // Shows the window and plays `dlg` (none: the handle is done at once).
    void StartBubble(std::shared_ptr<const BubbleDialogueData> dlg);
    // Runs instructions until a wait or the end.
    void ExecuteAndNext();
    void AddBubble(const std::string& bubbleHead, const std::string& name,
                   const std::string& content);
    // Whole seconds the current script runs: its waits plus a margin; 0 without a script.
    int CollectDialogueTime() const;
    // Ends the script; bubbles on screen finish their own life.
    void ClearBubble();
    YieldHandle GetYieldOperationHandle() const { return m_yieldOperationHandle; }
    // Whether bubble timers stand still now: while a full-screen dialogue or the help page is
    // shown. The bubble script's waits and the mini-games' bubble timers both ask this.
    static bool BubblesHeld();

    void CodeGenBindMembers() override;
    // Each bubble lays its words out at the text scale itself (BubbleWidget).
    bool ScalesItsOwnTexts() const override { return true; }
    void OnStart() override;
    void OnUpdate() override;
    // Adds "state": bubbles, index.
    void Dump(nlohmann::json& entry) const override;

  private:
    void CreateYieldOperationHandle();
    void TrySetDone();
    // The column's height that stays clear of `keepClearOf`, or nothing when it is not in the
    // way.
    std::optional<float> ColumnRoom() const;
    void MakeRoom();
    void EndBubble(engine::Object* bubble);
    // A line the player cannot carry out: one log line naming the script and the line.
    void SkipLine(const ScriptInstruction& line, std::string_view why) const;
    void ReportCrowdedLines();
    int crowdedLines_ = 0;  // bubble lines passed over since the last wait
    bool CheatMode() const;

    std::deque<engine::Ref<engine::Object>> live_;  // bubbles on screen, oldest first
};

}  // namespace lumo
