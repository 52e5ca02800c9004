#include "game/scene/dialogue_windows_scene.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/history_ui.h"
#include "game/scene/canvas_order.h"

namespace lumo {

namespace {

using engine::Color;
using engine::HorizontalAlign;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using engine::VerticalAlign;

// The story palette: ink-dark panels, warm accents, paper-white bubbles.
constexpr Color kPanel = Color::Hex(0x14161f, 0.82f);
constexpr Color kNameBox = Color::Hex(0xd9894a);
constexpr Color kText = Color::Hex(0xf4f1ea);
constexpr Color kBubblePaper = Color::Hex(0xfbf8f1, 0.95f);
constexpr Color kBubbleFrame = Color::Hex(0xd9894a);
constexpr Color kBubbleInk = Color::Hex(0x2a2622);
constexpr Color kBubbleName = Color::Hex(0xa85a22);
constexpr Color kHistoryDim = Color::Hex(0x000000, 0.6f);
constexpr Color kHistoryPanel = Color::Hex(0x1b1e2a);
constexpr Color kHistoryHeader = Color::Hex(0xf0a868);

// The text panel along the bottom edge; the figures stand on its top edge.
constexpr float kPanelMargin = 24;
constexpr float kPanelHeight = 184;
constexpr float kPanelTop = kPanelMargin + kPanelHeight;  // from the bottom of the layout
// The line's box inside the panel; the player fits long lines to this box.
constexpr float kLineInsetX = 48;
constexpr float kLineInsetBottom = 22;
constexpr float kLineInsetTop = 44;
static_assert(1280 - 2 * kPanelMargin - 2 * kLineInsetX == DialogueUI::kLineBox.x);
static_assert(kPanelHeight - kLineInsetBottom - kLineInsetTop == DialogueUI::kLineBox.y);
constexpr float kFigureLeftX = 0.24f;
constexpr float kFigureRightX = 0.76f;
// The bubble column keeps to the right edge, clear of the boards in the middle of the screen.
constexpr float kBubbleWidth = 320;
constexpr float kBubbleHeight = 104;
constexpr float kBubbleMargin = 20;
// The words inside a bubble: right of the avatar, below the name.
constexpr float kBubbleWordsLeft = 94;
constexpr float kBubbleWordsInset = BubbleWidget::kWordsInset;
constexpr float kBubbleWordsBelow = BubbleWidget::kWordsBelow;
constexpr float kBubbleWordsAbove = BubbleWidget::kWordsAbove;
static_assert(kBubbleWidth - kBubbleWordsLeft - 2 * kBubbleWordsInset == BubbleWidget::kWordsWidth);
static_assert(kBubbleWordsBelow + kBubbleWordsAbove == BubbleWidget::kAroundWords);
// The panel's auto and skip buttons: a mouse's size, a finger's under mobileInput.
constexpr Vec2 kFlowButtonMouse{104, 44};
constexpr Vec2 kFlowButtonFinger{82, 82};
constexpr float kFlowGap = 12;
constexpr float kFlowInset = 28;
// Under mobileInput the two buttons stand one over the other at the screen's right edge, beside
// the panel's lower end, where a thumb rests on a phone held sideways. The panel makes room by
// keeping closer to the screen's edges and to its own text, so the line's box keeps its width
// and every line the size it fits at.
constexpr float kFingerMargin = 10;  // from the screen's edges, and between panel and buttons
constexpr float kFingerLineInsetX = 16;
constexpr float kFingerFlowGap = 8;
constexpr float kFingerPanelRight = kFingerMargin + kFlowButtonFinger.x + kFingerMargin;
static_assert(kFingerMargin + 2 * kFingerLineInsetX + DialogueUI::kLineBox.x + kFingerPanelRight ==
              1280);
static_assert(2 * kFlowButtonFinger.y + kFingerFlowGap <= kPanelHeight);
// The history panel.
constexpr Vec2 kHistorySize{960, 600};
constexpr float kHistoryInset = 32;
constexpr float kHistoryPadding = 16;

// The anchored position is the object's own position, so it is set once the rectangle is on it.
Object* Child(engine::Scene& scene, Object* parent, std::string name, RectTransform rect,
              Vec2 anchoredPosition = {}) {
    Object* o = scene.CreateObject(std::move(name), parent);
    o->AddComponent<RectTransform>(rect)->SetAnchoredPosition(anchoredPosition);
    return o;
}

// A child over its whole parent, less these insets.
Object* Stretched(engine::Scene& scene, Object* parent, std::string name, float left = 0,
                  float bottom = 0, float right = 0, float top = 0) {
    Object* o = scene.CreateObject(std::move(name), parent);
    o->AddComponent<RectTransform>()->Stretch(left, bottom, right, top);
    return o;
}

engine::UiImage* Image(Object* o, Color color, bool takesClicks) {
    return o->AddComponent<engine::UiImage>(nullptr, color, takesClicks);
}

engine::Label* Text(Object* o, int size, Color color, HorizontalAlign h, VerticalAlign v) {
    engine::Label* label = o->AddComponent<engine::Label>("", size, color);
    label->SetAlignment(h, v);
    return label;
}

// A window object with its canvas and its stretched root child.
Object* WindowRoot(engine::Scene& scene, const char* name, int order, Object*& window) {
    window = scene.CreateObject(name);
    window->AddComponent<engine::Canvas>(order);
    return Stretched(scene, window, "root");
}

Object* Figure(engine::Scene& scene, Object* root, const char* name, float x) {
    // Anchored on the panel's top edge, feet at the pivot, so the scale settles from the feet.
    RectTransform rect({x, kPanelTop / 720.0f}, {400, DialogueUI::kFigureHeight}, {0.5f, 0});
    Object* figure = Child(scene, root, name, rect);
    // White at opacity 0: the fades move only the opacity, the picture keeps its own colours.
    Image(figure, {1, 1, 1, 0}, false);
    return figure;
}

}  // namespace

void BuildDialogueUI(engine::Scene& scene, const SceneOptions& options) {
    Object* window = nullptr;
    Object* root = WindowRoot(scene, "DialogueUI", canvas_order::kDialogue, window);

    Object* bg = Child(scene, root, "m_imgBG", RectTransform({0.5f, 0.5f}, {1280, 720}));
    Image(bg, {1, 1, 1, 0}, false);
    Figure(scene, root, "m_imgCharaLeft", kFigureLeftX);
    Figure(scene, root, "m_imgCharaRight", kFigureRightX);

    const bool touch = options.mobileInput;
    const float panelLeft = touch ? kFingerMargin : kPanelMargin;
    const float panelRight = touch ? kFingerPanelRight : kPanelMargin;
    const float lineInsetX = touch ? kFingerLineInsetX : kLineInsetX;
    RectTransform panelRect({0, 0}, {1, 0}, {-(panelLeft + panelRight), kPanelHeight}, {0.5f, 0});
    Object* panel =
        Child(scene, root, "m_goPanel", panelRect, {(panelLeft - panelRight) / 2, kPanelMargin});
    Image(panel, kPanel, false);
    Object* content = Stretched(scene, panel, "m_lblContent", lineInsetX, kLineInsetBottom,
                                lineInsetX, kLineInsetTop);
    engine::Label* line =
        Text(content, DialogueUI::kLineFontSize, kText, HorizontalAlign::Left, VerticalAlign::Top);
    line->SetLineSpacing(DialogueUI::kLineSpacing);

    // The name box sits astride the panel's top-left edge; the player widens it for long names.
    RectTransform nameRect({0, 1}, {DialogueUI::kNameBoxWidth, DialogueUI::kNameBoxHeight},
                           {0, 0.5f});
    Object* nameBox = Child(scene, panel, "m_goName", nameRect, {28, 0});
    Image(nameBox, kNameBox, false);
    const float nameInset = DialogueUI::kNameInset;
    Object* name = Stretched(scene, nameBox, "m_lblName", nameInset, 0, nameInset, 0);
    Text(name, DialogueUI::kNameFontSize, Color::White(), HorizontalAlign::Center,
         VerticalAlign::Middle)
        ->SetWrap(false);

    // In front of everything: every click on the screen advances.
    Object* screen = Stretched(scene, root, "m_btnScreen");
    Image(screen, Color::Clear(), true);
    screen->AddComponent<engine::Button>();

    // Auto and skip sit astride the panel's top edge at its right end (a mouse's), or beside
    // the panel at the screen's right edge, one over the other (a finger's); in front of the
    // screen button so that their clicks are theirs.
    Object* flow = nullptr;
    if (touch) {
        const Vec2 column{kFlowButtonFinger.x, 2 * kFlowButtonFinger.y + kFingerFlowGap};
        flow = Child(scene, root, "m_goFlow", RectTransform({1, 0}, column, {1, 0}),
                     {-kFingerMargin, kPanelMargin + (kPanelHeight - column.y) / 2});
    } else {
        flow = Child(scene, root, "m_goFlow",
                     RectTransform({1, 0}, {2 * kFlowButtonMouse.x + kFlowGap, kFlowButtonMouse.y},
                                   {1, 0.5f}),
                     {-kPanelMargin - kFlowInset, kPanelTop});
    }
    const char* names[] = {"m_btnAuto", "m_btnSkip"};
    const char* captions[] = {"自动", "跳过"};
    for (int i = 0; i < 2; ++i) {
        const float at = static_cast<float>(i);
        Object* button =
            touch ? Child(scene, flow, names[i], RectTransform({0, 1}, kFlowButtonFinger, {0, 1}),
                          {0, -at * (kFlowButtonFinger.y + kFingerFlowGap)})
                  : Child(scene, flow, names[i],
                          RectTransform({0, 0.5f}, kFlowButtonMouse, {0, 0.5f}),
                          {at * (kFlowButtonMouse.x + kFlowGap), 0});
        Image(button, DialogueUI::kFlowOff, true);
        button->AddComponent<engine::Button>();
        Object* caption = Stretched(scene, button, "label");
        Text(caption, 24, kText, HorizontalAlign::Center, VerticalAlign::Middle)
            ->SetText(captions[i]);
    }

    // Beside the panel the buttons stay low as the text grows; on its edge they go up with it.
    window->AddComponent<DialogueUI>()->flowRidesPanel = !touch;
    window->SetActive(false);
}

void BuildBubbleUI(engine::Scene& scene) {
    Object* window = nullptr;
    Object* root = WindowRoot(scene, "BubbleUI", canvas_order::kBubbles, window);

    Object* column =
        Child(scene, root, "m_rectRoot", RectTransform({1, 1}, {kBubbleWidth, 0}, {1, 1}),
              {-kBubbleMargin, -kBubbleMargin});
    column->AddComponent<engine::VerticalLayoutGroup>(12.0f);

    // Bubbles grow out of the right edge; none of their parts stops a click meant for the board.
    Object* item = Child(scene, column, "m_itemBubble",
                         RectTransform({0, 1}, {kBubbleWidth, kBubbleHeight}, {1, 0.5f}));
    RectTransform frameRect({0, 0.5f}, {84, 84}, {0, 0.5f});
    Object* frame = Child(scene, item, "bg", frameRect);
    Image(frame, kBubbleFrame, false);
    Object* head = Stretched(scene, frame, "m_imgHead", 4, 4, 4, 4);
    Image(head, Color::White(), false)->SetPreserveAspect(true);
    Object* paper = Stretched(scene, item, "bg2", kBubbleWordsLeft, 0, 0, 0);
    Image(paper, kBubblePaper, false);
    Object* name =
        Child(scene, paper, "m_lblName",
              RectTransform({0, 1}, {1, 1}, {-24, BubbleWidget::kNameHeight}, {0.5f, 1}), {0, -8});
    Text(name, BubbleWidget::kNameFontSize, kBubbleName, HorizontalAlign::Left, VerticalAlign::Top)
        ->SetWrap(false);
    Object* words = Stretched(scene, paper, "m_lblContent", kBubbleWordsInset, kBubbleWordsBelow,
                              kBubbleWordsInset, kBubbleWordsAbove);
    Text(words, BubbleWidget::kContentFontSize, kBubbleInk, HorizontalAlign::Left,
         VerticalAlign::Top);
    item->SetActive(false);

    window->AddComponent<BubbleUI>();
    window->SetActive(false);
}

void BuildHistoryUI(engine::Scene& scene) {
    Object* window = nullptr;
    Object* root = WindowRoot(scene, "HistoryUI", canvas_order::kHistory, window);
    Image(root, kHistoryDim, true);  // the story behind takes no clicks while this is open

    Object* panel = Child(scene, root, "Image", RectTransform({0.5f, 0.5f}, kHistorySize));
    Image(panel, kHistoryPanel, true);
    Object* scrollObject = Stretched(scene, panel, "Scroll View", kHistoryInset, kHistoryInset,
                                     kHistoryInset, kHistoryInset);
    Object* viewport = Stretched(scene, scrollObject, "Viewport");
    Image(viewport, Color::Clear(), true);  // lets the wheel and drags find the scroll view
    viewport->AddComponent<engine::RectMask>();
    Object* content =
        Child(scene, viewport, "m_tfContent", RectTransform({0, 1}, {1, 1}, {0, 0}, {0.5f, 1}));
    content->AddComponent<engine::VerticalLayoutGroup>(
        6.0f, engine::Padding{kHistoryPadding, kHistoryPadding, kHistoryPadding, kHistoryPadding});
    auto* scroll = scrollObject->AddComponent<engine::ScrollView>();
    scroll->SetContent(content->GetComponent<RectTransform>());
    scroll->SetViewport(viewport->GetComponent<RectTransform>());

    const float lineWidth = kHistorySize.x - 2 * kHistoryInset - 2 * kHistoryPadding;
    Object* header =
        Child(scene, content, "m_lblHeader", RectTransform({0, 1}, {lineWidth, 34}, {0, 1}));
    Text(header, 24, kHistoryHeader, HorizontalAlign::Left, VerticalAlign::Top);
    header->SetActive(false);
    Object* line =
        Child(scene, content, "m_lblContent", RectTransform({0, 1}, {lineWidth, 32}, {0, 1}));
    Text(line, 24, kText, HorizontalAlign::Left, VerticalAlign::Top)->SetLineSpacing(1.1f);
    line->SetActive(false);

    Object* close = Child(scene, root, "m_btnClose", RectTransform({0.5f, 0.5f}, {56, 56}),
                          {kHistorySize.x / 2 - 8, kHistorySize.y / 2 - 8});
    Image(close, kNameBox, true);
    close->AddComponent<engine::Button>();
    Object* cross = Stretched(scene, close, "Text");
    Text(cross, 36, Color::White(), HorizontalAlign::Center, VerticalAlign::Middle)->SetText("×");

    window->AddComponent<HistoryUI>();
    window->SetActive(false);
}

}  // namespace lumo
