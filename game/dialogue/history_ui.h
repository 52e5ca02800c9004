#pragma once
// The dialogue history: the last lines the dialogue player started to show, kept for the whole
// run (a scene reload keeps them), listed newest first in a scroll view.

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "game/basic/base_window.h"
#include "game/dialogue/history_item.h"

namespace engine {
class Button;
class Label;
class Object;
class ScrollView;
}  // namespace engine

namespace lumo {

class HistoryUI : public BaseWindowGeneric<HistoryUI> {
  public:
    static constexpr int MAX_HISTORY_ITEMS = 100;
    static constexpr std::string_view kHeaderSuffix = "：";
    static constexpr std::string_view kContentIndent = "    ";

    engine::Ref<engine::Button> m_btnClose;
    engine::Ref<engine::Object> m_tfContent;
    engine::Ref<engine::Label> m_lblHeader;
    engine::Ref<engine::Label> m_lblContent;

    // The record, oldest first: one for the whole run, as the stores are.
    static inline std::deque<HistoryItem>& historyItems = HistoryRecord::items;

    // The colour of a line read before, when the player asked for read lines to be quieter.
    static constexpr engine::Color kReadColor = engine::Color::Hex(0x8d8a99);

    // Records one line; works on the record, also while the window is hidden.
    void AddContent(const std::string& header, const std::string& content,
                    bool readBefore = false) {
        Record(header, content, readBefore);
    }
    // The same without a window (a scene that has no history window still keeps the record).
    static void Record(const std::string& header, const std::string& content,
                       bool readBefore = false);

    void CodeGenBindMembers() override;
    void OnUpdate() override;

  protected:
    void OnShow() override;

  private:
    void OnButtonCloseClick();
    static void LimitHistoryItems();
    void RefreshHistory();
    // Lays a listed label out at the height its wrapped text needs.
    void FitHeight(engine::Label& label);
    engine::ScrollView* Scroll() const;
};

}  // namespace lumo
