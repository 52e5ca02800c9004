/*
 * Shows one gallery picture at a time, chosen by curIndex. Opening and paging only change that
 * index; RefreshPageLabel then brings it into range and updates the label and pictures, so a
 * changed index must be followed by that call.
 */
#include "game/menu/catalogy_ui.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "game/config/unlock_records.h"
#include "game/menu/window_widgets.h"

namespace lumo {

void CatalogyUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_btnClose = BindButton(self, "root/m_btnClose", [this] { OnButtonCloseClick(); });
    m_imgCG = BindWidget<engine::UiImage>(self, "root/bg/m_imgCG");
    m_imgNoCG = BindWidget<engine::UiImage>(self, "root/bg/m_imgNoCG");
    m_btnPrev = BindButton(self, "root/bg/pages/m_btnPrev", [this] { OnButtonPrevClick(); });
    m_btnNext = BindButton(self, "root/bg/pages/m_btnNext", [this] { OnButtonNextClick(); });
    m_lblContent = BindWidget<engine::Label>(self, "root/bg/m_lblContent");
}

void CatalogyUI::OnShow() {
    BaseWindowGeneric::OnShow();
    curIndex = 0;
    RefreshPageLabel();
}

void CatalogyUI::Prev() {
    // May reach -1 here; the refresh brings it back to 0.
    curIndex -= 1;
    RefreshPageLabel();
}

void CatalogyUI::Next() {
    curIndex += 1;
    RefreshPageLabel();
}

void CatalogyUI::OnButtonCloseClick() {
    Close();
}

// Paging stops at both ends; it never wraps.
void CatalogyUI::RefreshPageLabel() {
    const auto& names = CatalogyConfig::imgNames;
    const int count = static_cast<int>(names.size());
    // With three pictures, Next on the last page gives 3, which is clamped to 2 and labelled
    // "3/3". The inner max keeps the upper bound at 0 when the list is empty, since clamp needs
    // ordered bounds.
    curIndex = std::clamp(curIndex, 0, std::max(count - 1, 0));
    if (m_lblContent)
        m_lblContent->SetText(std::to_string(count == 0 ? 0 : curIndex + 1) + "/" +
                              std::to_string(count));
    if (count == 0) {
        // Loading always leaves an entry; an empty list shows the locked picture.
        if (m_imgCG) m_imgCG->GetObject().SetActive(false);
        if (m_imgNoCG) m_imgNoCG->GetObject().SetActive(true);
        return;
    }
    const std::string& name = names[static_cast<std::size_t>(curIndex)];
    const bool unlocked = CatalogyConfig::IsUnlocked(name);
    if (m_imgCG) m_imgCG->GetObject().SetActive(unlocked);
    if (m_imgNoCG) m_imgNoCG->GetObject().SetActive(!unlocked);
    // The picture is fetched only for an unlocked entry, and again on each refresh.
    if (unlocked && m_imgCG)
        m_imgCG->SetPicture(GetEngine().Textures().Adopt(CatalogyConfig::GetImg(name)));
}

}  // namespace lumo
