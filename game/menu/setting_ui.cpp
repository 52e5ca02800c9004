/*
 * Binds the rows of the settings table to their widgets and carries values both ways. Showing the
 * window reads each row's value into its controls; a change by the player runs OnRowChange, which
 * writes the value and then redraws the row. Redrawing sets the widgets without notifying them, so
 * it does not trigger another write. Binding must come first, since it fills the rows_ and pages_
 * that the other methods walk. The window sets the time scale to 0 when shown and back to 1 when
 * closed or when the game restarts.
 */
#include "game/menu/setting_ui.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/config/player_settings.h"
#include "game/dialogue/history_ui.h"
#include "game/menu/setting_look.h"
#include "game/menu/window_widgets.h"

namespace lumo {

namespace {

constexpr float kStepSize = 10;  // characters a second from one slider step to the next

}  // namespace

float SettingUI::TextSpeedOfStep(float step) {
    // Step 11 and above mean instant, so this is tested before the multiplication. Below it a step
    // is ten characters a second, with step 1 raised to 2 and so giving 20.
    if (step >= kTextSpeedInstantStep) return player_settings::kTextSpeedInstant;
    return std::max(step, kTextSpeedSlowestStep) * kStepSize;
}

float SettingUI::StepOfTextSpeed(float charactersPerSecond) {
    if (charactersPerSecond == player_settings::kTextSpeedInstant) return kTextSpeedInstantStep;
    // A stored 34 rounds to step 3. The upper bound is step 10, so a finite speed such as 250
    // can't land on the step that means instant.
    return std::clamp(std::round(charactersPerSecond / kStepSize), kTextSpeedSlowestStep,
                      kTextSpeedInstantStep - 1);
}

std::string SettingUI::TextSpeedCaption(float charactersPerSecond) {
    if (charactersPerSecond == player_settings::kTextSpeedInstant) return "瞬间显示";
    return std::to_string(static_cast<int>(std::lround(charactersPerSecond))) + " 字/秒";
}

void SettingUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    // Emptied first, as rows_ is below, so that binding again does not leave entries twice.
    pages_.clear();
    for (const SettingPageInfo& info : SettingPages()) {
        engine::Object* page = self.Find("root/bg/content/pages/" + SettingPageObject(info));
        if (!page) continue;  // a page without rows is not built
        BoundPage bound{&info, page, nullptr};
        const SettingPage which = info.page;
        bound.tab = BindButton(self, "root/bg/content/tabs/" + SettingTabObject(info),
                               [this, which] { ShowPage(which); });
        pages_.push_back(bound);
    }
    rows_.clear();
    rows_.reserve(SettingRows().size());  // the handlers keep pointers into it
    for (const SettingRow& row : SettingRows()) BindRow(row);
    // Searches the bound rows, so it can be used only after the loop above. A name that is not in
    // the table gives null.
    auto slider = [this](std::string_view name) -> engine::Slider* {
        for (BoundRow& bound : rows_)
            if (bound.row->name == name) return bound.slider.Get();
        return nullptr;
    };
    m_sliderSound = slider("Sound");
    m_sliderMusic = slider("Music");
    m_sliderSfx = slider("Sfx");
    m_sliderTextSpeed = slider("TextSpeed");
    // The TextSpeed row keeps this same label as its `value`, and ShowRow sets the text through
    // that one.
    if (const SettingRow* speed = FindSettingRow("TextSpeed"))
        m_lblTextSpeed = BindWidget<engine::Label>(self, SettingValuePath(*speed));
    m_btnClose = BindButton(self, "root/bg/content/m_btnClose", [this] { OnButtonCloseClick(); });
    m_btnHistory =
        BindButton(self, "root/bg/content/m_btnHistory", [this] { OnButtonHistoryClick(); });
    m_btnMainUI =
        BindButton(self, "root/bg/content/m_btnMainUI", [this] { OnButtonMainUIClick(); });
    // Leaves one page active and the others hidden from the start, whatever state they were built
    // in.
    ShowPage(page_);
}

