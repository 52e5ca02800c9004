/*
 * Builds the settings window as a tree of objects: a dimmed cover, a centred panel, a strip of
 * tabs, one scrolled page per tab and three buttons along the bottom. The content is driven by two
 * tables: the page list gives the tabs and pages, and the row list gives each page its rows,
 * matched by page. Each row turns into a caption plus a slider, a switch or a group of options.
 * One set of measures, picked once for mouse or finger, is passed down to the pages and rows.
 * Controls get only neutral starting values here, and the window's own component is attached after
 * the tree is complete.
 */
#include "game/scene/setting_window_scene.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/menu/button_click_sfx.h"
#include "game/menu/setting_look.h"
#include "game/menu/setting_rows.h"
#include "game/menu/setting_ui.h"
#include "game/scene/canvas_order.h"
#include "game/scene/palette.h"
#include "game/scene/scene_pictures.h"
#include "game/scene/scene_widgets.h"

namespace lumo {

namespace {

using engine::HorizontalAlign;
using engine::VerticalAlign;

// The window's measures: a mouse's, or a finger's under mobileInput (every control at least
// 82 units high, 44 CSS pixels on a phone held sideways).
struct Measures {
    engine::Vec2 panel;
    float control;           // height of buttons, tabs, switches and choices
    float row;               // height of one setting's row
    float slider;            // height of a slider's track
    std::string_view frame;  // the panel's frame picture, drawn at the panel's size
};

// A row has to be taller than its control, because the control is centred in it: (64 - 52) / 2
// leaves 6 units above and below here, and (96 - 82) / 2 leaves 7 for a finger.
constexpr Measures kMouse{{900, 620}, 52, 64, 20, kSettingsFramePicture};
constexpr Measures kFinger{{1000, 700}, 82, 96, 32, kSettingsTouchFramePicture};

constexpr float kInset = 40;     // the panel's content from its sides
constexpr float kTitleTop = 92;  // the content below the title
constexpr float kGap = 16;       // between the tabs, the page and the buttons
// Controls start at this x in every row, indented or not, so they line up in one column.
constexpr float kCaptionWidth = 280;
constexpr float kIndent = 24;
constexpr float kValueWidth = 140;
constexpr float kSwitchWidth = 140;
// An upper limit: options get narrower when a row has too many to fit at this width.
constexpr float kOptionWidth = 160;
constexpr float kOptionGap = 10;
constexpr float kTabWidth = 180;
constexpr int kCaptionSize = 26;

// A switch or a choice's option: a dark box that lights up while on, with its caption.
engine::Toggle* MakeSwitch(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           Box box, const std::string& caption) {
    engine::UiImage* fill = MakeImage(scene, parent, name, box, palette::kButton);
    engine::Object& object = fill->GetObject();
    // The mark is created before the label, so the caption is drawn over it. Its inset of 3 leaves
    // a rim of the fill showing around the lit area.
    engine::Object* markObject = scene.CreateObject("mark", &object);
    Stretch(*markObject, 3, 3, 3, 3);
    auto* mark = markObject->AddComponent<engine::UiImage>(nullptr, palette::kAccent);
    auto* toggle = object.AddComponent<engine::Toggle>(false);
    toggle->SetTargetGraphic(fill);
    toggle->SetMark(mark);
    object.AddComponent<ButtonClickSfx>();
    engine::Object* text = scene.CreateObject("label", &object);
    Stretch(*text, 6, 0, 6, 0);
    auto* label = text->AddComponent<engine::Label>(caption, 24, palette::kText);
    label->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    // Applied once the mark and label are attached, while the toggle is still off, so the switch
    // starts with a matching look.
    ShowSwitchLook(*toggle);
    return toggle;
}

void BuildRow(engine::Scene& scene, engine::Object* list, const SettingRow& row, float width,
              const Measures& m) {
    // Each row is made at y 0; the list's layout group stacks them.
    engine::Object* object = MakeRect(scene, list, std::string(row.name), {0, 0, width, m.row});
    // The indent is also taken off the caption's width, so the caption still ends where the
    // controls begin.
    const float indent = row.indented ? kIndent : 0;
    MakeLabel(scene, object, "caption", {indent, 0, kCaptionWidth - indent, m.row},
              std::string(row.caption), kCaptionSize,
              row.indented ? palette::kTextSoft : palette::kText, HorizontalAlign::Left,
              VerticalAlign::Middle);
    const float x = kCaptionWidth;
    const float room = width - x;
    const float controlTop = (m.row - m.control) / 2;
    const std::string control = SettingControlObject(row);
    switch (row.control) {
        case SettingControl::Slider: {
            // With the mouse's 820-unit rows the room is 820 - 280 = 540; a value text takes 140 +
            // 16 of it, leaving a slider of 384 that ends 16 units before the text.
            const float sliderWidth = room - (row.valueCaption ? kValueWidth + kGap : 0);
            engine::Slider* slider = MakeSlider(
                scene, object, control, {x, (m.row - m.slider) / 2, sliderWidth, m.slider}, 0);
            // The range comes before the value because the slider is made for 0 to 1 and row.min
            // may lie outside that. Setting the value without notifying keeps listeners from
            // taking this for a change by the player.
            slider->SetRange(row.min, row.max);
            slider->SetWholeNumbers(row.wholeSteps);
            slider->SetValueWithoutNotify(row.min);
            break;
        }
        case SettingControl::Switch:
            MakeSwitch(scene, object, control, {x, controlTop, kSwitchWidth, m.control}, "关");
            break;
        case SettingControl::Choice: {
            engine::Object* choice = MakeRect(scene, object, control, {x, 0, room, m.row});
            const float n = static_cast<float>(row.choices.size());
            // Three options in 540 units could each have (540 - 20) / 3 = 173, so they are held to
            // 160; four get (540 - 30) / 4 = 127.5. The max keeps a row without choices from
            // dividing by zero.
            const float optionWidth =
                std::min(kOptionWidth, (room - kOptionGap * (n - 1)) / std::max(n, 1.0f));
            for (std::size_t i = 0; i < row.choices.size(); ++i)
                MakeSwitch(scene, choice, SettingChoiceOptionObject(static_cast<int>(i)),
                           {static_cast<float>(i) * (optionWidth + kOptionGap), controlTop,
                            optionWidth, m.control},
                           std::string(row.choices[i]));
            break;
        }
    }
    // The text is made from row.min, the same value a slider starts with, so the two agree from
    // the start.
    if (row.valueCaption)
        MakeLabel(scene, object, SettingValueObject(row),
                  {width - kValueWidth, 0, kValueWidth, m.row}, row.valueCaption(row.min), 22,
                  palette::kTextSoft, HorizontalAlign::Right, VerticalAlign::Middle);
}

// A page: a scrolled list of its rows over the whole page area.
void BuildPage(engine::Scene& scene, engine::Object* pages, const SettingPageInfo& info,
               float width, const Measures& m) {
    engine::Object* page = scene.CreateObject(SettingPageObject(info), pages);
    Stretch(*page);
    page->AddComponent<engine::UiImage>(nullptr, engine::Color::Clear(), true);
    // The mask sits on the page and not on the list, so the visible area stays put while the list
    // scrolls beneath it.
    page->AddComponent<engine::RectMask>();
    engine::Object* list = scene.CreateObject("list", page);
    // The anchors span the page's width along one edge and the pivot lies on that same edge, so a
    // change in the list's height extends it away from there.
    list->AddComponent<engine::RectTransform>(
        engine::RectTransform({0, 1}, {1, 1}, {0, 0}, {0.5f, 1}));
    list->AddComponent<engine::VerticalLayoutGroup>(8.0f);
    for (const SettingRow& row : SettingRows())
        if (row.page == info.page) BuildRow(scene, list, row, width, m);
    auto* scroll = page->AddComponent<engine::ScrollView>();
    scroll->SetContent(list->GetComponent<engine::RectTransform>());
}

bool PageHasRows(const SettingPageInfo& info) {
    // Held in a local so that begin and end belong to the same range.
    const auto rows = SettingRows();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const SettingRow& row) { return row.page == info.page; });
}

}  // namespace

