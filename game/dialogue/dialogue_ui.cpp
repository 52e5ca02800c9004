#include "game/dialogue/dialogue_ui.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/text/utf8.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/basic/text_fit.h"
#include "game/basic/text_scale.h"
#include "game/basic/widget_binding.h"
#include "game/config/dialogue_config.h"
#include "game/config/player_settings.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/history_ui.h"
#include "game/dialogue/line_announcer.h"
#include "game/director/ge.h"

namespace lumo {

namespace {

// Frame times add up with rounding: three frames of 1/60 s are one typing step of 0.05 s.
constexpr float kTimeTolerance = 1e-4f;

std::string ScriptName(const DialogueData* script) {
    for (const auto& [name, data] : DialogueConfig::dialogues)
        if (data.get() == script) return name;
    return "(unnamed)";
}

}  // namespace

void DialogueUI::CodeGenBindMembers() {
    engine::Object& self = GetObject();
    m_imgBG = BindWidget<engine::UiImage>(self, "root/m_imgBG");
    m_imgCharaLeft = BindWidget<engine::UiImage>(self, "root/m_imgCharaLeft");
    m_imgCharaRight = BindWidget<engine::UiImage>(self, "root/m_imgCharaRight");
    m_goPanel = BindWidget<engine::Object>(self, "root/m_goPanel");
    m_lblContent = BindWidget<engine::Label>(self, "root/m_goPanel/m_lblContent");
    m_goName = BindWidget<engine::Object>(self, "root/m_goPanel/m_goName");
    m_lblName = BindWidget<engine::Label>(self, "root/m_goPanel/m_goName/m_lblName");
    m_btnScreen = BindWidget<engine::Button>(self, "root/m_btnScreen");
    if (m_btnScreen) m_btnScreen->AddListener([this] { OnScreenReleased(); });
    m_goFlow = BindWidget<engine::Object>(self, "root/m_goFlow");
    m_btnAuto = BindWidget<engine::Button>(self, "root/m_goFlow/m_btnAuto");
    if (m_btnAuto) m_btnAuto->AddListener([this] { ToggleFlow(Flow::Auto); });
    m_btnSkip = BindWidget<engine::Button>(self, "root/m_goFlow/m_btnSkip");
    if (m_btnSkip) m_btnSkip->AddListener([this] { ToggleFlow(Flow::Skip); });
    ShowFlowButtons();
    if (auto* panel = m_goPanel ? m_goPanel->GetComponent<engine::RectTransform>() : nullptr)
        panelHeight_ = panel->SizeDelta().y;
    if (auto* buttons = m_goFlow ? m_goFlow->GetComponent<engine::RectTransform>() : nullptr)
        flowHeight_ = buttons->AnchoredPosition().y;
}

bool DialogueUI::CheatMode() const {
    GE* director = GE::I();
    return director && director->cheatMode;
}

void DialogueUI::StartDialogue(std::shared_ptr<const DialogueData> data) {
    Show();
    // A fade of the previous script must not run on into this one.
    StopRoutine(fadeRoutine_);
    dlg = std::move(data);
    index = 0;
    isSaying = false;
    freezeInput = false;
    CreateYieldOperationHandle();
    if (!dlg) {
        TrySetDone();
        Close();
        return;
    }
    LayOutPanel();
    const std::string name = ScriptName(dlg.get());
    scriptName_ = DialogueConfig::dialogues.contains(name) ? name : "";
    readLines_ = ReadLines::Stored(GetEngine().Prefs());
    SetCharacterImg(m_imgCharaLeft.Get(), "", "", true);
    SetCharacterImg(m_imgCharaRight.Get(), "", "", true);
    SetBG("");
    if (m_goPanel) m_goPanel->SetActive(false);
    if (m_lblName) m_lblName->SetText("");
    if (m_goName) m_goName->SetActive(false);
    currentSpeaker.clear();
    ExecuteAndNext();
}

void DialogueUI::ExecuteAndNext() {
    while (dlg) {
        const DialogueStep step = NextDialogueAction(*dlg, index);
        sayLine_ = index + 1;
        index = step.next;
        Apply(step.action);
        if (StopsTheRun(step.action.kind)) return;
    }
}

void DialogueUI::Apply(const DialogueAction& action) {
    using Kind = DialogueActionKind;
    switch (action.kind) {
        case Kind::Background:
            SetBG(action.text);
            break;
        case Kind::Music:
            PlayBGM(action.text);
            break;
        case Kind::Sound:
            PlaySFX(action.text);
            break;
        case Kind::Figure:
            SetCharacterImg(action.left ? m_imgCharaLeft.Get() : m_imgCharaRight.Get(),
                            action.chara, action.expression, false);
            break;
        case Kind::SkipLine:
            GetEngine().GetLog().Write("dialogue " + ScriptName(dlg.get()) + " line " +
                                       std::to_string(action.line) + " skipped (" + action.text +
                                       "): " + action.lineText);
            break;
        case Kind::Name:
            SetSpeaker(action.text);
            if (m_lblName) m_lblName->SetText(action.text);
            if (m_goName) m_goName->SetActive(!action.text.empty());
            FitName();
            break;
        case Kind::Say:
            if (m_goPanel) m_goPanel->SetActive(true);
            sayContent = action.text;
            isSaying = true;
            sayIndex = 0;
            // The whole line is laid out once and revealed a character at a time, so the words
            // never jump from one line to the next while they are typed.
            if (m_lblContent) {
                m_lblContent->SetText(sayContent);
                m_lblContent->SetVisibleCharacters(0);
                FitLine();
            }
            waitingCharacters_ = static_cast<int>(engine::CountCodePoints(sayContent));
            lineWasRead = !scriptName_.empty() &&
                          MarkLineRead(GetEngine().Prefs(), readLines_, scriptName_, sayLine_);
            ReportSpeaker(sayContent);
            break;
        case Kind::HidePanel:
            if (m_goPanel) m_goPanel->SetActive(false);
            waitingCharacters_ = 0;
            break;
        case Kind::WaitClick:
            waitingCharacters_ = 0;
            break;
        case Kind::Fade:
            PlayFade();
            break;
        case Kind::End:
            GetEngine().GetLog().Write(std::string(kEndMessage));
            Close();
            TrySetDone();
            break;
    }
}

namespace {

int AtScale(int size, float scale) {
    return static_cast<int>(std::lround(static_cast<float>(size) * scale));
}

}  // namespace

std::optional<int> DialogueUI::LineFontSize(engine::FontService& fonts, std::string_view line) {
    return LineFontSizeAt(fonts, line, 1);
}

std::optional<int> DialogueUI::NameFontSize(engine::FontService& fonts, std::string_view name) {
    return NameFontSizeAt(fonts, name, 1);
}

std::optional<int> DialogueUI::LineFontSizeAt(engine::FontService& fonts, std::string_view line,
                                              float scale) {
    engine::TextStyle style;
    style.lineSpacing = kLineSpacing;
    return FittingFontSize(fonts, line, style, {kLineBox.x, kLineBox.y * scale},
                           AtScale(kLineFontSize, scale), AtScale(kLineFontSizeSmallest, scale));
}

std::optional<int> DialogueUI::NameFontSizeAt(engine::FontService& fonts, std::string_view name,
                                              float scale) {
    engine::TextStyle style;
    style.wrap = false;
    return FittingFontSize(fonts, name, style,
                           {kNameBoxMaxWidth * scale - 2 * kNameInset, kNameBoxHeight * scale},
                           AtScale(kNameFontSize, scale), AtScale(kNameFontSizeSmallest, scale));
}

// A long line takes a smaller size rather than running out of the panel; the whole line is laid
// out once, before it is typed, so its size never changes while it appears.
void DialogueUI::FitLine() {
    const float scale = TextScale(GetEngine());
    if (m_lblContent)
        ShrinkLabelToFit(*m_lblContent, AtScale(kLineFontSize, scale),
                         AtScale(kLineFontSizeSmallest, scale));
}

// The name box is as wide as its name needs, from its own width up to a limit; a name longer
// than that takes a smaller size.
void DialogueUI::FitName() {
    if (!m_lblName || !m_goName) return;
    auto* box = m_goName->GetComponent<engine::RectTransform>();
    if (!box) return;
    const float scale = TextScale(GetEngine());
    const int largest = AtScale(kNameFontSize, scale);
    const float width = NeededSize(*m_lblName, largest).x + 2 * kNamePadding;
    box->SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Horizontal,
        std::clamp(width, kNameBoxWidth * scale, kNameBoxMaxWidth * scale));
    ShrinkLabelToFit(*m_lblName, largest, AtScale(kNameFontSizeSmallest, scale));
}

