#pragma once
// The window over the box board: the step count, the level's place in the chapter, the
// restart, undo, redo, help and settings buttons, and, for devices without a keyboard, four arrows.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/box/box_hint.h"
#include "game/menu/puzzle_window.h"

namespace lumo {

class BoxPuzGameUI : public PuzzleWindow<BoxPuzGameUI> {
  public:
    engine::Ref<engine::Label> m_lblStep;
    engine::Ref<engine::Label> m_lblLevel;
    engine::Ref<engine::Object> m_goMobileRoot;
    engine::Ref<engine::Button> m_btnUp;
    engine::Ref<engine::Button> m_btnDown;
    engine::Ref<engine::Button> m_btnLeft;
    engine::Ref<engine::Button> m_btnRight;

    void CodeGenBindMembers() override;
    void SetStep(int step);
    // "第 {number} 关 / {count}".
    void SetLevel(int number, int count);
    void ShowHint(const box::BoxHint& hint);
    void HideHint();
    // Greys the undo button out while there is nothing to take back.
    void SetUndoable(bool undoable);
    // Greys the redo button out while there is nothing to make again.
    void SetRedoable(bool redoable);

    void OnButtonRestartClick() override;
    void OnButtonUndoClick() override;
    void OnButtonRedoClick() override;
    void OnButtonHintClick() override;
    void OnButtonHelpClick() override;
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
