#pragma once
// The game's settings from game_setting.txt, filled once per process by ResUtils::LoadConfigs and
// only read afterwards; they survive scene reloads. A text that the file does not give is empty,
// a number 0, a clip null: every reader treats those as "skip this step".

#include <string>
#include <vector>

#include "game/config/loaded_assets.h"

namespace lumo {

struct GameSettingConfig {
    static inline std::string menu_bgm_name;
    static inline std::string game_end_bgm_name;
    static inline std::string button_click_sfx_name;
    static inline float dialogue_chara_scale = 0;
    static inline float dialogue_chara_offset_y = 0;
};

struct FillGameConfig {
    static inline std::vector<std::string> classes_text;   // level texts in play order
    static inline std::vector<std::string> classes_files;  // the file each text was read from
    static inline float bubble_delay = 0;                  // seconds
    static inline float bubble_itval = 0;                  // seconds
    static inline std::string start_dialogue_name;
    static inline std::string end_dialogue_name;
    static inline std::string click_board_sfx_name;
    static inline std::string spread_sfx_name;
    static inline std::string win_sfx_name;
    static inline std::string lose_sfx_name;
    static inline std::string kavo_cry_sfx_name;
};

struct BoxPuzGameConfig {
    static inline std::vector<std::string> classes_text;
    static inline std::vector<std::string> classes_files;  // the file each text was read from
    static inline float bubble_delay = 0;
    static inline float bubble_itval = 0;
    static inline std::string start_dialogue_name;
    static inline std::string end_dialogue_name;
    static inline std::string win_sfx_name;
    static inline std::string push_sfx_name;
    static inline std::string move_sfx_name;
    static inline std::string arrive_sfx_name;
};

struct MusicGameConfig {
    static inline std::string class_1_text;  // beat chart texts
    static inline ClipRef class_1_music;
    static inline std::string class_2_text;
    static inline ClipRef class_2_music;
    static inline std::string dialogue_name;
    static inline ClipRef dialogue_music;
    static inline std::string start_dialogue_name;
    static inline std::string end_dialogue_name;
    static inline std::string beat_hit_sfx_name;
    static inline std::string beat_miss_sfx_name;
};

}  // namespace lumo