// The line's box grows upwards with the scale, so the panel does, and the name box and the two
// buttons on its top edge go up with it (beside the panel they stay where they are).
void DialogueUI::LayOutPanel() {
    const float scale = TextScale(GetEngine());
    const float growth = kLineBox.y * (scale - 1);
    if (auto* panel = m_goPanel ? m_goPanel->GetComponent<engine::RectTransform>() : nullptr)
        panel->SetSizeDelta({panel->SizeDelta().x, panelHeight_ + growth});
    if (auto* name = m_goName ? m_goName->GetComponent<engine::RectTransform>() : nullptr)
        name->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        kNameBoxHeight * scale);
    auto* buttons = m_goFlow ? m_goFlow->GetComponent<engine::RectTransform>() : nullptr;
    if (buttons && flowRidesPanel)
        buttons->SetAnchoredPosition({buttons->AnchoredPosition().x, flowHeight_ + growth});
}

void DialogueUI::OnTextScale(float) {
    LayOutPanel();
    FitLine();
    FitName();
}

void DialogueUI::OnScreenReleased() {
    // A finger that rested long enough to hide or show the panel is not also a click.
    if (longPressUsed_) {
        longPressUsed_ = false;
        return;
    }
    OnPlayerAdvance();
}

void DialogueUI::OnPlayerAdvance() {
    if (flow == Flow::Skip) {
        SetFlow(Flow::Manual);
        return;
    }
    if (flow == Flow::Auto && !player_settings::AutoClickAdvances(GetEngine().Prefs())) {
        SetFlow(Flow::Manual);
        return;
    }
    OnButtonScreenClick();
    autoTimer = 0;
}