void SettingUI::BindRow(const SettingRow& row) {
    engine::Object& self = GetObject();
    BoundRow& bound = rows_.emplace_back();
    bound.row = &row;
    bound.object = self.Find(SettingRowPath(row));
    // The handlers below capture this index and look the row up in rows_ when they run, so the
    // order of rows_ must not change after binding.
    const std::size_t at = rows_.size() - 1;
    const std::string path = SettingControlPath(row);
    switch (row.control) {
        case SettingControl::Slider:
            bound.slider =
                BindSlider(self, path, [this, at](float v) { OnRowChange(rows_[at], v); });
            break;
        case SettingControl::Switch:
            bound.toggle = BindWidget<engine::Toggle>(self, path);
            if (bound.toggle)
                bound.toggle->SetOnValueChanged(
                    [this, at](bool on) { OnRowChange(rows_[at], on ? 1.0f : 0.0f); });
            break;
        case SettingControl::Choice:
            for (std::size_t i = 0; i < row.choices.size(); ++i) {
                engine::Toggle* option = BindWidget<engine::Toggle>(
                    self, path + "/" + SettingChoiceOptionObject(static_cast<int>(i)));
                // A missing option is stored as well, so that a position in `options` stays equal
                // to the choice's value.
                bound.options.emplace_back(option);
                if (!option) continue;
                // Choosing the chosen option again keeps it chosen.
                option->SetOnValueChanged([this, at, i](bool on) {
                    BoundRow& r = rows_[at];
                    // Clicking the chosen option turns its toggle off. It is switched back on and
                    // the row redrawn, but nothing is written because the setting has not changed.
                    if (!on) {
                        if (r.options[i]) r.options[i]->SetIsOnWithoutNotify(true);
                        ShowRow(r, static_cast<float>(i));
                        return;
                    }
                    OnRowChange(r, static_cast<float>(i));
                });
            }
            break;
    }
    if (row.valueCaption) bound.value = BindWidget<engine::Label>(self, SettingValuePath(row));
}

// Shows the value it was given and does not read it back. For a choice, the redraw is also what
// turns the previously chosen option off.
void SettingUI::OnRowChange(BoundRow& bound, float value) {
    if (bound.row->write) bound.row->write(GetEngine(), value);
    ShowRow(bound, value);
}

void SettingUI::ShowRow(BoundRow& bound, float value) {
    const SettingRow& row = *bound.row;
    // A notifying setter would run the control's handler, which calls OnRowChange and so comes
    // back here.
    if (bound.slider) bound.slider->SetValueWithoutNotify(value);
    if (bound.toggle) {
        bound.toggle->SetIsOnWithoutNotify(value >= 0.5f);
        ShowSwitchLook(*bound.toggle, true);
    }
    // Only choices have options, so for other rows the loop does nothing. A value of 1 lights the
    // second option and turns the others off.
    const int chosen = static_cast<int>(std::lround(value));
    for (std::size_t i = 0; i < bound.options.size(); ++i) {
        if (!bound.options[i]) continue;
        bound.options[i]->SetIsOnWithoutNotify(static_cast<int>(i) == chosen);
        ShowSwitchLook(*bound.options[i]);
    }
    if (bound.value && row.valueCaption) bound.value->SetText(row.valueCaption(value));
}

void SettingUI::ShowPage(SettingPage page) {
    // Kept while the window is closed, so OnShow can return to this page.
    page_ = page;
    for (BoundPage& bound : pages_) {
        const bool shown = bound.info->page == page;
        if (bound.page) bound.page->SetActive(shown);
        // Laid out now, so that the rows stand where they are drawn from the first frame on.
        if (engine::Object* list = shown && bound.page ? bound.page->Find("list") : nullptr)
            if (auto* layout = list->GetComponent<engine::VerticalLayoutGroup>())
                layout->RebuildImmediate();
        if (bound.tab) ShowTabLook(*bound.tab, shown);
    }
}

void SettingUI::OnShow() {
    BaseWindowGeneric::OnShow();
    for (BoundRow& bound : rows_) {
        if (bound.object)
            bound.object->SetActive(!bound.row->offered || bound.row->offered(GetEngine()));
        // Read again at every opening, so a value changed elsewhere in the meantime shows
        // correctly.
        if (bound.row->read) ShowRow(bound, bound.row->read(GetEngine()));
    }
    ShowPage(page_);
    GetEngine().GetTime().timeScale = 0;
}

void SettingUI::OnClose() {
    BaseWindowGeneric::OnClose();
    // Sets normal speed outright; the scale from before the window opened is not remembered.
    GetEngine().GetTime().timeScale = 1;
}

void SettingUI::OnButtonCloseClick() {
    Close();
}

void SettingUI::OnButtonHistoryClick() {
    if (HistoryUI* history = HistoryUI::I()) history->Show();
}

// The whole game restarts from its boot; this run's settings and unlocks stay in memory.
void SettingUI::OnButtonMainUIClick() {
    // This way out does not go through Close, so OnClose can't be relied on to start the clock
    // again.
    GetEngine().GetTime().timeScale = 1;
    GetEngine().ReloadScene();
}

void SettingUI::Dump(nlohmann::json& entry) const {
    BaseWindowGeneric::Dump(entry);
    // When page_ is a page that was not bound, no "state" is added.
    for (const BoundPage& bound : pages_)
        if (bound.info->page == page_) entry["state"] = {{"page", std::string(bound.info->name)}};
}

}  // namespace lumo
