#pragma once
// One speech bubble of the bubble column: the speaker's avatar, name and words.

#include <string>

#include "engine/media/texture_cache.h"
#include "engine/scene/ref.h"
#include "game/basic/list_items.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace lumo {

class BubbleWidget : public UIItemWidgetOf<BubbleWidget> {
  public:
    engine::Ref<engine::UiImage> m_imgHead;
    engine::Ref<engine::Label> m_lblName;
    engine::Ref<engine::Label> m_lblContent;

    // An absent head leaves the avatar without a picture.
    void SetData(engine::TexturePtr head, const std::string& name, const std::string& content);

  protected:
    void CodeGenBindMembers() override;
};

}  // namespace lumo