void DialogueUI::ToggleFlow(Flow wanted) {
    SetFlow(flow == wanted ? Flow::Manual : wanted);
}

void DialogueUI::SetFlow(Flow wanted) {
    flow = wanted;
    autoTimer = 0;
    ShowFlowButtons();
}

// The button of the flow in force is lit.
void DialogueUI::ShowFlowButtons() {
    const auto light = [](engine::Button* button, bool on) {
        if (!button) return;
        if (auto* fill = button->GetObject().GetComponent<engine::UiImage>())
            fill->SetColor(on ? kFlowOn : kFlowOff);
    };
    light(m_btnAuto.Get(), flow == Flow::Auto);
    light(m_btnSkip.Get(), flow == Flow::Skip);
}

// Runs after the frame's input and typing, on game time, so the settings window's pause holds
// it too; the fade's covered second holds it as it holds the player's clicks.
void DialogueUI::RunFlow() {
    if (!dlg || freezeInput) return;
    if (flow == Flow::Auto) AutoStep();
    if (flow == Flow::Skip) SkipStep();
}

// The wait starts once the line is whole and counts while the panel is up.
void DialogueUI::AutoStep() {
    if (isSaying || isHidingTalk) {
        autoTimer = 0;
        return;
    }
    autoTimer += static_cast<float>(GetEngine().GetTime().deltaTime);
    const float delay = player_settings::AutoDelay(GetEngine().Prefs(), waitingCharacters_);
    if (autoTimer + kTimeTolerance < delay) return;
    autoTimer = 0;
    ExecuteAndNext();
}

// One read line a frame, each shown whole for that frame; the first unread line ends the skip
// and is typed as usual.
void DialogueUI::SkipStep() {
    if (isSaying) {
        if (lineWasRead)
            SetSayFinish();
        else
            SetFlow(Flow::Manual);
        return;
    }
    if (isHidingTalk) CancelHidingTalk();
    ExecuteAndNext();
    if (!isSaying) return;
    if (lineWasRead)
        SetSayFinish();
    else
        SetFlow(Flow::Manual);
}

void DialogueUI::OnButtonScreenClick() {
    const float now = static_cast<float>(GetEngine().GetTime().time);
    if (now + kTimeTolerance < nextAvailableClickTime || freezeInput) return;
    TryNextInst();
    nextAvailableClickTime = now + kClickInterval;
}

void DialogueUI::TryNextInst() {
    if (isHidingTalk)
        CancelHidingTalk();
    else if (isSaying)
        SetSayFinish();
    else
        ExecuteAndNext();
}

void DialogueUI::SetSayFinish() {
    isSaying = false;
    if (m_lblContent) {
        m_lblContent->SetText(sayContent);
        m_lblContent->SetVisibleCharacters(-1);
    }
}

void DialogueUI::SetHidingTalk() {
    if (!m_goPanel || !m_goPanel->ActiveSelf()) return;
    m_goPanel->SetActive(false);
    isHidingTalk = true;
}

void DialogueUI::CancelHidingTalk() {
    isHidingTalk = false;
    if (m_goPanel) m_goPanel->SetActive(true);
}

