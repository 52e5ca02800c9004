// game_setting.txt: every key the game reads, with the kind of value it expects.

#include <map>

#include "game/config/key_value_text.h"
#include "game/config/lumo_config.h"
#include "tools/check/passes.h"

namespace lumo::check {
namespace {

// The kind picks the test in CheckValue. Levels and Folder also change how CheckSettings goes
// about a key: Levels may repeat, and Folder is handled ahead of the rest.
enum class Kind {
    Sound,        // a name in sfx.txt
    Dialogue,     // a dialogue script name
    Number,       // any number
    Positive,     // a number above 0
    NonNegative,  // a number of 0 or more
    Levels,       // a level file; the key repeats once per level
    Chart,        // a beat chart file
    Music,        // an audio file
    Gallery,      // background keys separated by single spaces
    Folder,       // a folder of scripts
};

struct Setting {
    const char* key;
    Kind kind;
};

// Every key the start-up loading reads.
constexpr Setting kSettings[] = {
    {"menu_bgm", Kind::Sound},
    {"game_end_bgm", Kind::Sound},
    {"button_click_sfx", Kind::Sound},
    {"catalogy_content", Kind::Gallery},
    {"dialogue.chara_scale", Kind::Positive},
    {"dialogue.chara_offset_y", Kind::Number},
    {"dialogue_path", Kind::Folder},
    {"bubble_dialogue_path", Kind::Folder},
    {"fill_game.classes", Kind::Levels},
    {"fill_game.bubble_delay", Kind::NonNegative},
    {"fill_game.bubble_itval", Kind::Positive},
    {"fill_game.dialogue_game_start", Kind::Dialogue},
    {"fill_game.dialogue_game_end", Kind::Dialogue},
    {"fill_game.click_board_sfx", Kind::Sound},
    {"fill_game.spread_sfx", Kind::Sound},
    {"fill_game.win_sfx", Kind::Sound},
    {"fill_game.lose_sfx", Kind::Sound},
    {"fill_game.kavo_cry", Kind::Sound},
    {"box_game.classes", Kind::Levels},
    {"box_game.bubble_delay", Kind::NonNegative},
    {"box_game.bubble_itval", Kind::Positive},
    {"box_game.dialogue_game_start", Kind::Dialogue},
    {"box_game.dialogue_game_end", Kind::Dialogue},
    {"box_game.win_sfx", Kind::Sound},
    {"box_game.push_sfx", Kind::Sound},
    {"box_game.move_sfx", Kind::Sound},
    {"box_game.arrive_sfx", Kind::Sound},
    {"music_game.class_1", Kind::Chart},
    {"music_game.class_music_1", Kind::Music},
    {"music_game.class_2", Kind::Chart},
    {"music_game.class_music_2", Kind::Music},
    {"music_game.dialogue", Kind::Dialogue},
    {"music_game.dialogue_music", Kind::Music},
    {"music_game.dialogue_game_start", Kind::Dialogue},
    {"music_game.dialogue_game_end", Kind::Dialogue},
    {"music_game.beat_hit_sfx", Kind::Sound},
    {"music_game.beat_miss_sfx", Kind::Sound},
};

// "music_game.class_1" and "music_game.class_music_1" belong to the first chart, ..._2 to the
// second.
std::size_t ChartIndex(std::string_view key) {
    // Only the last character counts: "music_game.class_music_2" gives 1 and "music_game.class_1"
    // gives 0. Any other ending gives 0 too, so the result always fits the two-element charts
    // array.
    return key.ends_with('2') ? 1 : 0;
}

// Fills a name-to-file map from the texts the loader lists in one folder, and marks each file as
// used. The map is what Dialogue settings and CheckScripts work from later. A name that FileOf
// can't resolve is left out.
void ReadScriptFolder(Content& content, const std::string& folderValue,
                      std::map<std::string, std::string>& into) {
    const std::string folder = "external/" + LumoConfig::QuitFileExtensionPath(folderValue);
    for (const auto& [name, text] : content.Loader().LoadAllTexts(folder))
        if (auto file = content.FileOf(folder + "/" + name, engine::ResourceKind::Text)) {
            into[name] = *file;
            content.Refer(*file);
        }
}

// Judges one value by its kind and also hands results on: levels, charts and their music are
// stored in the content for the later passes. The script maps and the catalogues must be filled
// before this is called.
void CheckValue(Content& content, const Setting& setting, const KeyValueLine& kv,
                const std::string& file) {
    Diagnostics& out = content.Out();
    auto error = [&](const std::string& why) { out.Error(file, kv.line, why); };
    const std::string quoted = "'" + kv.value + "'";
    // An empty gallery goes on to its own branch, where the loop runs once and gives a warning
    // about an empty entry instead of this error.
    if (kv.value.empty() && setting.kind != Kind::Gallery) {
        error(std::string("setting '") + setting.key + "' has no value");
        return;
    }
    switch (setting.kind) {
        case Kind::Sound:
            if (!content.sounds.contains(kv.value)) error("sound " + quoted + " is not in sfx.txt");
            break;
        case Kind::Dialogue:
            if (!content.dialogues.contains(kv.value))
                error("dialogue " + quoted + " is not in the dialogue folder");
            break;
        case Kind::Number:
        case Kind::Positive:
        case Kind::NonNegative: {
            // One parse serves all three number kinds. A value of 0 passes as NonNegative but
            // fails as Positive, and -5 passes only as Number.
            std::optional<float> n = TryParseConfigFloat(kv.value);
            if (!n)
                error(quoted + " is not a number (the game reads 0)");
            else if (setting.kind == Kind::Positive && *n <= 0)
                error(std::string("'") + setting.key + "' must be above 0, not " + kv.value);
            else if (setting.kind == Kind::NonNegative && *n < 0)
                error(std::string("'") + setting.key + "' must not be negative, not " + kv.value);
            break;
        }
        case Kind::Levels:
        case Kind::Chart: {
            auto level = content.FileOfValue(kv.value, engine::ResourceKind::Text);
            if (!level) {
                error("no file " + quoted + " (the game cuts the name at its first '.')");
                break;
            }
            // Without this mark CheckUnreferenced would report the level as a file nothing refers
            // to.
            content.Refer(*level);
            // Keeps both places: the setting line that names the level, and the level file itself.
            NamedFile named{{file, kv.line}, *level};
            // A chart goes to the slot its key's ending picks, while levels are appended in the
            // order the settings list them. Of the Levels keys, those without the fill_game prefix
            // are box levels.
            if (setting.kind == Kind::Chart)
                content.charts[ChartIndex(setting.key)].chart = named;
            else if (std::string_view(setting.key).starts_with("fill_game."))
                content.fillLevels.push_back(named);
            else
                content.boxLevels.push_back(named);
            break;
        }
        case Kind::Music: {
            auto music = content.FileOfValue(kv.value, engine::ResourceKind::Audio);
            if (!music) {
                error("no sound file " + quoted);
                break;
            }
            content.Refer(*music);
            // "music_game.dialogue_music" is of this kind too but belongs to no chart, so its file
            // is only looked up and marked as used.
            if (std::string_view(setting.key).starts_with("music_game.class_music_"))
                content.charts[ChartIndex(setting.key)].music = *music;
            break;
        }
        case Kind::Gallery: {
            std::size_t start = 0;
            // Splits at every single space, so "a", two spaces and "b" give "a", an empty entry
            // and "b". The <= lets an empty value through once.
            while (start <= kv.value.size()) {
                std::size_t end = kv.value.find(' ', start);
                if (end == std::string::npos) end = kv.value.size();
                const std::string entry = kv.value.substr(start, end - start);
                if (entry.empty())
                    out.Warning(file, kv.line, "empty gallery entry (two spaces in a row?)");
                else if (!content.backgrounds.contains(entry))
                    error("gallery picture '" + entry + "' is not in dialogue_bg.txt");
                // After the last entry end equals the size, so start lands one past it and the
                // loop stops.
                start = end + 1;
            }
            break;
        }
        case Kind::Folder:
            break;  // read before the other keys
    }
}

}  // namespace

// Goes over the settings twice. The first round sorts out unknown and repeated keys and reads the
// script folders; the second judges the other values. That way a dialogue setting may stand above
// the folder setting it depends on.
void CheckSettings(Content& content) {
    Diagnostics& out = content.Out();
    auto file = content.FileOf("external/configs/game_setting", engine::ResourceKind::Text);
    if (!file) {
        out.Error("external/configs/game_setting.txt", 0, "game_setting.txt is missing");
        // Stopping here leaves the script maps, levels and charts empty, so later passes get
        // nothing from the settings.
        return;
    }
    content.settingsFile = *file;
    content.Refer(*file);
    content.settings = ReadKeyValueLines(content.ReadText(*file).value_or(""));

    std::map<std::string, const Setting*> known;
    for (const Setting& s : kSettings) known[s.key] = &s;
    // Serves two ends: the line a repeat is compared with, and the record of which known keys
    // occurred at all.
    std::map<std::string, int> firstLine;
    for (const KeyValueLine& kv : content.settings) {
        auto it = known.find(kv.key);
        if (it == known.end()) {
            out.Warning(*file, kv.line,
                        "unknown setting '" + kv.key + "': the game does not read it");
            continue;
        }
        auto [first, isFirst] = firstLine.emplace(kv.key, kv.line);
        if (!isFirst && it->second->kind != Kind::Levels) {
            out.Warning(*file, kv.line,
                        "setting '" + kv.key + "' repeated: the game uses line " +
                            std::to_string(first->second));
            continue;
        }
        // A repeated folder key has already been dropped above, so each map is filled from one
        // folder at most.
        if (it->second->kind == Kind::Folder) {
            ReadScriptFolder(content, kv.value,
                             kv.key == "dialogue_path" ? content.dialogues : content.bubbles);
            if (kv.value.empty() ||
                content.Loader()
                    .LoadAllTexts("external/" + LumoConfig::QuitFileExtensionPath(kv.value))
                    .empty())
                out.Error(*file, kv.line, "folder '" + kv.value + "' holds no scripts");
        }
    }
    for (const Setting& s : kSettings)
        if (!firstLine.contains(s.key))
            out.Error(*file, 0, std::string("setting '") + s.key + "' is missing");

    std::map<std::string, bool> done;
    for (const KeyValueLine& kv : content.settings) {
        auto it = known.find(kv.key);
        if (it == known.end() || it->second->kind == Kind::Folder) continue;
        // Only the first value of a key is judged, to match the repeat warning above; a later
        // value gets no second finding. Each Levels line is checked.
        if (it->second->kind != Kind::Levels && !done.emplace(kv.key, true).second) continue;
        CheckValue(content, *it->second, kv, *file);
    }
}

}  // namespace lumo::check
