#include "game/config/res_utils.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <span>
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
#include "game/config/music_keys.h"
#include "game/config/setting_fields.h"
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

std::function<void(ClipRef)> StoreClipIn(ClipRef& field) {
    return [&field](ClipRef clip) { field = std::move(clip); };
}

// Reads one field from the settings file; a clip is left to LoadSettingFields, which waits.
void ReadSettingField(LumoConfig& config, const SettingField& field, engine::Log& log) {
    const std::string key(field.key);
    switch (field.kind) {
        case SettingKind::Text:
            *std::get<std::string*>(field.member) = Text(config, key);
            break;
        case SettingKind::Number:
            *std::get<float*>(field.member) = config.GetFloatValue(key);
            break;
        case SettingKind::FileText:
            *std::get<std::string*>(field.member) = config.GetFileContentValue(key).value_or("");
            break;
        case SettingKind::LevelTexts:
            *std::get<std::vector<std::string>*>(field.member) =
                LevelTexts(config, key, log, field.sourceFiles);
            break;
        case SettingKind::Clip:
            break;
    }
}

void ReadSettingFields(LumoConfig& config, std::span<const SettingField> fields, engine::Log& log) {
    for (const SettingField& field : fields) ReadSettingField(config, field, log);
}

// Reads every field of a mini-game's store, in the table's order. The fields between two clips
// are one loading step named after the store's stage; each clip is waited for to the next frame
// and fails on its own ("<stage> <field>"), as every clip of the loading does.
engine::Routine LoadSettingFields(LumoConfig& config, const SettingStore& store, engine::Log& log) {
    const std::span<const SettingField> fields = store.fields;
    std::size_t k = 0;
    while (k < fields.size()) {
        if (fields[k].kind != SettingKind::Clip) {
            const std::size_t begin = k;
            while (k < fields.size() && fields[k].kind != SettingKind::Clip) ++k;
            RunLoadingStep(log, store.stage, [&] {
                ReadSettingFields(config, fields.subspan(begin, k - begin), log);
            });
            continue;
        }
        const SettingField& field = fields[k++];
        std::exception_ptr failure;
        try {
            // The clips of the setting stores are the rhythm game's music.
            engine::Routine clip = config.GetAudioClipValue(
                std::string(field.key), StoreClipIn(*std::get<ClipRef*>(field.member)),
                ClipUse::Music);
            co_await std::move(clip);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            LogLoadingStepFailure(log, std::string(store.stage) + " " + std::string(field.name),
                                  failure);
        co_await engine::NextFrame();
    }
}

// A loading step between its "<name> loading" and "<name> loaded" lines (the second is written
// when the step failed too, after the failure's own line).
void ReportedLoadingStep(engine::Log& log, const std::string& name,
                         const std::function<void()>& step) {
    log.Write(name + " loading");
    RunLoadingStep(log, name, step);
    log.Write(name + " loaded");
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
    // Behind the loading overlay nothing moves, so the frames that end the steps below need
    // not wait out a frame's length: the steps follow each other as fast as they are read.
    const engine::UnpacedFrames unpaced(engine.GetTime());

    // Every step below is skipped on its own when it fails (one log line), so one damaged file
    // or one failed allocation costs its own content and never the menu.
    LumoConfig config(engine);
    const auto clips = std::make_shared<ClipsByFile>();
    config.ShareClips(clips);
    // The general settings first, then the gallery and the unlock sets, then each mini-game's.
    const std::span<const SettingStore> stores = SettingStores();
    RunLoadingStep(log, "game settings", [&] {
        config.LoadConfigFromPath("game_setting.txt");
        ReadSettingFields(config, stores.front().fields, log);
    });
    RunLoadingStep(log, "gallery", [&] { LoadGallery(config, log); });
    unlockRecordsRead = RunLoadingStep(log, "unlock records", [&] {
        CatalogyConfig::LoadUnlocked(engine.Prefs());
        SaveConfig::Load(engine.Prefs());
    });
    // The routines below are named locals: GCC 12 destroys temporaries that stand inside a
    // co_await expression twice.
    for (const SettingStore& store : stores.subspan(1)) {
        log.Write(std::string(store.stage) + " loading");
        engine::Routine fields = LoadSettingFields(config, store, log);
        co_await std::move(fields);
        log.Write(std::string(store.stage) + " loaded");
    }

    ReportedLoadingStep(log, "dialogue", [&] {
        DialogueConfig::LoadDialogues(ScriptTexts(config, "dialogue_path", log));
    });
    ReportedLoadingStep(log, "bubble dialogue", [&] {
        DialogueConfig::LoadBubbleDialogues(ScriptTexts(config, "bubble_dialogue_path", log));
    });

    ReportedLoadingStep(log, "dialogue bg", [&] {
        LumoConfig list = ListFile(engine, "dialogue_bg.txt");
        TextureConfig::LoadBGs(list);
    });
    ReportedLoadingStep(log, "dialogue figure", [&] {
        LumoConfig list = ListFile(engine, "dialogue_figure.txt");
        TextureConfig::LoadFigures(list);
    });
    ReportedLoadingStep(log, "bubble dialogue avatar", [&] {
        LumoConfig list = ListFile(engine, "bubble_avatar.txt");
        TextureConfig::LoadAvatars(list);
    });
    log.Write("sfx loading");
    std::exception_ptr failure;
    try {
        if (loadingStepProbe) loadingStepProbe("sfx");
        // The settings, the levels and the scripts are read by now, so every key played as
        // music is known.
        LumoConfig list = ListFile(engine, "sfx.txt");
        list.ShareClips(clips);
        engine::Routine sounds = SFXConfig::LoadSFX(std::move(list), MusicKeys());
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
    for (const SettingStore& store : SettingStores()) ResetSettingFields(store);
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