void DialogueUI::OnUpdate() {
    // While another window has paused the game (the settings, the history over them), the input
    // is that window's: no key, button or finger may advance or change the story behind it.
    if (GetEngine().GetTime().timeScale > 0) HandleInput();

    if (isSaying) TypeOn(player_settings::TextSpeed(GetEngine().Prefs()));
    if (GetEngine().GetTime().timeScale > 0 && IsShown()) RunFlow();
    if (m_goFlow && m_goPanel && m_goFlow->ActiveSelf() != m_goPanel->ActiveSelf())
        m_goFlow->SetActive(m_goPanel->ActiveSelf());
}

// At the default pace one step a frame at most, the surplus dropped, as the game has always
// typed. A faster pace takes every step the frame's time holds and keeps the rest, so 100
// characters a second are 100 on a 60 Hz screen too; "instant" shows the line at once.
void DialogueUI::TypeOn(float charactersPerSecond) {
    if (charactersPerSecond == player_settings::kTextSpeedInstant) {
        SetSayFinish();
        return;
    }
    sayTimer += static_cast<float>(GetEngine().GetTime().deltaTime);
    const bool fast = charactersPerSecond > player_settings::kTextSpeedDefault;
    const float step = fast ? 1.0f / charactersPerSecond : kTypingStep;
    const int length = static_cast<int>(engine::CountCodePoints(sayContent));
    while (isSaying && sayTimer + kTimeTolerance >= step) {
        ShowTypedPrefix();
        sayTimer = fast ? std::max(sayTimer - step, 0.0f) : 0;
        ++sayIndex;
        if (sayIndex >= length) SetSayFinish();
        if (!fast) break;
    }
}

void DialogueUI::HandleInput() {
    engine::InputState& input = GetEngine().Input();
    if (CheatMode() && input.GetKeyDown(engine::Key::F5) && dlg) {
        index = static_cast<int>(dlg->instructions.size());
        TryNextInst();
    }
    if (input.GetMouseButtonDown(1)) {
        if (isHidingTalk)
            CancelHidingTalk();
        else
            SetHidingTalk();
    }
    UpdateLongPress();
    if (input.AnyCtrl()) OnButtonScreenClick();
    // The keyboard advances like a click.
    if (input.GetKeyDown(engine::Key::Space) || input.GetKeyDown(engine::Key::Enter) ||
        input.GetKeyDown(engine::Key::KeypadEnter))
        OnPlayerAdvance();
    if (input.GetKeyDown(engine::Key::A)) ToggleFlow(Flow::Auto);
    if (input.GetKeyDown(engine::Key::Tab)) ToggleFlow(Flow::Skip);
}

void DialogueUI::ShowTypedPrefix() {
    if (m_lblContent) m_lblContent->SetVisibleCharacters(sayIndex);
}

void DialogueUI::UpdateLongPress() {
    engine::InputState& input = GetEngine().Input();
    if (!input.PointerIsTouch() || !input.GetMouseButton(0)) {
        touchHeld_ = 0;
        // Lifting the finger already reached the click handler in this frame, if at all.
        longPressUsed_ = false;
        return;
    }
    if (longPressUsed_) return;
    touchHeld_ += static_cast<float>(GetEngine().GetTime().unscaledDeltaTime);
    if (touchHeld_ + kTimeTolerance < kLongPress) return;
    longPressUsed_ = true;
    if (isHidingTalk)
        CancelHidingTalk();
    else
        SetHidingTalk();
}

void DialogueUI::SetSpeaker(const std::string& speaker) {
    const std::string effective = speaker.empty() ? std::string(kNarrator) : speaker;
    if (effective != currentSpeaker) currentSpeaker = effective;
}

void DialogueUI::ReportSpeaker(const std::string& content) {
    AnnounceLine(GetEngine(), currentSpeaker, content);
    if (HistoryUI* history = HistoryUI::I())
        history->AddContent(currentSpeaker, content, lineWasRead);
    else
        HistoryUI::Record(currentSpeaker, content, lineWasRead);
}

void DialogueUI::SetCharacterImg(engine::UiImage* img, std::string_view chara,
                                 std::string_view name, bool instant) {
    if (!img) return;
    ImageRef figure = ResUtils::LoadCharacterImage(chara, name);
    if (!figure) {
        ToggleImage(img, false, kFigureFadeOut, instant);
        return;
    }
    ToggleImage(img, true, kFigureFadeIn, instant);
    img->SetPicture(GetEngine().Textures().Adopt(figure));
    img->SetNativeSize();
    auto* rect = img->GetObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float x = rect->AnchoredPosition().x;
    rect->SetAnchoredPosition({x, 0});
    rect->SetSizeDelta(ResUtils::MaxSizeImage(rect->SizeDelta(), kFigureHeight));
    const float scale = GameSettingConfig::dialogue_chara_scale;
    engine::Object& figureObject = img->GetObject();
    // The figure settles into place with a slight overshoot, or stands still with less motion.
    const bool calm = player_settings::ReduceMotion(GetEngine());
    const float start = calm ? scale : scale * kFigureStartScale;
    figureObject.SetLocalScale({start, start, start});
    if (!calm)
        engine::TweenScale(figureObject, {scale, scale, scale}, kFigureScaleTime)
            .SetEase(engine::Ease::OutBack);
    rect->SetAnchoredPosition({x, GameSettingConfig::dialogue_chara_offset_y});
    KeepHeadInside(*rect, std::max(start, scale));
}

