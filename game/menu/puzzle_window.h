#pragma once
// What the box and fill games' windows have alike: the restart, help, settings, undo, redo and
// hint buttons, the hints used on the step panel, the best result and the hint's words (the
// last two shown only while they have something to say). Each game's window derives from it
// and answers the buttons.

#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/basic/base_window.h"
#include "game/basic/hint_search.h"
#include "game/basic/text_fit.h"
#include "game/basic/text_scale.h"
#include "game/menu/setting_ui.h"
#include "game/menu/window_widgets.h"

namespace lumo {

template <class T>
class PuzzleWindow : public BaseWindowGeneric<T> {
  public:
    engine::Ref<engine::Button> m_btnRestart;
    engine::Ref<engine::Button> m_btnHelp;
    engine::Ref<engine::Button> m_btnSetting;
    engine::Ref<engine::Button> m_btnUndo;
    engine::Ref<engine::Button> m_btnRedo;
    engine::Ref<engine::Button> m_btnHint;
    engine::Ref<engine::Label> m_lblBest;      // the best result, shown on a win
    engine::Ref<engine::Label> m_lblHints;     // "提示 N", on the step panel
    engine::Ref<engine::Label> m_lblHintNote;  // what the hint shown says
    // The hint's words: set smaller, down to the smallest, where a note would not fit its box
    // (the fill game's one line above its buttons holds the cannot-win note only so).
    static constexpr int kHintNoteFontSize = 18;
    static constexpr int kHintNoteFontSizeSmallest = 14;

    void ShowBest(const std::string& caption) { ShowLabelText(m_lblBest.Get(), &caption); }
    void HideBest() { ShowLabelText(m_lblBest.Get(), nullptr); }
    void SetHintsUsed(int count) {
        if (m_lblHints) m_lblHints->SetText("提示 " + std::to_string(count));
    }

    virtual void OnButtonRestartClick() = 0;
    virtual void OnButtonUndoClick() = 0;
    virtual void OnButtonRedoClick() = 0;
    virtual void OnButtonHintClick() = 0;
    virtual void OnButtonHelpClick() = 0;
    void OnButtonSettingClick() {
        if (SettingUI* setting = SettingUI::I()) setting->Show();
    }

    void RemapRefs(const engine::RefRemap& remap) override {
        remap(m_btnRestart);
        remap(m_btnHelp);
        remap(m_btnSetting);
        remap(m_btnUndo);
        remap(m_btnRedo);
        remap(m_btnHint);
        remap(m_lblBest);
        remap(m_lblHints);
        remap(m_lblHintNote);
    }

  protected:
    // Binds the parts above: restart, help and settings in "root/buttons", undo, redo and hint
    // in `historyRow`, the hints used on `panel`, the best result and the hint's words in "root".
    void BindPuzzleParts(std::string_view panel, std::string_view historyRow) {
        engine::Object& self = this->GetObject();
        const std::string history(historyRow);
        m_btnRestart =
            BindButton(self, "root/buttons/m_btnRestart", [this] { OnButtonRestartClick(); });
        m_btnHelp = BindButton(self, "root/buttons/m_btnHelp", [this] { OnButtonHelpClick(); });
        m_btnSetting =
            BindButton(self, "root/buttons/m_btnSetting", [this] { OnButtonSettingClick(); });
        m_btnUndo = BindButton(self, history + "/m_btnUndo", [this] { OnButtonUndoClick(); });
        m_btnRedo = BindButton(self, history + "/m_btnRedo", [this] { OnButtonRedoClick(); });
        m_btnHint = BindButton(self, history + "/m_btnHint", [this] { OnButtonHintClick(); });
        m_lblHints = BindWidget<engine::Label>(self, std::string(panel) + "/m_lblHints");
        m_lblBest = BindWidget<engine::Label>(self, "root/m_lblBest");
        m_lblHintNote = BindWidget<engine::Label>(self, "root/m_lblHintNote");
    }
    // What a hint says: `foundNote` for a move shown, otherwise why there is none.
    void ShowHintNote(HintStatus status, const char* foundNote) {
        const std::string note = status == HintStatus::Found       ? foundNote
                                 : status == HintStatus::CannotWin ? kHintCannotWinNote
                                                                   : kHintOutOfTimeNote;
        ShowLabelText(m_lblHintNote.Get(), &note);
        if (m_lblHintNote)
            ShrinkLabelToFit(*m_lblHintNote, ScaledSize(this->GetEngine(), kHintNoteFontSize),
                             kHintNoteFontSizeSmallest);
    }
    void HideHintNote() { ShowLabelText(m_lblHintNote.Get(), nullptr); }
};

}  // namespace lumo
