/*
 * Gathers the sound keys that are played as music by walking the stores the loading has filled:
 * two settings, the fill and box level texts, and the dialogue scripts. Level texts are parsed
 * afresh into temporaries, and the set merges keys named more than once.
 */
#include "game/config/music_keys.h"

#include "game/box/box_puz_class_data.h"
#include "game/config/dialogue_config.h"
#include "game/config/setting_stores.h"
#include "game/dialogue/dialogue_data.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/fill/fill_game_class_data.h"
#include "game/scene/fill_game_scene.h"

namespace lumo {

std::set<std::string, std::less<>> MusicKeys() {
    std::set<std::string, std::less<>> keys;
    const auto add = [&keys](const std::string& key) {
        if (!key.empty()) keys.insert(key);
    };
    add(GameSettingConfig::menu_bgm_name);
    add(GameSettingConfig::game_end_bgm_name);
    for (const std::string& text : FillGameConfig::classes_text) {
        FillGameClassData level;
        // ParseFromData gives a true result on failure, so the negation lets only levels that
        // parsed add their music.
        if (!level.ParseFromData(text, kFillBoardWidth, kFillBoardHeight)) add(level.bgmName);
    }
    for (const std::string& text : BoxPuzGameConfig::classes_text) {
        BoxPuzClassData level;
        if (!level.ParseFromData(text)) add(level.bgmName);
    }
    for (const auto& [name, script] : DialogueConfig::dialogues) {
        if (!script) continue;
        for (const ScriptInstruction& words : script->instructions) {
            if (WordAt(words, 0) == DialogueUI::COMMAND_BGM) add(WordAt(words, 1));
        }
    }
    return keys;
}

}  // namespace lumo
