#include "game/config/res_utils.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/prefs/preferences.h"
#include "engine/text/utf8.h"
#include "game/config/dialogue_config.h"
#include "game/config/loading_step.h"
#include "game/config/lumo_config.h"
#include "game/config/setting_stores.h"
#include "game/config/sfx_config.h"
#include "game/config/text_bounds.h"
#include "game/config/texture_config.h"
#include "game/config/unlock_records.h"

namespace lumo {

namespace {

using TextMap = std::map<std::string, std::string>;

// A number as a person writes it: 100, -5, 0.25.
std::string ShortNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Text(LumoConfig& config, const std::string& key) {
    return config.GetValue(key).value_or("");
}

std::string BoundedLines(std::string_view text, const std::string& what, engine::Log& log) {
    return CutLongLines(text, [&](int line) {
        log.Write(what + " line " + std::to_string(line) + " cut to " +
                  std::to_string(kMaxLineBytes) + " bytes");
    });
}

// Every level file named by a repeated key, in the order of the lines. A level that cannot be
// read is left out with one line, so the mini-game never gets a text it cannot parse.
std::vector<std::string> LevelTexts(LumoConfig& config, const std::string& key, engine::Log& log,
                                    std::vector<std::string>* files = nullptr) {
    std::vector<std::string> texts;
    if (files) files->clear();
    std::vector<std::string> paths = config.GetValues(key);
    if (paths.size() > kMaxListEntries) {
        log.Write(key + ": " + std::to_string(paths.size()) + " levels, only the first " +
                  std::to_string(kMaxListEntries) + " are read");
        paths.resize(kMaxListEntries);
    }
    for (const std::string& path : paths) {
        if (auto text = config.ToFileContent(path)) {
            texts.push_back(BoundedLines(*text, "level " + path, log));
            if (files) files->push_back(path);
        } else
            log.Write("level missing, skipped: " + path);
    }
    return texts;
}

// The scripts of a folder setting. The loading treats a missing setting as an empty folder
// rather than failing, and says so once.
TextMap ScriptTexts(LumoConfig& config, const std::string& key, engine::Log& log) {
    auto texts = config.GetFileContentValues(key);
    if (!texts) {
        log.Write("setting missing, read as empty: " + key);
        return {};
    }
    for (auto& [name, text] : *texts) {
        // A NUL byte is no character an author writes; left in, it cuts every label that shows
        // the line at the C boundary of the text renderer.
        if (text.find('\0') != std::string::npos) {
            std::erase(text, '\0');
            log.Write("script holds NUL bytes, dropped: " + name);
        }
        if (!engine::IsValidUtf8(text)) log.Write("script is not valid UTF-8: " + name);
        text = BoundedLines(text, "script " + name, log);
    }
    return std::move(*texts);
}

void LoadGallery(LumoConfig& config, engine::Log& log) {
    if (auto content = config.GetValue("catalogy_content")) {
        CatalogyConfig::LoadCatalogy(*content);
    } else {
        log.Write("setting missing, read as empty: catalogy_content");
        CatalogyConfig::imgNames.clear();
    }
}

void LoadFillGameSettings(LumoConfig& config, engine::Log& log) {
    FillGameConfig::classes_text =
        LevelTexts(config, "fill_game.classes", log, &FillGameConfig::classes_files);
    FillGameConfig::bubble_delay = config.GetFloatValue("fill_game.bubble_delay");
    FillGameConfig::bubble_itval = config.GetFloatValue("fill_game.bubble_itval");
    FillGameConfig::start_dialogue_name = Text(config, "fill_game.dialogue_game_start");
    FillGameConfig::end_dialogue_name = Text(config, "fill_game.dialogue_game_end");
    FillGameConfig::click_board_sfx_name = Text(config, "fill_game.click_board_sfx");
    FillGameConfig::spread_sfx_name = Text(config, "fill_game.spread_sfx");
    FillGameConfig::win_sfx_name = Text(config, "fill_game.win_sfx");
    FillGameConfig::lose_sfx_name = Text(config, "fill_game.lose_sfx");
    FillGameConfig::kavo_cry_sfx_name = Text(config, "fill_game.kavo_cry");
}

void LoadBoxGameSettings(LumoConfig& config, engine::Log& log) {
    BoxPuzGameConfig::classes_text = LevelTexts(config, "box_game.classes", log);
    BoxPuzGameConfig::bubble_delay = config.GetFloatValue("box_game.bubble_delay");
    BoxPuzGameConfig::bubble_itval = config.GetFloatValue("box_game.bubble_itval");
    BoxPuzGameConfig::start_dialogue_name = Text(config, "box_game.dialogue_game_start");
    BoxPuzGameConfig::end_dialogue_name = Text(config, "box_game.dialogue_game_end");
    BoxPuzGameConfig::win_sfx_name = Text(config, "box_game.win_sfx");
    BoxPuzGameConfig::push_sfx_name = Text(config, "box_game.push_sfx");
    BoxPuzGameConfig::move_sfx_name = Text(config, "box_game.move_sfx");
    BoxPuzGameConfig::arrive_sfx_name = Text(config, "box_game.arrive_sfx");
}

std::function<void(ClipRef)> StoreClipIn(ClipRef& field) {
    return [&field](ClipRef clip) { field = std::move(clip); };
}

LumoConfig ListFile(engine::Engine& engine, std::string_view file) {
    LumoConfig config(engine);
    config.LoadConfigFromPath(file);
    return config;
}

}  // namespace

engine::Routine ResUtils::LoadConfigs(engine::Engine& engine,
                                      std::function<void(float)> applyVolume) {
    engine::Log& log = engine.GetLog();
    RunLoadingStep(log, "volume", [&] {
        // A stored volume outside 0-1 (hand-edited, or damaged) would play at gain 100 or be
        // silent for good; it is clamped here, where it is read.
        const float stored = engine.Prefs().GetFloat("volume", 1.0f);
        const float volume = std::clamp(stored, 0.0f, 1.0f);
        if (volume != stored) {
            log.Write("stored volume " + ShortNumber(stored) + " outside 0-1, using " +
                      ShortNumber(volume));
        }
        if (applyVolume) applyVolume(volume);
    });
    if (loaded) co_return;

    // Every step below is skipped on its own when it fails (one log line), so one damaged file
    // or one failed allocation costs its own content and never the menu.
    LumoConfig config(engine);
    RunLoadingStep(log, "game settings", [&] {
        config.LoadConfigFromPath("game_setting.txt");
        GameSettingConfig::menu_bgm_name = Text(config, "menu_bgm");
        GameSettingConfig::button_click_sfx_name = Text(config, "button_click_sfx");
        GameSettingConfig::game_end_bgm_name = Text(config, "game_end_bgm");
    });
    RunLoadingStep(log, "gallery", [&] { LoadGallery(config, log); });
    unlockRecordsRead = RunLoadingStep(log, "unlock records", [&] {
        CatalogyConfig::LoadUnlocked(engine.Prefs());
        SaveConfig::Load(engine.Prefs());
    });
    RunLoadingStep(log, "dialogue settings", [&] {
        GameSettingConfig::dialogue_chara_scale = config.GetFloatValue("dialogue.chara_scale");
        GameSettingConfig::dialogue_chara_offset_y =
            config.GetFloatValue("dialogue.chara_offset_y");
    });

    log.Write("fill game loading");
    RunLoadingStep(log, "fill game", [&] { LoadFillGameSettings(config, log); });
    log.Write("fill game loaded");
    log.Write("box game loading");
    RunLoadingStep(log, "box game", [&] { LoadBoxGameSettings(config, log); });
    log.Write("box game loaded");
    log.Write("music game loading");

    // The routines and callbacks below are named locals: GCC 12 destroys temporaries that stand
    // inside a co_await expression twice. A clip routine that fails rethrows here.
    std::exception_ptr failure;
    RunLoadingStep(log, "music game chart 1", [&] {
        MusicGameConfig::class_1_text =
            config.GetFileContentValue("music_game.class_1").value_or("");
    });
    try {
        engine::Routine music1 = config.GetAudioClipValue(
            "music_game.class_music_1", StoreClipIn(MusicGameConfig::class_1_music));
        co_await std::move(music1);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogLoadingStepFailure(log, "music game music 1", std::exchange(failure, {}));
    co_await engine::NextFrame();

    RunLoadingStep(log, "music game chart 2", [&] {
        MusicGameConfig::class_2_text =
            config.GetFileContentValue("music_game.class_2").value_or("");
    });
    try {
        engine::Routine music2 = config.GetAudioClipValue(
            "music_game.class_music_2", StoreClipIn(MusicGameConfig::class_2_music));
        co_await std::move(music2);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogLoadingStepFailure(log, "music game music 2", std::exchange(failure, {}));
    co_await engine::NextFrame();

    MusicGameConfig::dialogue_name = Text(config, "music_game.dialogue");
    try {
        engine::Routine dialogueMusic = config.GetAudioClipValue(
            "music_game.dialogue_music", StoreClipIn(MusicGameConfig::dialogue_music));
        co_await std::move(dialogueMusic);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        LogLoadingStepFailure(log, "music game dialogue music", std::exchange(failure, {}));
    co_await engine::NextFrame();

    RunLoadingStep(log, "music game", [&] {
        MusicGameConfig::start_dialogue_name = Text(config, "music_game.dialogue_game_start");
        MusicGameConfig::end_dialogue_name = Text(config, "music_game.dialogue_game_end");
        MusicGameConfig::beat_hit_sfx_name = Text(config, "music_game.beat_hit_sfx");
        MusicGameConfig::beat_miss_sfx_name = Text(config, "music_game.beat_miss_sfx");
    });
    log.Write("music game loaded");

    log.Write("dialogue loading");
    RunLoadingStep(log, "dialogue", [&] {
        DialogueConfig::LoadDialogues(ScriptTexts(config, "dialogue_path", log));
    });
    log.Write("dialogue loaded");
    log.Write("bubble dialogue loading");
    RunLoadingStep(log, "bubble dialogue", [&] {
        DialogueConfig::LoadBubbleDialogues(ScriptTexts(config, "bubble_dialogue_path", log));
    });
    log.Write("bubble dialogue loaded");

    log.Write("dialogue bg loading");
    RunLoadingStep(log, "dialogue bg", [&] {
        LumoConfig list = ListFile(engine, "dialogue_bg.txt");
        TextureConfig::LoadBGs(list);
    });
    log.Write("dialogue bg loaded");
    log.Write("dialogue figure loading");
    RunLoadingStep(log, "dialogue figure", [&] {
        LumoConfig list = ListFile(engine, "dialogue_figure.txt");
        TextureConfig::LoadFigures(list);
    });
    log.Write("dialogue figure loaded");
    log.Write("bubble dialogue avatar loading");
    RunLoadingStep(log, "bubble dialogue avatar", [&] {
        LumoConfig list = ListFile(engine, "bubble_avatar.txt");
        TextureConfig::LoadAvatars(list);
    });
    log.Write("bubble dialogue avatar loaded");
    log.Write("sfx loading");
    try {
        if (loadingStepProbe) loadingStepProbe("sfx");
        engine::Routine sounds = SFXConfig::LoadSFX(ListFile(engine, "sfx.txt"));
        co_await std::move(sounds);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogLoadingStepFailure(log, "sfx", std::exchange(failure, {}));

    log.Write("sfx loaded");
    loaded = true;
}

ImageRef ResUtils::LoadCharacterImage(std::string_view chara, std::string_view name) {
    std::string key(chara);
    key.push_back('.');
    key += name;
    return TextureConfig::TryGetFigure(key);
}

ImageRef ResUtils::LoadBG(std::string_view name) {
    return TextureConfig::TryGetBG(name);
}

ImageRef ResUtils::LoadBubbleHead(std::string_view name) {
    return TextureConfig::TryGetAvatar(name);
}

std::shared_ptr<const DialogueData> ResUtils::LoadDialogue(std::string_view dialogueName) {
    return DialogueConfig::TryGetDialogue(dialogueName);
}

std::shared_ptr<const BubbleDialogueData> ResUtils::LoadBubbleDialogue(
    std::string_view dialogueName) {
    return DialogueConfig::TryGetBubbleDialogue(dialogueName);
}

ClipRef ResUtils::LoadSFX(std::string_view sfxName) {
    return SFXConfig::TryGetSFX(sfxName);
}

engine::Vec2 ResUtils::MaxSizeImage(engine::Vec2 size, float refHeight) {
    if (size.y == 0) return size;
    return size * (refHeight / size.y);
}

void ResUtils::ResetStores() {
    loaded = false;
    unlockRecordsRead = false;
    GameSettingConfig::menu_bgm_name.clear();
    GameSettingConfig::game_end_bgm_name.clear();
    GameSettingConfig::button_click_sfx_name.clear();
    GameSettingConfig::dialogue_chara_scale = 0;
    GameSettingConfig::dialogue_chara_offset_y = 0;
    FillGameConfig::classes_text.clear();
    FillGameConfig::classes_files.clear();
    FillGameConfig::bubble_delay = 0;
    FillGameConfig::bubble_itval = 0;
    for (std::string* s :
         {&FillGameConfig::start_dialogue_name,  &FillGameConfig::end_dialogue_name,
          &FillGameConfig::click_board_sfx_name, &FillGameConfig::spread_sfx_name,
          &FillGameConfig::win_sfx_name,         &FillGameConfig::lose_sfx_name,
          &FillGameConfig::kavo_cry_sfx_name,    &BoxPuzGameConfig::start_dialogue_name,
          &BoxPuzGameConfig::end_dialogue_name,  &BoxPuzGameConfig::win_sfx_name,
          &BoxPuzGameConfig::push_sfx_name,      &BoxPuzGameConfig::move_sfx_name,
          &BoxPuzGameConfig::arrive_sfx_name,    &MusicGameConfig::class_1_text,
          &MusicGameConfig::class_2_text,        &MusicGameConfig::dialogue_name,
          &MusicGameConfig::start_dialogue_name, &MusicGameConfig::end_dialogue_name,
          &MusicGameConfig::beat_hit_sfx_name,   &MusicGameConfig::beat_miss_sfx_name})
        s->clear();
    BoxPuzGameConfig::classes_text.clear();
    BoxPuzGameConfig::bubble_delay = 0;
    BoxPuzGameConfig::bubble_itval = 0;
    MusicGameConfig::class_1_music = nullptr;
    MusicGameConfig::class_2_music = nullptr;
    MusicGameConfig::dialogue_music = nullptr;
    TextureConfig::figures.clear();
    TextureConfig::bgs.clear();
    TextureConfig::avatars.clear();
    DialogueConfig::dialogues.clear();
    DialogueConfig::bubbleDialogues.clear();
    SFXConfig::sfx.clear();
    SaveConfig::unlocked.clear();
    CatalogyConfig::imgNames.clear();
    CatalogyConfig::imgUnlocked.clear();
}

}  // namespace lumo
