#pragma once
// How to play: shows the page of one mini-game and hands out a wait handle that is done when
// the player closes the window. The director waits on it before each mini-game starts.

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/basic/base_window.h"
#include "game/basic/yield_operation_handle.h"

namespace lumo {

class TutorialUI : public BaseWindowGeneric<TutorialUI> {
  public:
    engine::Ref<engine::Label> m_lblContent;
    engine::Ref<engine::Button> m_btnClose;
    engine::Ref<engine::Object> m_itemFillGame;
    engine::Ref<engine::Object> m_itemBoxGame;
    engine::Ref<engine::Object> m_itemMusicGame;
    // One handle for the window's whole life: reset by each page, done at each close.
    YieldHandle handle;

    YieldHandle ShowFillGame();
    YieldHandle ShowBoxGame();
    YieldHandle ShowMusicGame();

    void CodeGenBindMembers() override;
    void OnInit() override;

  protected:
    void OnClose() override;

  private:
    void OnButtonCloseClick();
    void HideAll();
    YieldHandle ShowPage(const engine::Ref<engine::Object>& page);
};

}  // namespace lumo
