#include "game/dialogue/bubble_ui.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/basic/widget_binding.h"
#include "game/config/dialogue_config.h"
#include "game/config/res_utils.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/line_announcer.h"
#include "game/dialogue/script_rules.h"
#include "game/director/ge.h"
#include "game/menu/tutorial_ui.h"

namespace lumo {

namespace {

constexpr float kTimeTolerance = 1e-4f;

std::string ScriptName(const BubbleDialogueData* script) {
    for (const auto& [name, data] : DialogueConfig::bubbleDialogues)
        if (data.get() == script) return name;
    return "(unnamed)";
}

}  // namespace

void BubbleUI::CodeGenBindMembers() {
    m_rectRoot = BindWidget<engine::RectTransform>(GetObject(), "root/m_rectRoot");
    m_itemBubble = BindWidget<engine::Object>(GetObject(), "root/m_rectRoot/m_itemBubble");
}

void BubbleUI::OnStart() {
    if (m_itemBubble) m_itemBubble->SetActive(false);
}

bool BubbleUI::CheatMode() const {
    GE* director = GE::I();
    return director && director->cheatMode;
}

void BubbleUI::StartBubble(std::shared_ptr<const BubbleDialogueData> script) {
    Show();
    dlg = std::move(script);
    index = 0;
    waitTimer = 0;
    CreateYieldOperationHandle();
    if (dlg)
        ExecuteAndNext();
    else
        TrySetDone();
}

void BubbleUI::ExecuteAndNext() {
    while (dlg) {
        if (index >= static_cast<int>(dlg->instructions.size())) {
            dlg.reset();
            TrySetDone();
            return;
        }
        const ScriptInstruction& line = dlg->instructions[static_cast<std::size_t>(index)];
        ++index;
        const std::string& command = WordAt(line, 0);
        // A line the player does not know must not leave the script (and whoever waits on its
        // handle) stuck for good: it is logged and passed over.
        if (std::optional<std::string_view> why = BubbleLineSkipReason(line)) {
            SkipLine(line, *why);
            continue;
        }
        if (command == COMMAND_BUBBLE) {
            // The column holds a few bubbles; a script that asks for more in one go (thousands
            // of lines without a wait froze the game) has the rest passed over, in linear time.
            if (bubbles >= kMaxBubblesShown) {
                if (crowdedLines_++ == 0) SkipLine(line, "more bubbles at once than fit");
                continue;
            }
            AddBubble(line[1], line[2], RestOfLine(line, 3));
        } else {
            ReportCrowdedLines();
            waitTimer = static_cast<float>(BubbleWaitSeconds(WordAt(line, 1)).value_or(0));
            return;
        }
    }
    ReportCrowdedLines();
}

// One line for a whole run of bubbles passed over, not one per line.
void BubbleUI::ReportCrowdedLines() {
    if (crowdedLines_ > 1) {
        GetEngine().GetLog().Write("bubble script " + ScriptName(dlg.get()) + ": " +
                                   std::to_string(crowdedLines_ - 1) +
                                   " more bubble lines skipped (more bubbles at once than fit)");
    }
    crowdedLines_ = 0;
}

void BubbleUI::SkipLine(const ScriptInstruction& line, std::string_view why) const {
    GetEngine().GetLog().Write("bubble script " + ScriptName(dlg.get()) + " line " +
                               std::to_string(index) + " skipped (" + std::string(why) +
                               "): " + RestOfLine(line, 0));
}

void BubbleUI::AddBubble(const std::string& bubbleHead, const std::string& name,
                         const std::string& content) {
    if (!m_itemBubble || !m_rectRoot) return;
    AnnounceLine(GetEngine(), name, content);
    engine::Scene& scene = GetObject().GetScene();
    engine::Object& column = m_rectRoot->GetObject();
    engine::Object* copy = scene.Instantiate(*m_itemBubble, &column);
    std::unique_ptr<BubbleWidget> widget = BubbleWidget::CreateWidget(copy);
    widget->SetData(GetEngine().Textures().Adopt(ResUtils::LoadBubbleHead(bubbleHead)), name,
                    content);
    copy->SetAsLastSibling();
    copy->SetLocalScale({0, 0, 0});
    copy->SetActive(true);
    ++bubbles;
    live_.emplace_back(copy);
    MakeRoom();

    engine::TweenSystem& tweens = GetEngine().Tweens();
    engine::TweenHandle life = tweens.Sequence(engine::TweenTargetOf(*copy));
    life.Append(engine::TweenScale(*copy, {1, 1, 1}, kGrow).SetEase(engine::Ease::OutQuad))
        .AppendInterval(kStay)
        .Append(engine::TweenScale(*copy, {0, 0, 0}, kShrink).SetEase(engine::Ease::OutQuad))
        .AppendInterval(kLinger);
    // The sequence dies with the bubble, so this runs only while the bubble (and so this
    // window, its ancestor) is still there.
    engine::Ref<engine::Object> bubble = copy;
    life.OnComplete([this, bubble] { EndBubble(bubble.Get()); });
}

void BubbleUI::EndBubble(engine::Object* bubble) {
    if (!bubble) return;
    std::erase_if(live_, [bubble](const engine::Ref<engine::Object>& b) { return b == bubble; });
    --bubbles;
    engine::KillTweens(*bubble);
    GetObject().GetScene().Destroy(bubble);
}

std::optional<float> BubbleUI::ColumnRoom() const {
    engine::Object* figure = keepClearOf.Get();
    engine::Camera* camera = GetEngine().MainCamera();
    if (!figure || !figure->ActiveInHierarchy() || !camera || !m_rectRoot) return std::nullopt;
    auto* collider = figure->GetComponent<engine::BoxCollider2D>();
    if (!collider) return std::nullopt;
    const engine::Bounds bounds = collider->WorldBounds();
    // World y points up, the layout's down: the figure's top is its highest world point.
    const engine::Vec2 topLeft = camera->WorldToScreen({bounds.Min().x, bounds.Max().y, 0});
    const engine::Vec2 bottomRight = camera->WorldToScreen({bounds.Max().x, bounds.Min().y, 0});
    const engine::Rect column = m_rectRoot->LayoutRect();
    const bool across = topLeft.x < column.x + column.w && bottomRight.x > column.x;
    if (!across || bottomRight.y < column.y) return std::nullopt;
    return topLeft.y - column.y - kClearance;
}

// Bubbles are stacked from the top of the column; when the newest would reach the figure to keep
// clear of, the oldest go at once to make way.
void BubbleUI::MakeRoom() {
    std::erase_if(live_, [](const engine::Ref<engine::Object>& b) { return !b; });
    const std::optional<float> room = ColumnRoom();
    if (!room) return;
    auto* layout = m_rectRoot->GetObject().GetComponent<engine::VerticalLayoutGroup>();
    const float spacing = layout ? layout->Spacing() : 0;
    auto columnHeight = [this, spacing] {
        float height = 0;
        for (const auto& bubble : live_)
            if (auto* rect = bubble ? bubble->GetComponent<engine::RectTransform>() : nullptr)
                height += rect->Size().y + spacing;
        return height - spacing;
    };
    while (live_.size() > 1 && columnHeight() > *room) EndBubble(live_.front().Get());
}

int BubbleUI::CollectDialogueTime() const {
    if (!dlg) return 0;
    // Each wait is at most an hour, but a script may hold many: the sum is taken wide and
    // capped, so no script can overflow the count the puzzles schedule their bubbles by.
    long long total = 0;
    for (const ScriptInstruction& line : dlg->instructions)
        if (WordAt(line, 0) == COMMAND_WAIT)
            total += BubbleWaitSeconds(WordAt(line, 1)).value_or(0);
    return static_cast<int>(
        std::min<long long>(total + kDialogueTimeMargin, std::numeric_limits<int>::max()));
}

void BubbleUI::ClearBubble() {
    dlg.reset();
    TrySetDone();
}

void BubbleUI::CreateYieldOperationHandle() {
    TrySetDone();
    m_yieldOperationHandle = std::make_shared<YieldOperationHandle>();
}

void BubbleUI::TrySetDone() {
    if (!m_yieldOperationHandle) return;
    m_yieldOperationHandle->SetDone();
    m_yieldOperationHandle.reset();
}

void BubbleUI::OnUpdate() {
    if (bubbles > 0 && m_rectRoot)
        if (auto* layout = m_rectRoot->GetObject().GetComponent<engine::VerticalLayoutGroup>())
            layout->RebuildImmediate();

    if (dlg && !BubblesHeld() && waitTimer > 0) {
        waitTimer -= static_cast<float>(GetEngine().GetTime().deltaTime);
        // Frame times add up with rounding; a wait that is a hair from its end is over.
        if (waitTimer <= kTimeTolerance) ExecuteAndNext();
    }

    if (CheatMode() && !GE::GamePaused() && GetEngine().Input().GetKeyDown(engine::Key::F6) &&
        dlg) {
        index = static_cast<int>(dlg->instructions.size());
        ExecuteAndNext();
    }
}

// A full-screen dialogue or the help page covers the game: the bubbles' talk waits for it.
bool BubbleUI::BubblesHeld() {
    auto shown = [](const auto* window) { return window && window->IsShown(); };
    return shown(DialogueUI::I()) || shown(TutorialUI::I());
}

void BubbleUI::Dump(nlohmann::json& entry) const {
    BaseWindowGeneric::Dump(entry);
    entry["state"] = {{"bubbles", bubbles}, {"index", index}};
}

}  // namespace lumo
