#pragma once
// The full-screen story window: plays one dialogue script at a time -- background, a figure on
// each side, a text panel with a name box, story music, sound effects and screen fades. Lines are
// typed out and the player advances by clicking anywhere (or Space / Enter / a tap); the wait
// handle is marked done when the script ends.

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
#include "game/config/picture_textures.h"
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
    // Adds "state": index, isSaying, isHidingTalk, currentSpeaker, and how many characters of
    // the line are shown (-1: all).
    void Dump(nlohmann::json& entry) const override;

  protected:
    void OnClose() override;

  private:
    // Carries out one action of the script.
    void Apply(const DialogueAction& action);
    void OnButtonScreenClick();
    void OnScreenReleased();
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
    static void KeepHeadInside(engine::RectTransform& figure, float largestScale);
    void FitName();
    void ShowTypedPrefix();
    void TypeOn(float charactersPerSecond);
    void UpdateLongPress();
    bool CheatMode() const;

    std::map<const engine::UiImage*, engine::TweenHandle> m_tweens;
    PictureTextures textures_;
    // A finger resting on the screen: how long, and whether it already toggled the panel (so
    // lifting it is not also a click).
    float touchHeld_ = 0;
    bool longPressUsed_ = false;
    engine::RoutineHandle fadeRoutine_;
};

}  // namespace lumo
