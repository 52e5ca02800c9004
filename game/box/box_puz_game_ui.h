#pragma once
// The window over the box board: the step count, the level's place in the chapter, the
// restart, undo, redo, help and settings buttons, and, for devices without a keyboard, four arrows.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/basic/base_window.h"
#include "game/box/box_hint.h"

namespace lumo {

class BoxPuzGameUI : public BaseWindowGeneric<BoxPuzGameUI> {
  public:
    engine::Ref<engine::Button> m_btnRestart;
    engine::Ref<engine::Button> m_btnHelp;
    engine::Ref<engine::Button> m_btnSetting;
    engine::Ref<engine::Button> m_btnUndo;
    engine::Ref<engine::Button> m_btnRedo;
    engine::Ref<engine::Label> m_lblStep;
    engine::Ref<engine::Label> m_lblLevel;
    engine::Ref<engine::Label> m_lblBest;  // the best result, shown on a win
    engine::Ref<engine::Button> m_btnHint;
    engine::Ref<engine::Label> m_lblHints;     // "提示 N", beside the steps
    engine::Ref<engine::Label> m_lblHintNote;  // what the hint shown says
    engine::Ref<engine::Object> m_goMobileRoot;
    engine::Ref<engine::Button> m_btnUp;
    engine::Ref<engine::Button> m_btnDown;
    engine::Ref<engine::Button> m_btnLeft;
    engine::Ref<engine::Button> m_btnRight;

    void CodeGenBindMembers() override;
    void SetStep(int step);
    // "第 {number} 关 / {count}".
    void SetLevel(int number, int count);
    void ShowBest(const std::string& caption);
    void HideBest();
    void ShowHint(const box::BoxHint& hint);
    void HideHint();
    void SetHintsUsed(int count);
    // Greys the undo button out while there is nothing to take back.
    void SetUndoable(bool undoable);
    // Greys the redo button out while there is nothing to make again.
    void SetRedoable(bool redoable);

    void OnButtonRestartClick();
    void OnButtonUndoClick();
    void OnButtonRedoClick();
    void OnButtonHintClick();
    void OnButtonHelpClick();
    void OnButtonSettingClick();
    void OnButtonUpClick() { Move(0, 1); }
    void OnButtonDownClick() { Move(0, -1); }
    void OnButtonLeftClick() { Move(-1, 0); }
    void OnButtonRightClick() { Move(1, 0); }
    // Screen-up is the row above: board rows grow downward.
    void Move(int x, int y);

    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    // The arrows show exactly while the director's mobileInput flag is set.
    void OnShow() override;
};

}  // namespace lumo
