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
    // A bubble grows with its words from its own height up to kMaxHeight; words that need more
    // take a smaller size, down to the smallest that still reads.
    static constexpr float kMaxHeight = 220;
    static constexpr int kContentFontSize = 20;
    static constexpr int kContentFontSizeSmallest = 14;
    static constexpr int kNameFontSize = 20;
    static constexpr int kNameFontSizeSmallest = 14;

    engine::Ref<engine::UiImage> m_imgHead;
    engine::Ref<engine::Label> m_lblName;
    engine::Ref<engine::Label> m_lblContent;

    // An absent head leaves the avatar without a picture. The bubble is then sized to its words.
    void SetData(engine::TexturePtr head, const std::string& name, const std::string& content);

  protected:
    void CodeGenBindMembers() override;

  private:
    void FitToWords();
};

}  // namespace lumo
