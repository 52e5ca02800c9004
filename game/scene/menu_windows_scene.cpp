/*
 * Builds the main menu, the about box and the confirmation box, choosing between two sets of sizes
 * for the menu with `touch`. A builder makes the window object and its root, hangs pictures,
 * labels and buttons below them at fixed layout positions, and adds the window's controlling
 * component once those children exist. The menu also gets an entrance animation, whose end
 * positions are read back from the placed objects. That animation must therefore be made after the
 * layout, and it finds its parts by object name.
 */
#include "game/scene/menu_windows_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_set.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/director/mode_screen.h"
#include "game/menu/about_ui.h"
#include "game/menu/confirm_ui.h"
#include "game/menu/locked_look.h"
#include "game/menu/menu_ui.h"
#include "game/scene/canvas_order.h"
#include "game/scene/palette.h"
#include "game/scene/scene_pictures.h"
#include "game/scene/scene_widgets.h"
#include "game/version.h"

namespace lumo {

namespace {

using engine::HorizontalAlign;
using engine::VerticalAlign;

constexpr float kMenuButtonWidth = 300;
constexpr float kMenuButtonHeight = 54;
// Distance from one button's top to the next: 68 - 54 leaves a gap of 14, and the touch sizes
// leave 88 - 82 = 6.
constexpr float kMenuButtonStep = 68;
// With the phone controls the buttons are a fingertip tall. The left column then starts higher,
// its rows from the second on level with the chapter buttons', so that its last button keeps
// the chapter column's margin above the bottom edge; the title and its line move up to make
// room. The start and gallery buttons still cover the middle of where they stand without.
constexpr float kTouchMenuButtonHeight = 82;
// Rows start at 258 + 88 * i, so the second to fifth stand at 346, 434, 522 and 610. The chapter
// buttons start at 300 + 46 = 346 and share this step, which keeps the two columns level. Change
// the step, the touch top or the chapter offset together.
constexpr float kTouchMenuButtonStep = 88;
constexpr float kTouchMenuTop = 258;
// Without the lift the subtitle would end at 236 + 40 = 276, over the first touch button at 258.
// Lifted by 24 it ends at 252.
constexpr float kTouchTitleLift = 24;
constexpr float kChapterCardHeight = 364;
constexpr float kTouchChapterCardHeight = 440;
constexpr engine::Seconds kShowLength = 0.3;

struct ChapterButton {
    const char* name;
    const char* caption;
};

// A position fills the first two of the four channels; the rest stay zero.
engine::AnimValue PositionValue(engine::Vec2 p) {
    return {p.x, p.y, 0, 0};
}
// `alpha` replaces the colour's own alpha, which is ignored.
engine::AnimValue ColorValue(engine::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// A part slides in by `offset` to where the scene placed it.
engine::AnimTrack SlideIn(const std::string& part, engine::Vec2 at, engine::Vec2 offset,
                          engine::Seconds length) {
    engine::AnimTrack track;
    track.part = part;
    track.property = engine::AnimProperty::Position;
    // The last key is exactly `at`, so the part comes to rest where the layout put it, whatever
    // the offset.
    track.keys = {{0, PositionValue({at.x + offset.x, at.y + offset.y})},
                  {length, PositionValue(at)}};
    return track;
}

engine::AnimTrack FadeIn(const std::string& part, engine::Color color, engine::Seconds from,
                         engine::Seconds to) {
    engine::AnimTrack track;
    track.part = part;
    track.property = engine::AnimProperty::Color;
    // The first key holds the part invisible until `from`; with `from` at 0 the first two keys
    // coincide and agree. The fade ends at alpha 1, so a half-transparent colour passed in would
    // end up opaque.
    track.keys = {
        {0, ColorValue(color, 0)}, {from, ColorValue(color, 0)}, {to, ColorValue(color, 1)}};
    return track;
}

// A part that is missing or has no RectTransform yields {0, 0} without any error. Renaming an
// animated object in the layout therefore needs the same change in the animation's tracks.
engine::Vec2 PlacedAt(engine::Object& root, const std::string& part) {
    engine::Object* object = root.Find(part);
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->AnchoredPosition() : engine::Vec2{};
}

// The menu comes in: the title drops and fades in, the two button columns slide in from the
// sides.
std::shared_ptr<const engine::AnimSet> MenuShowAnimation(engine::Object& root) {
    engine::AnimClip clip;
    clip.length = kShowLength;
    clip.tracks.push_back(SlideIn("title", PlacedAt(root, "title"), {0, 24}, 0.22));
    clip.tracks.push_back(FadeIn("title", palette::kText, 0, 0.22));
    // The subtitle waits 0.08 s and finishes with the columns at 0.3 s, after the title has
    // settled at 0.22 s.
    clip.tracks.push_back(FadeIn("subtitle", palette::kTextSoft, 0.08, kShowLength));
    clip.tracks.push_back(SlideIn("menus", PlacedAt(root, "menus"), {-60, 0}, kShowLength));
    // "cheat" carries the heading and chapter buttons. The card behind them is its sibling under
    // the root, so it stays still while they slide.
    clip.tracks.push_back(SlideIn("cheat", PlacedAt(root, "cheat"), {60, 0}, kShowLength));
    auto set = std::make_shared<engine::AnimSet>();
    set->clips.emplace("show", std::move(clip));
    set->states.emplace("show", engine::AnimStateData{"show", false, ""});
    return set;
}

void BuildChapterButtons(engine::Scene& scene, engine::Object* root, bool touch) {
    const float height = touch ? kTouchMenuButtonHeight : kMenuButtonHeight;
    const float step = touch ? kTouchMenuButtonStep : kMenuButtonStep;
    // The card reaches 30 beyond the buttons on both sides. Its bottom is at 276 + 364 = 640
    // against the last button's 604, or at 716 against 692 with touch sizes.
    MakeImage(
        scene, root, "chapterCard",
        {850, 276, kMenuButtonWidth + 60, touch ? kTouchChapterCardHeight : kChapterCardHeight},
        palette::kShade);
    engine::Object* cheat = MakeRect(scene, root, "cheat", {880, 300, kMenuButtonWidth, 330});
    MakeLabel(scene, cheat, "heading", {0, 0, kMenuButtonWidth, 36}, "章节选择", 24,
              palette::kTextSoft);
    const std::vector<ChapterButton> chapters = {{"m_btnFillGame", "第一章  填色"},
                                                 {"m_btnBoxPuz", "第二章  推箱子"},
                                                 {"m_btnMusicGame", "第三章  节拍"},
                                                 {"m_btnThanks", "终章  感谢"}};
    // The first row clears the 36-high heading by 10.
    float y = 46;
    for (const ChapterButton& chapter : chapters) {
        engine::Button* button =
            MakeButton(scene, cheat, chapter.name, {0, y, kMenuButtonWidth, height},
                       chapter.caption, ButtonKind::Normal);
        engine::Object& object = button->GetObject();
        // Relies on MakeButton giving the button a child called "label"; the result is used
        // without a null check.
        engine::Object* caption = object.Find("label");
        Stretch(*caption, 22, 0, 8, 0);
        caption->GetComponent<engine::Label>()->SetAlignment(HorizontalAlign::Left,
                                                             VerticalAlign::Middle);
        // The badge spans 216 to 292 of the button's 300, leaving 8 at the right edge. The caption
        // is aligned left to keep out of its way.
        engine::Label* badge =
            MakeLabel(scene, &object, "lock", {kMenuButtonWidth - 84, 0, 76, height}, "未解锁", 18,
                      palette::kTextSoft, HorizontalAlign::Right, VerticalAlign::Middle);
        // Wired last because it points at the button, caption and badge made just above, all
        // belonging to this one row.
        auto* look = object.AddComponent<LockedLook>();
        look->button = button;
        look->caption = caption->GetComponent<engine::Label>();
        look->badge = &badge->GetObject();
        y += step;
    }
}

}  // namespace

engine::Animator* BuildMenuUI(engine::Scene& scene, engine::Object* menuRoot, bool touch) {
    engine::Object* window = MakeWindowObject(scene, "MenuUI", canvas_order::kModeScreens);
    window->AddComponent<ModeScreen>(menuRoot);
    engine::Object* root = MakeWindowRoot(scene, window);
    MakeCover(scene, root, "shade", {0, 0, 0, 0.25f});
    MakeImage(scene, root, "side", {0, 0, 560, 720}, palette::kShade);
    const float lift = touch ? kTouchTitleLift : 0;
    MakeLabel(scene, root, "title", {96, 100 - lift, 460, 120}, "Lumo", 104, palette::kText);
    MakeLabel(scene, root, "subtitle", {104, 236 - lift, 460, 40}, "颜色、箱子与节拍的小故事", 26,
              palette::kTextSoft);

    const float height = touch ? kTouchMenuButtonHeight : kMenuButtonHeight;
    const float step = touch ? kTouchMenuButtonStep : kMenuButtonStep;
    const float top = touch ? kTouchMenuTop : 300;
    // The five buttons hang below this one rect, so a single track slides the whole column.
    engine::Object* menus = MakeRect(scene, root, "menus", {100, top, kMenuButtonWidth, 5 * step});
    // Names and captions are paired by index. Adding a button means extending both arrays, the
    // loop's count and the 5 in the rect's height.
    const char* names[] = {"m_btnStart", "m_btnCatalogy", "m_btnSetting", "m_btnAbout",
                           "m_btnQuit"};
    const char* captions[] = {"开始游戏", "画廊", "设置", "关于", "退出游戏"};
    for (int i = 0; i < 5; ++i)
        MakeButton(scene, menus, names[i],
                   {0, static_cast<float>(i) * step, kMenuButtonWidth, height}, captions[i],
                   i == 0 ? ButtonKind::Primary : ButtonKind::Normal);
    BuildChapterButtons(scene, root, touch);
    // A keyboard's hint; a phone has no Escape, and its column reaches down here.
    if (!touch)
        MakeLabel(scene, root, "hint", {100, 664, 460, 30}, "Esc  设置", 20, palette::kTextSoft);

    window->AddComponent<MenuUI>();
    // The resting places are read here, after the touch lift and top have been applied, so one
    // animation serves both layouts.
    return root->AddComponent<engine::Animator>(MenuShowAnimation(*root));
}

void BuildAboutUI(engine::Scene& scene) {
    engine::Object* window = MakeWindowObject(scene, "AboutUI", canvas_order::kGallery);
    engine::Object* root = MakeWindowRoot(scene, window);
    MakeCover(scene, root, "dimmer", palette::kDimmer);
    // The labels are placed relative to this panel, but the close button uses the root's
    // coordinates. Resizing the panel moves no button, so check that its 500 to 556 still falls on
    // the panel.
    engine::Object* panel =
        &MakePanel(scene, root, "panel", {660, 460}, kAboutFramePicture)->GetObject();
    MakeLabel(scene, panel, "title", {0, 28, 660, 50}, "关于 Lumo", 36, palette::kText,
              HorizontalAlign::Center);
    MakeLabel(scene, panel, "body", {60, 100, 540, 180},
              "一个关于颜色、箱子与节拍的小故事。\n"
              "跟着对话走完三个小游戏：填色、推箱子和节拍，"
              "在画廊里收集故事里见过的画面。\n\n"
              "鼠标、键盘或触屏都可以玩。",
              24, palette::kTextSoft);
    MakeLabel(scene, panel, "credits", {60, 286, 540, 30}, "Lumo 制作组", 20, palette::kTextSoft,
              HorizontalAlign::Center);
    // Joining a literal with + needs a string on one side, hence the explicit std::string.
    MakeLabel(scene, panel, "version", {60, 320, 540, 30}, "版本 " + std::string(GameVersion()), 20,
              palette::kTextSoft, HorizontalAlign::Center);
    // The close button sits on the panel but belongs to the window's root.
    MakeButton(scene, root, "m_btnClose", {520, 500, 240, 56}, "关闭", ButtonKind::Primary);
    window->AddComponent<AboutUI>();
}

void BuildConfirmUI(engine::Scene& scene) {
    engine::Object* window = MakeWindowObject(scene, "ConfirmUI", canvas_order::kConfirm);
    engine::Object* root = MakeWindowRoot(scene, window);
    // Here the panel is a child of the cover, unlike the about box where the two are siblings, so
    // whatever hides or moves "bg" takes the whole dialog with it.
    engine::Object* bg = &MakeCover(scene, root, "bg", palette::kDimmer)->GetObject();
    engine::Object* bg2 =
        &MakePanel(scene, bg, "bg2", {580, 320}, kConfirmFramePicture)->GetObject();
    engine::Label* content =
        MakeLabel(scene, bg2, "m_lblContent", {40, 40, 500, 160}, "", 28, palette::kText,
                  HorizontalAlign::Center, VerticalAlign::Middle);
    content->SetLineSpacing(1.3f);
    // The row is as wide as the text above it: 230 + a gap of 40 + 230 = 500, with 40 left on
    // either side of the 580 panel.
    engine::Object* buttons = MakeRect(scene, bg2, "buttons", {40, 228, 500, 58});
    MakeButton(scene, buttons, "m_btnSubmit", {0, 0, 230, 58}, "确定", ButtonKind::Primary);
    MakeButton(scene, buttons, "m_btnCancel", {270, 0, 230, 58}, "取消", ButtonKind::Normal);
    window->AddComponent<ConfirmUI>();
}

}  // namespace lumo
