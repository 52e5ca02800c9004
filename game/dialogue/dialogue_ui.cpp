#include "game/dialogue/dialogue_ui.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/text/utf8.h"
#include "engine/tween/component_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/basic/text_fit.h"
#include "game/basic/widget_binding.h"
#include "game/config/dialogue_config.h"
#include "game/config/player_settings.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/history_ui.h"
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
            ReportSpeaker(sayContent);
            break;
        case Kind::HidePanel:
            if (m_goPanel) m_goPanel->SetActive(false);
            break;
        case Kind::WaitClick:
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

std::optional<int> DialogueUI::LineFontSize(engine::FontService& fonts, std::string_view line) {
    engine::TextStyle style;
    style.lineSpacing = kLineSpacing;
    return FittingFontSize(fonts, line, style, kLineBox, kLineFontSize, kLineFontSizeSmallest);
}

std::optional<int> DialogueUI::NameFontSize(engine::FontService& fonts, std::string_view name) {
    engine::TextStyle style;
    style.wrap = false;
    return FittingFontSize(fonts, name, style, {kNameBoxMaxWidth - 2 * kNameInset, kNameBoxHeight},
                           kNameFontSize, kNameFontSizeSmallest);
}

// A long line takes a smaller size rather than running out of the panel; the whole line is laid
// out once, before it is typed, so its size never changes while it appears.
void DialogueUI::FitLine() {
    if (m_lblContent) ShrinkLabelToFit(*m_lblContent, kLineFontSize, kLineFontSizeSmallest);
}

// The name box is as wide as its name needs, from its own width up to a limit; a name longer
// than that takes a smaller size.
void DialogueUI::FitName() {
    if (!m_lblName || !m_goName) return;
    auto* box = m_goName->GetComponent<engine::RectTransform>();
    if (!box) return;
    const float width = NeededSize(*m_lblName, kNameFontSize).x + 2 * kNamePadding;
    box->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                   std::clamp(width, kNameBoxWidth, kNameBoxMaxWidth));
    ShrinkLabelToFit(*m_lblName, kNameFontSize, kNameFontSizeSmallest);
}

void DialogueUI::OnScreenReleased() {
    // A finger that rested long enough to hide or show the panel is not also a click.
    if (longPressUsed_) {
        longPressUsed_ = false;
        return;
    }
    OnButtonScreenClick();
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
        OnButtonScreenClick();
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
    if (HistoryUI* history = HistoryUI::I())
        history->AddContent(currentSpeaker, content);
    else
        HistoryUI::Record(currentSpeaker, content);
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
    img->SetPicture(textures_.Get(GetEngine().Textures(), figure));
    img->SetNativeSize();
    auto* rect = img->GetObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float x = rect->AnchoredPosition().x;
    rect->SetAnchoredPosition({x, 0});
    rect->SetSizeDelta(ResUtils::MaxSizeImage(rect->SizeDelta(), kFigureHeight));
    const float scale = GameSettingConfig::dialogue_chara_scale;
    engine::Object& figureObject = img->GetObject();
    const float start = scale * kFigureStartScale;
    figureObject.SetLocalScale({start, start, start});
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
    m_imgBG->SetPicture(textures_.Get(GetEngine().Textures(), picture));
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
                      {"shownCharacters", m_lblContent ? m_lblContent->VisibleCharacters() : -1}};
}

}  // namespace lumo
