#pragma once
// The full-screen story window: plays one dialogue script at a time -- background, a figure on
// each side, a text panel with a name box, story music, sound effects and screen fades. Lines are
// typed out and the player advances by clicking anywhere (or Space / Enter / a tap); the wait
// handle is marked done when the script ends. Two buttons on the panel (and the keys A and Tab)
// let the story move on by itself: auto-advance after a pause that grows with the line, or a
// skip through every line read before, which stops at the first unread one. Every line shown is
// remembered as read, with the preferences.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_handle.h"
#include "game/basic/base_window.h"
#include "game/basic/yield_operation_handle.h"
#include "game/config/read_lines.h"
#include "game/dialogue/dialogue_cursor.h"
#include "game/dialogue/dialogue_data.h"

namespace engine {
class Button;
class FontService;
class RectTransform;
class Label;
class Object;
class UiImage;
}  // namespace engine

namespace lumo {

class DialogueUI : public BaseWindowGeneric<DialogueUI> {
  public:
    static constexpr std::string_view COMMAND_FIGURE = "figure";
    static constexpr std::string_view COMMAND_NAME = "name";
    static constexpr std::string_view COMMAND_SAY = "say";
    static constexpr std::string_view COMMAND_BG = "bg";
    static constexpr std::string_view COMMAND_SFX = "sfx";
    static constexpr std::string_view COMMAND_CLICK = "click";
    static constexpr std::string_view COMMAND_BGM = "bgm";
    static constexpr std::string_view COMMAND_FADE = "fade";

    // Typing, clicking and fading, tuned here in one place.
    // Seconds between two typing steps, at least, at the default text speed.
    static constexpr float kTypingStep = 0.05f;
    static constexpr float kClickInterval = 0.25f;  // seconds between two accepted clicks
    static constexpr float kFadeWait = 1.0f;        // the wipe covers the screen after this
    static constexpr float kFigureFadeIn = 0.5f;
    static constexpr float kFigureFadeOut = 0.25f;
    static constexpr float kFigureHeight = 576;
    static constexpr float kFigureStartScale = 1.05f;
    static constexpr float kFigureScaleTime = 1.0f;
    static constexpr float kLongPress = 0.5f;  // real seconds a finger rests to hide the panel
    static constexpr engine::Vec2 kCoverSize{1280, 720};
    // The panel's text: its box, and the sizes a line may take to fit it (from the largest down
    // to the smallest that still reads well on a phone).
    static constexpr engine::Vec2 kLineBox{1136, 118};
    static constexpr int kLineFontSize = 30;
    static constexpr int kLineFontSizeSmallest = 20;
    static constexpr float kLineSpacing = 1.15f;
    // The name box grows with the name from its own width up to this, then the name shrinks.
    static constexpr float kNameBoxWidth = 220;
    static constexpr float kNameBoxMaxWidth = 640;
    static constexpr float kNamePadding = 20;  // on each side of the name
    static constexpr float kNameBoxHeight = 50;
    static constexpr float kNameInset = 8;  // the label inside the box, on each side
    static constexpr int kNameFontSize = 28;
    static constexpr int kNameFontSizeSmallest = 18;

    // The size at which the panel shows `line`, or nothing when the line does not fit even at
    // the smallest size (content to shorten; the content checker reports it).
    static std::optional<int> LineFontSize(engine::FontService& fonts, std::string_view line);
    // The same for a speaker's name in the name box at its widest.
    static std::optional<int> NameFontSize(engine::FontService& fonts, std::string_view name);
    // The same at a text scale: the sizes and the box's height grow with it (the panel grows
    // upwards), the line's width stays the screen's.
    static std::optional<int> LineFontSizeAt(engine::FontService& fonts, std::string_view line,
                                             float scale);
    static std::optional<int> NameFontSizeAt(engine::FontService& fonts, std::string_view name,
                                             float scale);
    // The panel's auto and skip buttons, lit while theirs is the flow in force.
    static constexpr engine::Color kFlowOn = engine::Color::Hex(0xd9894a);
    static constexpr engine::Color kFlowOff = engine::Color::Hex(0x2a2d3a, 0.92f);
    static constexpr std::string_view kNarrator = "旁白";
    static constexpr std::string_view kEndMessage = "对话已结束";

    YieldHandle m_yieldOperationHandle;
    engine::Ref<engine::UiImage> m_imgBG;
    engine::Ref<engine::UiImage> m_imgCharaLeft;
    engine::Ref<engine::UiImage> m_imgCharaRight;
    engine::Ref<engine::Object> m_goPanel;
    engine::Ref<engine::Label> m_lblContent;
    engine::Ref<engine::Object> m_goName;
    engine::Ref<engine::Label> m_lblName;
    engine::Ref<engine::Button> m_btnScreen;

