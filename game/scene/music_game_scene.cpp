#include "game/scene/music_game_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/director/mode_screen.h"
#include "game/music/beat_entity.h"
#include "game/music/moving_down.h"
#include "game/music/music_game.h"
#include "game/music/music_game_ui.h"
#include "game/music/note_object.h"
#include "game/scene/canvas_order.h"
#include "game/scene/palette.h"
#include "game/scene/piece_stand_ins.h"
#include "game/scene/rhythm_characters.h"
#include "game/scene/scene_pictures.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/scene_widgets.h"

namespace lumo {

namespace {

constexpr float kPixelsPerUnit = 72;  // the camera's layout units per world unit

// Sizes in world units. A beat is larger than a finger tip on a phone held sideways.
constexpr float kBeatSize = 1.1f;
constexpr float kRingSize = 1.7f;
constexpr float kGlowSize = 2.6f;
constexpr float kLaneHeight = 1.7f;
constexpr float kEffectSize = 1.0f;
constexpr float kTwinkleSize = 0.67f;

// Characters: Kavo beside the ring, playing the beats; Rell on the right above the lane,
// cheering when a hit pleases her.
constexpr engine::Vec3 kKavoPosition{-7.3f, -0.6f, 0};
constexpr engine::Vec3 kRellPosition{5.6f, 1.6f, 0};
constexpr engine::Vec3 kNoteSpawn{-3.5f, 0.2f, 0};  // beside the combo, not over it
constexpr engine::Vec3 kHeartSpawn{7.3f, 2.4f, 0};  // beside Rell's head

// Sorting orders of the mode's sprites; notes and hearts draw at NoteObject::kSortingOrder.
constexpr int kBackdropOrder = -20;
constexpr int kTwinkleOrder = -15;
constexpr int kLaneOrder = -5;
constexpr int kRingOrder = -4;
constexpr int kLightOrder = -3;
constexpr int kCharacterOrder = 2;
constexpr int kBeatOrder = 8;

constexpr engine::Color kBackdropTint{0.55f, 0.52f, 0.66f, 1};
constexpr float kCameraHeight = 10;  // world units the camera shows from bottom to top

// The window, in layout units from the top-left. The numbers stand right by the ring, so the
// eye stays on the lane: the combo above it, the beat counter below.
constexpr float kRingLayoutX = 640 + kBeatFinalPoint.x * kPixelsPerUnit;  // 309
constexpr float kRingLayoutY = 360 - kRhythmLaneY * kPixelsPerUnit;       // 454
constexpr Box kComboBox{kRingLayoutX - 120, kRingLayoutY - 250, 240, 84};
constexpr Box kComboCaptionBox{kRingLayoutX - 120, kRingLayoutY - 170, 240, 34};
constexpr Box kBeatsBox{kRingLayoutX - 120, kRingLayoutY + 76, 240, 40};
constexpr Box kKeyHintBox{kRingLayoutX + 150, kRingLayoutY + 76, 560, 40};
constexpr Box kButtonBox{1060, 520, 190, 170};
constexpr Box kTouchHintBox{850, 585, 200, 40};

void BuildScenery(engine::Scene& scene, engine::Object* root, engine::TextureCache& textures) {
    engine::Object* backdrop = scene.CreateObject("backdrop", root);
    // The festival stage with its drums, the whole 10 units of the camera's height, dimmed so
    // the lane and its beats stand out in front of it.
    AddSpriteOfHeight(*backdrop, textures.Load("external/images/bg/stage"), kBackdropTint,
                      kBackdropOrder, kCameraHeight);
    // A few twinkles drift slowly down behind everything while the music plays.
    const engine::TexturePtr twinkle = textures.Load(kRhythmTwinklePicture);
    const engine::Vec3 spots[] = {{-6, 4.2f, 0},   {-1.5f, 3.6f, 0}, {2.5f, 4.6f, 0},
                                  {7.5f, 3.9f, 0}, {0.8f, 2.4f, 0},  {-3.8f, 2.9f, 0}};
    for (std::size_t k = 0; k < std::size(spots); ++k) {
        engine::Object* star = scene.CreateObject("twinkle_" + std::to_string(k), root);
        star->SetLocalPosition(spots[k]);
        AddSpriteOfHeight(*star, twinkle, {1, 1, 1, 0.7f}, kTwinkleOrder, kTwinkleSize);
        star->AddComponent<MovingDown>()->speed = 0.08f + 0.03f * static_cast<float>(k % 3);
    }
    engine::Object* lane = scene.CreateObject("lane", root);
    lane->SetLocalPosition({0, kRhythmLaneY, 0});
    AddSpriteOfHeight(*lane, PiecePicture(scene.GetEngine(), kRhythmLanePicture),
                      engine::Color::White(), kLaneOrder, kLaneHeight);
}

engine::Object* BuildBeatTemplate(engine::Scene& scene, engine::Object* parent) {
    engine::Object* beat = scene.CreateObject("beatTemplate", parent);
    beat->SetActive(false);
    // A beat created this frame stands here until the game moves it: at the create point,
    // outside the trigger box.
    beat->SetPosition(kBeatCreatePoint);
    auto* entity = beat->AddComponent<BeatEntity>();
    entity->spriteRenderer =
        AddSpriteOfHeight(*beat, PiecePicture(scene.GetEngine(), kRhythmBeatPicture),
                          engine::Color::White(), kBeatOrder, kBeatSize);
    return beat;
}

// A note or heart template: its pictures are children, all hidden until one is picked.
engine::Object* BuildEffectTemplate(engine::Scene& scene, engine::Object* parent,
                                    const std::string& name, engine::TextureCache& textures) {
    engine::Object* effect = scene.CreateObject(name, parent);
    effect->SetActive(false);
    auto* note = effect->AddComponent<NoteObject>();
    note->moveUpRange = {0.6f, 1.4f};
    struct Picture {
        const char* name;
        std::string_view file;
        bool isNote;
    };
    const Picture pictures[] = {
        {"note_single", kRhythmNoteSinglePicture, true},
        {"note_beamed", kRhythmNoteBeamedPicture, true},
        {"heart_pink", kRhythmHeartPinkPicture, false},
        {"heart_red", kRhythmHeartRedPicture, false},
    };
    for (const Picture& p : pictures) {
        engine::Object* picture = scene.CreateObject(p.name, effect);
        AddSpriteOfHeight(*picture, textures.Load(p.file), engine::Color::White(),
                          NoteObject::kSortingOrder, kEffectSize);
        (p.isNote ? note->notes : note->hearts).emplace_back(picture);
        note->allObjects.emplace_back(picture);
    }
    return effect;
}

engine::Object* Point(engine::Scene& scene, engine::Object* parent, const std::string& name,
                      engine::Vec3 at) {
    engine::Object* point = scene.CreateObject(name, parent);
    point->SetLocalPosition(at);
    return point;
}

struct UiParts {
    engine::Object* keyHint = nullptr;
};

UiParts BuildMusicGameUI(engine::Scene& scene, engine::Object* musicGameRoot,
                         const SceneOptions& options) {
    using engine::HorizontalAlign;
    using engine::VerticalAlign;
    engine::Object* window = MakeWindowObject(scene, "MusicGameUI", canvas_order::kModeScreens);
    engine::Object* root = MakeWindowRoot(scene, window);

    engine::Label* combo = MakeLabel(scene, root, "m_lblCombo", kComboBox, "0", 72, palette::kText,
                                     HorizontalAlign::Center, VerticalAlign::Middle);
    // The punch grows the number from its middle, so the box is held by its centre.
    if (auto* rect = combo->GetObject().GetComponent<engine::RectTransform>()) {
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(
            {kComboBox.x + kComboBox.w / 2, -(kComboBox.y + kComboBox.h / 2)});
    }
    MakeLabel(scene, root, "comboCaption", kComboCaptionBox, "连击", 28, palette::kTextSoft,
              HorizontalAlign::Center, VerticalAlign::Middle);
    MakeLabel(scene, root, "m_lblBeats", kBeatsBox, "0/0", 32, palette::kText,
              HorizontalAlign::Center, VerticalAlign::Middle);
    UiParts parts;
    // On a touch screen the same hint names the button instead of the key.
    const char* keyHint = options.mobileInput ? "节拍进圈时点一下「拍」" : "节拍进圈时按空格键";
    parts.keyHint = &MakeLabel(scene, root, "keyHint", kKeyHintBox, keyHint, 32, palette::kAccent,
                               HorizontalAlign::Left, VerticalAlign::Middle)
                         ->GetObject();
    engine::Object* touchHint =
        &MakeLabel(scene, root, "m_goHint", kTouchHintBox, "点这里 →", 30, palette::kAccent,
                   HorizontalAlign::Right, VerticalAlign::Middle)
             ->GetObject();
    touchHint->SetActive(false);
    engine::Button* press =
        MakeButton(scene, root, "m_btnMobileClick", kButtonBox, "拍", ButtonKind::Primary);
    if (auto* caption = press->GetObject().Find("label"))
        if (auto* label = caption->GetComponent<engine::Label>()) label->SetFontSize(64);
    // Only a touch screen needs the button; with keys the lane stays uncluttered.
    press->GetObject().SetActive(options.mobileInput);

    window->AddComponent<MusicGameUI>();
    window->AddComponent<ModeScreen>(musicGameRoot);
    return parts;
}

}  // namespace

void BuildMusicGameMode(engine::Scene& scene, engine::Object* musicGameRoot,
                        const SceneOptions& options) {
    engine::TextureCache& textures = scene.GetEngine().Textures();
    BuildScenery(scene, musicGameRoot, textures);

    engine::Object* gameObject = scene.CreateObject("MusicGame", musicGameRoot);
    engine::Object* createPoint = Point(scene, gameObject, "beatCreatePoint", kBeatCreatePoint);
    engine::Object* finalPoint = Point(scene, gameObject, "beatFinalPoint", kBeatFinalPoint);

    engine::Object* trigger = Point(scene, gameObject, "triggerArea", kBeatFinalPoint);
    auto* area = trigger->AddComponent<engine::BoxCollider2D>();
    area->size = kTriggerSize;
    // The lane, the ring, the beats and a press's light play the game, so each has a stand-in
    // (piece_stand_ins.h); the twinkles, notes and hearts only decorate it.
    engine::Object* ring = scene.CreateObject("ring", trigger);
    AddSpriteOfHeight(*ring, PiecePicture(scene.GetEngine(), kRhythmRingPicture),
                      engine::Color::White(), kRingOrder, kRingSize);
    engine::Object* light = scene.CreateObject("light", trigger);
    engine::SpriteRenderer* lightSprite =
        AddSpriteOfHeight(*light, PiecePicture(scene.GetEngine(), kRhythmGlowPicture), {1, 1, 1, 0},
                          kLightOrder, kGlowSize);

    engine::Object* beatTemplate = BuildBeatTemplate(scene, gameObject);
    engine::Object* noteTemplate = BuildEffectTemplate(scene, gameObject, "noteTemplate", textures);
    engine::Object* heartTemplate =
        BuildEffectTemplate(scene, gameObject, "heartTemplate", textures);
    engine::Object* noteSpawn = Point(scene, gameObject, "noteSpawnPoint", kNoteSpawn);
    engine::Object* heartSpawn = Point(scene, gameObject, "heartSpawnPoint", kHeartSpawn);

    RhythmCharacter kavo = BuildRhythmKavo(scene, gameObject, kKavoPosition, kCharacterOrder);
    RhythmCharacter rell = BuildRhythmRell(scene, gameObject, kRellPosition, kCharacterOrder);

    UiParts ui = BuildMusicGameUI(scene, musicGameRoot, options);

    auto* game = gameObject->AddComponent<MusicGame>();
    game->beatTemplate = beatTemplate;
    game->beatCreatePoint = createPoint;
    game->beatFinalPoint = finalPoint;
    game->triggerArea = area;
    game->noteSpawnPoint = noteSpawn;
    game->heartSpawnPoint = heartSpawn;
    game->noteObject = noteTemplate;
    game->heartObject = heartTemplate;
    game->lightObject = lightSprite;
    game->hintObject = ui.keyHint;
    game->spKavo = kavo.skeleton;
    game->spRell = rell.skeleton;
    game->kavoAnimator = kavo.animator;
    game->anim_kavo_idle = kKavoIdle;
    game->anim_kavo_hit = kKavoHit;
    game->anim_kavo_miss = kKavoMiss;
    game->anim_rell_idle = kRellIdle;
    game->anim_rell_hit = kRellCheer;
    game->anim_rell_miss = kRellMiss;
}

}  // namespace lumo
