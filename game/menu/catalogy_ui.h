#pragma once
// The gallery: pages through the illustrations one at a time, showing each one the player has
// seen as a dialogue background, or the locked picture in its place.

#include "engine/media/texture_cache.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/basic/base_window.h"
#include "game/config/loaded_assets.h"

namespace lumo {

class CatalogyUI : public BaseWindowGeneric<CatalogyUI> {
  public:
    engine::Ref<engine::Button> m_btnClose;
    engine::Ref<engine::UiImage> m_imgCG;
    engine::Ref<engine::UiImage> m_imgNoCG;
    engine::Ref<engine::Button> m_btnPrev;
    engine::Ref<engine::Button> m_btnNext;
    engine::Ref<engine::Label> m_lblContent;
    int curIndex = 0;  // the page shown, from 0

    void Prev();
    void Next();
    void CodeGenBindMembers() override;

  protected:
    // Always opens on the first page.
    void OnShow() override;

  private:
    void OnButtonCloseClick();
    void OnButtonPrevClick() { Prev(); }
    void OnButtonNextClick() { Next(); }
    void RefreshPageLabel();
};

}  // namespace lumo
