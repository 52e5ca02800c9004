// The director's sound and wipe: two music channels that never sound together, one-shot
// effects on copies of a template, the master volume with the music's and the effects' own
// volumes under it, and the screen wipe.
//
// Every music fade runs on unscaled time: the ending screen stops the game clock just before
// the ending music fades in, and a fade on the game clock would then stay silent.
//
// The wipe runs on the game clock, like the dialogue's wait for the cover it belongs to: a pause
// holds both, so what changes under the cover never changes in view.

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "game/config/player_settings.h"
#include "game/config/res_utils.h"
#include "game/director/ge.h"

namespace lumo {

namespace {

constexpr engine::Seconds kMusicFade = 1.0;      // game music in or out, story music in
constexpr engine::Seconds kStoryMusicDip = 0.5;  // the old story track out before the next one
constexpr engine::Seconds kWipeCover = 1.0;
constexpr engine::Seconds kWipeUncover = 0.5;
// With less motion the wipe is a fade: in over this long, ending when the sweep would have covered
// the screen, and out again over as long.
constexpr engine::Seconds kCalmFade = 0.15;

engine::TweenHandle FadeVolume(engine::AudioSource& source, float to, engine::Seconds duration) {
    return engine::TweenVolume(source, to, duration).SetUnscaled();
}

// A fade up to the music's level aims at the level in force as it runs, not the one of the
// moment it was asked for, so a change on a slider during the fade is where it ends.
engine::TweenHandle FadeToMaster(engine::AudioSource& source, engine::Ref<GE> director,
                                 engine::Seconds duration) {
    engine::Ref<engine::AudioSource> target = &source;
    auto from = std::make_shared<float>(0.0f);
    // The tween runs a progress from 0 to 1; its start is taken when the fade begins.
    std::function<float()> start = [target, from] {
        if (target) *from = target->Volume();
        return 0.0f;
    };
    std::function<void(float)> apply = [target, from, director](float progress) {
        if (!target) return;
        const float to = director ? director->MusicLevel() : *from;
        target->SetVolume(*from + (to - *from) * progress);
    };
    return source.GetEngine()
        .Tweens()
        .To(engine::TweenTargetOf(source), start, apply, 1.0f, duration)
        .SetUnscaled();
}

}  // namespace

void GE::PlayGameMusic(ClipRef clip, bool loop) {
    engine::AudioSource* music = musicSource.Get();
    if (!music || music->Clip() == clip) return;
    if (galMusicSource && galMusicSource->IsPlaying()) {
        // Starts silent under the story music; its fade-out brings it up.
        music->Stop();
        music->SetClip(clip);
        music->SetLoop(loop);
        if (clip) music->Play();
        return;
    }
    music->SetVolume(0);
    music->Stop();
    music->SetClip(clip);
    music->SetLoop(loop);
    if (clip) music->Play();
    engine::KillTweens(*music);
    FadeToMaster(*music, this, kMusicFade);
}

void GE::PlayGameMusic(const std::string& name, bool loop) {
    PlayGameMusic(ResUtils::LoadSFX(name), loop);
}

void GE::ClearGameMusic() {
    PlayGameMusic(ClipRef(), false);
}

void GE::PlayGalMusic(ClipRef clip) {
    engine::AudioSource* gal = galMusicSource.Get();
    if (!gal) return;
    engine::TweenSystem& tweens = GetEngine().Tweens();
    if (!clip) {
        if (musicSource) FadeToMaster(*musicSource, this, kMusicFade);
        engine::Ref<engine::AudioSource> story = gal;
        tweens.Sequence(engine::TweenTargetOf(*gal))
            .Append(FadeVolume(*gal, 0, kStoryMusicDip))
            .AppendCallback([story] {
                if (story) story->Stop();
            })
            .SetUnscaled();
        return;
    }
    if (musicSource) FadeVolume(*musicSource, 0, kMusicFade);
    engine::KillTweens(*gal);
    engine::Ref<engine::AudioSource> story = gal;
    engine::Ref<engine::AudioSource> game = musicSource;
    tweens.Sequence(engine::TweenTargetOf(*gal))
        .Append(FadeVolume(*gal, 0, kStoryMusicDip))
        .AppendCallback([story, game, clip] {
            if (game) FadeVolume(*game, 0, kMusicFade);
            if (!story) return;
            story->Stop();
            story->SetClip(clip);
            story->SetLoop(true);
            story->Play();
        })
        .Append(FadeToMaster(*gal, this, kMusicFade))
        .SetUnscaled();
}

void GE::PlayGalMusic(const std::string& name) {
    PlayGalMusic(ResUtils::LoadSFX(name));
}

void GE::StopGalMusic() {
    PlayGalMusic(ClipRef());
}

void GE::Play2DSound(ClipRef clip) {
    if (!clip || !sfxTemplate) return;
    engine::Scene& scene = GetObject().GetScene();
    engine::Object* copy = scene.Instantiate(sfxTemplate->GetObject());
    engine::Vec3 at;
    if (engine::Camera* camera = GetEngine().MainCamera()) at = camera->GetObject().Position();
    copy->SetPosition(at);
    copy->SetLocalRotation(0);
    copy->SetActive(true);
    if (auto* source = copy->GetComponent<engine::AudioSource>()) {
        source->SetClip(clip);
        source->SetVolume(SfxLevel());
        source->Play();
    }
    scene.Destroy(copy, clip->Length());
}

void GE::PlaySFX(std::string_view sfx) {
    if (ClipRef clip = ResUtils::LoadSFX(sfx)) Play2DSound(std::move(clip));
}

void GE::SetVolume(float newVolume) {
    volume = newVolume;
    ApplyVolumes();
    GetEngine().Prefs().SetFloat("volume", newVolume);
}

void GE::SetMusicVolume(float newVolume) {
    musicVolume = std::clamp(newVolume, 0.0f, 1.0f);
    ApplyVolumes();
    player_settings::SetChannelVolume(GetEngine().Prefs(), player_settings::kMusicVolumeKey,
                                      musicVolume);
}

void GE::SetSfxVolume(float newVolume) {
    sfxVolume = std::clamp(newVolume, 0.0f, 1.0f);
    ApplyVolumes();
    player_settings::SetChannelVolume(GetEngine().Prefs(), player_settings::kSfxVolumeKey,
                                      sfxVolume);
}

// Every active source takes its kind's level at once: the two music sources the music's, every
// other one (the effect copies still sounding) the effects'.
void GE::ApplyVolumes() {
    for (engine::AudioSource* source :
         GetObject().GetScene().FindObjectsOfType<engine::AudioSource>()) {
        if (!source->IsActiveAndEnabled()) continue;
        const bool music = source == musicSource.Get() || source == galMusicSource.Get();
        source->SetVolume(music ? MusicLevel() : SfxLevel());
    }
    // Game music stays silent under story music.
    if (galMusicSource && galMusicSource->IsPlaying() && musicSource) musicSource->SetVolume(0);
}

void GE::PlayFadeInOut() {
    engine::RectTransform* fade = m_rectFade.Get();
    if (!fade) return;
    using Axis = engine::RectTransform::Axis;
    engine::Vec2 full{1280, 720};
    if (engine::Object* parent = fade->GetObject().Parent())
        if (auto* area = parent->GetComponent<engine::RectTransform>()) full = area->Size();

    auto place = [fade, full](engine::Vec2 pivot, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                              float width) {
        fade->SetPivot(pivot);
        fade->SetAnchors(anchorMin, anchorMax);
        fade->SetSizeWithCurrentAnchors(Axis::Horizontal, width);
        fade->SetSizeWithCurrentAnchors(Axis::Vertical, full.y);
        fade->SetAnchoredPosition({0, 0});
    };
    engine::Ref<engine::RectTransform> panel = fade;
    engine::TweenSystem& tweens = GetEngine().Tweens();
    engine::TweenTarget target = engine::TweenTargetOf(*fade);
    // The panel is opaque whenever it sweeps; a fade leaves it so too.
    auto* cover = fade->GetObject().GetComponent<engine::UiImage>();
    engine::Color shade = cover ? cover->GetColor() : engine::Color::Black();
    shade.a = 1;
    if (cover) cover->SetColor(shade);
    if (cover && player_settings::ReduceMotion(GetEngine())) {
        place({1, 0}, {1, 0}, {1, 1}, full.x);
        cover->SetColor({shade.r, shade.g, shade.b, 0});
        tweens.Sequence(target)
            .AppendInterval(kWipeCover - kCalmFade)
            .Append(engine::TweenAlpha(*cover, 1, kCalmFade))
            .Append(engine::TweenAlpha(*cover, 0, kCalmFade))
            // Narrowed away again, as the sweep leaves it, and opaque for the next sweep.
            .AppendCallback([panel, place, shade] {
                if (!panel) return;
                place({1, 0}, {1, 0}, {1, 1}, 0);
                if (auto* image = panel->GetObject().GetComponent<engine::UiImage>())
                    image->SetColor(shade);
            });
        return;
    }
    // From the right edge leftwards over the whole screen...
    place({1, 0}, {1, 0}, {1, 1}, 0);
    std::function<float()> width = [panel] { return panel ? panel->Size().x : 0.0f; };
    std::function<void(float)> setWidth = [panel](float w) {
        if (panel) panel->SetSizeWithCurrentAnchors(Axis::Horizontal, std::max(w, 0.0f));
    };
    tweens.Sequence(target)
        .Append(tweens.To(target, width, setWidth, full.x, kWipeCover))
        // ...then hung from the left edge, it withdraws there and uncovers from the right.
        .AppendCallback([panel, place, full] {
            if (panel) place({0, 0}, {0, 0}, {0, 1}, full.x);
        })
        .Append(tweens.To(target, width, setWidth, 0.0f, kWipeUncover));
}

}  // namespace lumo