    float nextAvailableClickTime = 0;
    std::shared_ptr<const DialogueData> dlg;
    int index = 0;
    bool isSaying = false;
    // Whole characters (code points) of the line shown at the next typing step.
    int sayIndex = 0;
    std::string sayContent;
    float sayTimer = 0;
    bool freezeInput = false;
    std::string currentSpeaker;
    bool isHidingTalk = false;

    // How the story moves on: at the player's clicks, by itself after each shown line (auto), or
    // through every line read before (skip). Auto and skip end when the script does: the story
    // then goes back to a mini-game, a tutorial or the menu.
    enum class Flow { Manual, Auto, Skip };
    Flow flow = Flow::Manual;
    // Seconds of game time waited toward the next automatic advance.
    float autoTimer = 0;
    // The line shown now had been read before it was shown this time.
    bool lineWasRead = false;
    engine::Ref<engine::Object> m_goFlow;  // the two buttons, shown with the panel
    engine::Ref<engine::Button> m_btnAuto;
    engine::Ref<engine::Button> m_btnSkip;
    // Whether the two buttons sit on the panel's top edge and go up with it as the text scale
    // grows the panel (the mouse's layout), or beside the panel, staying low (the finger's).
    bool flowRidesPanel = true;
    // Switches auto or skip on, or back off when it is on already.
    void ToggleFlow(Flow wanted);
    void SetFlow(Flow wanted);

    // Shows the window and plays `data` (none: the handle is done and the window closes again).
    void StartDialogue(std::shared_ptr<const DialogueData> data);
    YieldHandle GetYieldOperationHandle() const { return m_yieldOperationHandle; }
    // Carries out the script's actions (NextDialogueAction) until one stops the run or the
    // script ends.
    void ExecuteAndNext();
    // One advance step as a click makes it, without the click guards.
    void TryNextInst();
    void SetSayFinish();
    void SetHidingTalk();
    void CancelHidingTalk();
    // Shows the figure chara.name on `img`, or fades it out when there is none.
    void SetCharacterImg(engine::UiImage* img, std::string_view chara, std::string_view name,
                         bool instant);
    void ToggleImage(engine::UiImage* img, bool visible, float duration, bool instant);
    void SetBG(std::string_view name);

    void CodeGenBindMembers() override;
    void OnUpdate() override;
    void OnTextScale(float scale) override;
    // Adds "state": index, isSaying, isHidingTalk, currentSpeaker, how many characters of the
    // line are shown (-1: all), flow ("manual", "auto" or "skip") and lineWasRead.
    void Dump(nlohmann::json& entry) const override;

  protected:
    void OnClose() override;

  private:
    // Carries out one action of the script.
    void Apply(const DialogueAction& action);
    void OnButtonScreenClick();
    void OnScreenReleased();
    // A click, a tap, Space or Enter: stops skipping, and under auto stops it or advances as the
    // player chose; otherwise one advance step.
    void OnPlayerAdvance();
    void RunFlow();
    void AutoStep();
    void SkipStep();
    void ShowFlowButtons();
    void SetSpeaker(const std::string& speaker);
    void ReportSpeaker(const std::string& content);
    void PlayFade();
    engine::Routine FadeRoutine();
    void PlayBGM(const std::string& bgm);
    void StopBGM();
    void PlaySFX(const std::string& sfx);
    void CreateYieldOperationHandle();
    void TrySetDone();
    void HandleInput();
    void FitLine();
    // The panel, the name box and the auto and skip buttons at the stored text scale.
    void LayOutPanel();
    static void KeepHeadInside(engine::RectTransform& figure, float largestScale);
    void FitName();
    void ShowTypedPrefix();
    void TypeOn(float charactersPerSecond);
    void UpdateLongPress();
    bool CheatMode() const;

    std::map<const engine::UiImage*, engine::TweenHandle> m_tweens;
    // A finger resting on the screen: how long, and whether it already toggled the panel (so
    // lifting it is not also a click).
    float touchHeld_ = 0;
    bool longPressUsed_ = false;
    engine::RoutineHandle fadeRoutine_;
    // The script's name in the catalogue (empty for one that is not there: its lines are not
    // remembered), the instruction number of the line shown, and its length in characters.
    // The panel's height, the name box's and the buttons' height above the bottom, at 100 %.
    float panelHeight_ = 0;
    float flowHeight_ = 0;
    std::string scriptName_;
    int sayLine_ = 0;
    int waitingCharacters_ = 0;
    ReadLines readLines_;
};

}  // namespace lumo
