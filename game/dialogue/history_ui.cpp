#include "game/dialogue/history_ui.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/basic/widget_binding.h"
#include "game/config/player_settings.h"

namespace lumo {

namespace {

// The first two children of the content are the templates; the listing follows them.
constexpr std::size_t kTemplateCount = 2;

}  // namespace

void HistoryUI::Record(const std::string& header, const std::string& content, bool readBefore) {
    historyItems.push_back({header, content, readBefore});
    LimitHistoryItems();
}

void HistoryUI::LimitHistoryItems() {
    if (historyItems.size() > static_cast<std::size_t>(MAX_HISTORY_ITEMS)) historyItems.pop_front();
}

void HistoryUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_btnClose = BindWidget<engine::Button>(self, "root/m_btnClose");
    m_tfContent = BindWidget<engine::Object>(self, "root/Image/Scroll View/Viewport/m_tfContent");
    m_lblHeader =
        BindWidget<engine::Label>(self, "root/Image/Scroll View/Viewport/m_tfContent/m_lblHeader");
    m_lblContent =
        BindWidget<engine::Label>(self, "root/Image/Scroll View/Viewport/m_tfContent/m_lblContent");
    if (m_btnClose) m_btnClose->AddListener([this] { OnButtonCloseClick(); });
}

void HistoryUI::OnShow() {
    BaseWindowGeneric<HistoryUI>::OnShow();
    if (m_lblHeader) m_lblHeader->GetObject().SetActive(false);
    if (m_lblContent) m_lblContent->GetObject().SetActive(false);
    RefreshHistory();
    // The newest lines are at the top, which is where the player wants to start reading.
    if (engine::ScrollView* scroll = Scroll()) scroll->SetScrollPosition(0);
}

void HistoryUI::OnButtonCloseClick() {
    Close();
}

void HistoryUI::RefreshHistory() {
    if (!m_tfContent) return;
    engine::Object& content = *m_tfContent;
    engine::Scene& scene = content.GetScene();
    for (std::size_t i = content.ChildCount(); i-- > kTemplateCount;) {
        engine::Object* old = content.Child(i);
        // Hidden now, so the layout forgets it in this frame already; gone at the frame's end.
        old->SetActive(false);
        scene.Destroy(old);
    }
    const bool dimRead = player_settings::DimReadLines(GetEngine().Prefs());
    auto addLabel = [&](engine::Label* labelTemplate, std::string text, bool quieter) {
        if (!labelTemplate) return;
        engine::Object* copy = scene.Instantiate(labelTemplate->GetObject(), &content);
        copy->SetAsLastSibling();
        engine::Label* label = copy->GetComponent<engine::Label>();
        label->SetText(std::move(text));
        if (quieter) label->SetColor(kReadColor);
        label->SetEnabled(true);
        copy->SetActive(true);
        FitHeight(*label);
    };
    for (auto it = historyItems.rbegin(); it != historyItems.rend(); ++it) {
        if (!it->header.empty())
            addLabel(m_lblHeader.Get(), it->header + std::string(kHeaderSuffix), false);
        if (!it->content.empty())
            addLabel(m_lblContent.Get(), std::string(kContentIndent) + it->content,
                     dimRead && it->readBefore);
    }
    // Laid out now, so the scroll range is right before the first frame draws it.
    if (auto* layout = content.GetComponent<engine::VerticalLayoutGroup>())
        layout->RebuildImmediate();
}

void HistoryUI::FitHeight(engine::Label& label) {
    auto* rect = label.GetObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float height = label.PreferredSize().y;
    if (height > 0) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

engine::ScrollView* HistoryUI::Scroll() const {
    if (!m_tfContent) return nullptr;
    return m_tfContent->GetComponentInParent<engine::ScrollView>();
}

void HistoryUI::OnUpdate() {
    // The scroll view takes the wheel when the pointer is over it; anywhere else on the window
    // the wheel still scrolls the history, since it is the only thing here that scrolls.
    engine::InputState& input = GetEngine().Input();
    const float wheel = input.WheelDelta();
    engine::ScrollView* scroll = Scroll();
    if (wheel == 0 || !scroll) return;
    engine::Graphic* hit = GetEngine().Ui().Raycast(input.PointerPosition());
    if (!hit || !hit->GetObject().IsDescendantOf(&GetObject())) return;  // another window's
    const engine::Object& view = scroll->GetObject();
    if (&hit->GetObject() == &view || hit->GetObject().IsDescendantOf(&view)) return;
    scroll->SetScrollPosition(scroll->ScrollPosition() - wheel * scroll->ScrollSensitivity());
}

}  // namespace lumo
