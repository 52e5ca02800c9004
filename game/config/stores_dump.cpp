#include "game/config/stores_dump.h"

#include <string>

#include "engine/engine.h"
#include "engine/text/utf8.h"
#include "game/config/dialogue_config.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/sfx_config.h"
#include "game/config/texture_config.h"
#include "game/config/unlock_records.h"
#include "game/dialogue/history_item.h"

namespace lumo {

namespace {

// The JSON writer refuses broken UTF-8, and content files may hold any bytes.
std::string Clean(const std::string& text) {
    return engine::EncodeUtf8(engine::DecodeUtf8(text));
}

template <class Range>
nlohmann::json Texts(const Range& texts) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& t : texts) list.push_back(Clean(t));
    return list;
}

template <class Map>
nlohmann::json Keys(const Map& map) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : map) list.push_back(Clean(entry.first));
    return list;
}

nlohmann::json Clip(const ClipRef& clip) {
    if (!clip) return nullptr;
    return Clean(clip->Name());
}

nlohmann::json GameSettings() {
    return {{"menu_bgm_name", Clean(GameSettingConfig::menu_bgm_name)},
            {"game_end_bgm_name", Clean(GameSettingConfig::game_end_bgm_name)},
            {"button_click_sfx_name", Clean(GameSettingConfig::button_click_sfx_name)},
            {"dialogue_chara_scale", GameSettingConfig::dialogue_chara_scale},
            {"dialogue_chara_offset_y", GameSettingConfig::dialogue_chara_offset_y}};
}

nlohmann::json FillGameSettings() {
    return {{"classes_text", Texts(FillGameConfig::classes_text)},
            {"bubble_delay", FillGameConfig::bubble_delay},
            {"bubble_itval", FillGameConfig::bubble_itval},
            {"start_dialogue_name", Clean(FillGameConfig::start_dialogue_name)},
            {"end_dialogue_name", Clean(FillGameConfig::end_dialogue_name)},
            {"click_board_sfx_name", Clean(FillGameConfig::click_board_sfx_name)},
            {"spread_sfx_name", Clean(FillGameConfig::spread_sfx_name)},
            {"win_sfx_name", Clean(FillGameConfig::win_sfx_name)},
            {"lose_sfx_name", Clean(FillGameConfig::lose_sfx_name)},
            {"kavo_cry_sfx_name", Clean(FillGameConfig::kavo_cry_sfx_name)}};
}

nlohmann::json BoxGameSettings() {
    return {{"classes_text", Texts(BoxPuzGameConfig::classes_text)},
            {"bubble_delay", BoxPuzGameConfig::bubble_delay},
            {"bubble_itval", BoxPuzGameConfig::bubble_itval},
            {"start_dialogue_name", Clean(BoxPuzGameConfig::start_dialogue_name)},
            {"end_dialogue_name", Clean(BoxPuzGameConfig::end_dialogue_name)},
            {"win_sfx_name", Clean(BoxPuzGameConfig::win_sfx_name)},
            {"push_sfx_name", Clean(BoxPuzGameConfig::push_sfx_name)},
            {"move_sfx_name", Clean(BoxPuzGameConfig::move_sfx_name)},
            {"arrive_sfx_name", Clean(BoxPuzGameConfig::arrive_sfx_name)}};
}

nlohmann::json MusicGameSettings() {
    return {{"class_1_text", Clean(MusicGameConfig::class_1_text)},
            {"class_1_music", Clip(MusicGameConfig::class_1_music)},
            {"class_2_text", Clean(MusicGameConfig::class_2_text)},
            {"class_2_music", Clip(MusicGameConfig::class_2_music)},
            {"dialogue_name", Clean(MusicGameConfig::dialogue_name)},
            {"dialogue_music", Clip(MusicGameConfig::dialogue_music)},
            {"start_dialogue_name", Clean(MusicGameConfig::start_dialogue_name)},
            {"end_dialogue_name", Clean(MusicGameConfig::end_dialogue_name)},
            {"beat_hit_sfx_name", Clean(MusicGameConfig::beat_hit_sfx_name)},
            {"beat_miss_sfx_name", Clean(MusicGameConfig::beat_miss_sfx_name)}};
}

nlohmann::json History() {
    nlohmann::json items = nlohmann::json::array();
    for (const HistoryItem& item : HistoryRecord::items)
        items.push_back({{"header", Clean(item.header)}, {"content", Clean(item.content)}});
    return items;
}

}  // namespace

nlohmann::json StoresDump() {
    return {{"GameSettingConfig", GameSettings()},
            {"FillGameConfig", FillGameSettings()},
            {"BoxPuzGameConfig", BoxGameSettings()},
            {"MusicGameConfig", MusicGameSettings()},
            {"TextureConfig",
             {{"figures", Keys(TextureConfig::figures)},
              {"bgs", Keys(TextureConfig::bgs)},
              {"avatars", Keys(TextureConfig::avatars)}}},
            {"DialogueConfig",
             {{"dialogues", Keys(DialogueConfig::dialogues)},
              {"bubbleDialogues", Keys(DialogueConfig::bubbleDialogues)}}},
            {"SFXConfig", {{"sfx", Keys(SFXConfig::sfx)}}},
            {"CatalogyConfig",
             {{"imgNames", Texts(CatalogyConfig::imgNames)},
              {"imgUnlocked", Texts(CatalogyConfig::imgUnlocked)}}},
            {"SaveConfig", {{"unlocked", Texts(SaveConfig::unlocked)}}},
            {"history", History()},
            {"loaded", ResUtils::loaded}};
}

void RegisterStoresDump(engine::Engine& engine) {
    engine.AddDumpSection("stores", StoresDump);
}

}  // namespace lumo