// A tall figure under a high offset would lose the top of its head above the screen: it is
// lowered until its top, at the largest scale it takes, is inside. The figure stands on its
// feet (pivot at the bottom edge), so its feet stay where they are as it scales.
void DialogueUI::KeepHeadInside(engine::RectTransform& figure, float largestScale) {
    const engine::Rect shown = figure.LayoutRect();  // y down
    const float feet = shown.y + shown.h;
    const float top = feet - figure.Size().y * largestScale;
    if (top >= 0) return;
    const engine::Vec2 at = figure.AnchoredPosition();
    figure.SetAnchoredPosition({at.x, at.y + top});
}

void DialogueUI::ToggleImage(engine::UiImage* img, bool visible, float duration, bool instant) {
    if (!img) return;
    if (auto found = m_tweens.find(img); found != m_tweens.end()) found->second.Kill();
    engine::TweenHandle fade = engine::TweenAlpha(
        *img, [img] { return img->GetColor(); }, [img](engine::Color c) { img->SetColor(c); },
        visible ? 1.0f : 0.0f, duration);
    m_tweens[img] = fade;
    if (instant) fade.Complete();
}

void DialogueUI::SetBG(std::string_view name) {
    if (!m_imgBG) return;
    ImageRef picture = ResUtils::LoadBG(name);
    if (!picture) {
        m_imgBG->SetColor({1, 1, 1, 0});
        return;
    }
    CatalogyConfig::imgUnlocked.emplace(name);
    m_imgBG->SetColor(engine::Color::White());
    m_imgBG->SetPicture(GetEngine().Textures().Adopt(picture));
    m_imgBG->SetNativeSize();
    if (auto* rect = m_imgBG->GetObject().GetComponent<engine::RectTransform>()) {
        const engine::Vec2 size = rect->SizeDelta();
        if (size.x > 0 && size.y > 0) {
            const float k = std::max(kCoverSize.x / size.x, kCoverSize.y / size.y);
            rect->SetSizeDelta(size * k);
        }
    }
}

void DialogueUI::PlayBGM(const std::string& bgm) {
    if (GE* director = GE::I()) {
        director->ClearGameMusic();
        director->PlayGalMusic(bgm);
    }
}

void DialogueUI::StopBGM() {
    if (GE* director = GE::I()) director->StopGalMusic();
}

void DialogueUI::PlaySFX(const std::string& sfx) {
    if (GE* director = GE::I()) director->PlaySFX(sfx);
}

void DialogueUI::OnClose() {
    BaseWindowGeneric<DialogueUI>::OnClose();
    SetFlow(Flow::Manual);
    StopBGM();
}

void DialogueUI::PlayFade() {
    fadeRoutine_ = StartRoutine(FadeRoutine());
}

engine::Routine DialogueUI::FadeRoutine() {
    freezeInput = true;
    if (GE* director = GE::I()) director->PlayFadeInOut();
    co_await engine::WaitSeconds(kFadeWait);
    ExecuteAndNext();
    freezeInput = false;
}

void DialogueUI::CreateYieldOperationHandle() {
    TrySetDone();
    m_yieldOperationHandle = std::make_shared<YieldOperationHandle>();
}

void DialogueUI::TrySetDone() {
    if (!m_yieldOperationHandle) return;
    m_yieldOperationHandle->SetDone();
    m_yieldOperationHandle.reset();
}

void DialogueUI::Dump(nlohmann::json& entry) const {
    BaseWindowGeneric::Dump(entry);
    entry["state"] = {{"index", index},
                      {"isSaying", isSaying},
                      {"isHidingTalk", isHidingTalk},
                      {"currentSpeaker", engine::EncodeUtf8(engine::DecodeUtf8(currentSpeaker))},
                      {"shownCharacters", m_lblContent ? m_lblContent->VisibleCharacters() : -1},
                      {"flow", flow == Flow::Auto   ? "auto"
                               : flow == Flow::Skip ? "skip"
                                                    : "manual"},
                      {"lineWasRead", lineWasRead}};
}

}  // namespace lumo