void BuildSettingUI(engine::Scene& scene, const SceneOptions& options) {
    const Measures& m = options.mobileInput ? kFinger : kMouse;
    engine::Object* window = MakeWindowObject(scene, "SettingUI", canvas_order::kSettings);
    engine::Object* root = MakeWindowRoot(scene, window);
    MakeCover(scene, root, "dimmer", palette::kDimmer);
    engine::Object* bg = &MakePanel(scene, root, "bg", m.panel, m.frame)->GetObject();
    MakeLabel(scene, bg, "title", {kInset, 22, 300, 50}, "设置", 36, palette::kText);
    MakeLabel(scene, bg, "paused", {m.panel.x - kInset - 300, 30, 300, 40}, "游戏已暂停", 20,
              palette::kTextSoft, HorizontalAlign::Right, VerticalAlign::Middle);
    engine::Object* content = scene.CreateObject("content", bg);
    Stretch(*content, kInset, kTitleTop, kInset, 24);
    // These repeat the insets of the stretch above and must change with them: for the mouse, 900 -
    // 80 = 820 wide and 620 - 92 - 24 = 504 high.
    const float width = m.panel.x - 2 * kInset;
    const float height = m.panel.y - kTitleTop - 24;

    // The tabs along the top, the page under them, the window's own buttons along the bottom.
    engine::Object* tabs = MakeRect(scene, content, "tabs", {0, 0, width, m.control});
    // Tabs and bottom buttons are equally high, so each takes a control and a gap from the page:
    // 504 - 2 * (52 + 16) = 368 for the mouse.
    engine::Object* pages = MakeRect(scene, content, "pages",
                                     {0, m.control + kGap, width, height - 2 * (m.control + kGap)});
    float tabX = 0;
    for (const SettingPageInfo& info : SettingPages()) {
        // Skipped before tabX moves on, so an empty page leaves no hole in the strip.
        if (!PageHasRows(info)) continue;
        MakeButton(scene, tabs, SettingTabObject(info), {tabX, 0, kTabWidth, m.control},
                   std::string(info.caption), ButtonKind::Normal);
        BuildPage(scene, pages, info, width, m);
        tabX += kTabWidth + 12;
    }
    // Three equal buttons with two gaps fill the width exactly: (820 - 32) / 3 is about 262.7.
    const float buttonWidth = (width - 2 * kGap) / 3;
    const float buttonsTop = height - m.control;
    MakeButton(scene, content, "m_btnHistory", {0, buttonsTop, buttonWidth, m.control}, "对话记录",
               ButtonKind::Normal);
    MakeButton(scene, content, "m_btnMainUI",
               {buttonWidth + kGap, buttonsTop, buttonWidth, m.control}, "返回主菜单",
               ButtonKind::Normal);
    MakeButton(scene, content, "m_btnClose",
               {2 * (buttonWidth + kGap), buttonsTop, buttonWidth, m.control}, "继续",
               ButtonKind::Primary);
    window->AddComponent<SettingUI>();
}

}  // namespace lumo
