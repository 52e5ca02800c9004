#pragma once
// One speech bubble of the bubble column: the speaker's avatar, name and words.

#include <optional>
#include <string>
#include <string_view>

#include "engine/media/texture_cache.h"
#include "engine/scene/ref.h"
#include "game/basic/list_items.h"

namespace engine {
class FontService;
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
    // The words' box: its width, and how much of the bubble's height is not theirs.
    static constexpr float kWordsWidth = 202;
    static constexpr float kAroundWords = 44;
    // The words inside the paper: from its sides, from its bottom, from its top (under the
    // name, whose line is kNameHeight high at 100 %).
    static constexpr float kWordsInset = 12;
    static constexpr float kWordsBelow = 8;
    static constexpr float kWordsAbove = 36;
    static constexpr float kNameHeight = 26;

    // The size at which a bubble shows `words`, or nothing when they do not fit even the
    // largest bubble at the smallest size (content to shorten; the content checker reports it).
    static std::optional<int> WordsFontSize(engine::FontService& fonts, std::string_view words);
    // The same at a text scale, as FitToWords lays a bubble out: the largest size and the
    // bubble's height grow with it, the width and the smallest size stay, and the name's grown
    // line takes its share of the height.
    static std::optional<int> WordsFontSizeAt(engine::FontService& fonts, std::string_view words,
                                              float scale);

    engine::Ref<engine::UiImage> m_imgHead;
    engine::Ref<engine::Label> m_lblName;
    engine::Ref<engine::Label> m_lblContent;

    // An absent head leaves the avatar without a picture. The bubble is then sized to its words.
    void SetData(engine::TexturePtr head, const std::string& name, const std::string& content);

  protected:
    void CodeGenBindMembers() override;

  private:
    // At the text scale the words and the name grow, the bubble grows taller (not wider: the
    // column keeps clear of the boards), and what does not fit takes a smaller size, down to the
    // smallest of 100 %.
    void FitToWords();
};

}  // namespace lumo
