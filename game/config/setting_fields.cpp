/*
 * Describes the game's settings as constant tables, one per config struct, whose rows pair a key
 * of game_setting.txt with a pointer to the static member that takes its value. Code that walks
 * the rows can therefore fill, show or empty a store without naming its members. One list gathers
 * the four tables, and the functions at the end hand out that list, look up one store in it, or
 * empty one store. The tables are constant; what changes is the static members they point to,
 * which the whole process shares.
 */
#include "game/config/setting_fields.h"

#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/config/setting_stores.h"

namespace lumo {

namespace {

using G = GameSettingConfig;
using F = FillGameConfig;
using B = BoxPuzGameConfig;
using M = MusicGameConfig;

// The array's element type and length are deduced from the rows, so a new row needs no count
// changed.
const std::array kGameSettingFields{
    TextField("menu_bgm_name", "menu_bgm", &G::menu_bgm_name),
    TextField("button_click_sfx_name", "button_click_sfx", &G::button_click_sfx_name),
    TextField("game_end_bgm_name", "game_end_bgm", &G::game_end_bgm_name),
    NumberField("dialogue_chara_scale", "dialogue.chara_scale", &G::dialogue_chara_scale),
    NumberField("dialogue_chara_offset_y", "dialogue.chara_offset_y", &G::dialogue_chara_offset_y),
};

// classes_files has no row of its own: it hangs on the classes_text row as its sourceFiles.
const std::array kFillGameFields{
    LevelTextsField("classes_text", "fill_game.classes", &F::classes_text, &F::classes_files),
    NumberField("bubble_delay", "fill_game.bubble_delay", &F::bubble_delay),
    NumberField("bubble_itval", "fill_game.bubble_itval", &F::bubble_itval),
    TextField("start_dialogue_name", "fill_game.dialogue_game_start", &F::start_dialogue_name),
    TextField("end_dialogue_name", "fill_game.dialogue_game_end", &F::end_dialogue_name),
    TextField("click_board_sfx_name", "fill_game.click_board_sfx", &F::click_board_sfx_name),
    TextField("spread_sfx_name", "fill_game.spread_sfx", &F::spread_sfx_name),
    TextField("win_sfx_name", "fill_game.win_sfx", &F::win_sfx_name),
    TextField("lose_sfx_name", "fill_game.lose_sfx", &F::lose_sfx_name),
    TextField("kavo_cry_sfx_name", "fill_game.kavo_cry", &F::kavo_cry_sfx_name),
};

// Member names such as bubble_delay repeat between stores, so the key's prefix is what tells
// box_game.bubble_delay from fill_game.bubble_delay.
const std::array kBoxGameFields{
    LevelTextsField("classes_text", "box_game.classes", &B::classes_text, &B::classes_files),
    NumberField("bubble_delay", "box_game.bubble_delay", &B::bubble_delay),
    NumberField("bubble_itval", "box_game.bubble_itval", &B::bubble_itval),
    TextField("start_dialogue_name", "box_game.dialogue_game_start", &B::start_dialogue_name),
    TextField("end_dialogue_name", "box_game.dialogue_game_end", &B::end_dialogue_name),
    TextField("win_sfx_name", "box_game.win_sfx", &B::win_sfx_name),
    TextField("push_sfx_name", "box_game.push_sfx", &B::push_sfx_name),
    TextField("move_sfx_name", "box_game.move_sfx", &B::move_sfx_name),
    TextField("arrive_sfx_name", "box_game.arrive_sfx", &B::arrive_sfx_name),
};

// FileTextField and TextField both take a string member, so the compiler cannot catch one used for
// the other; the choice decides whether the member gets the resource's text or only its name.
const std::array kMusicGameFields{
    FileTextField("class_1_text", "music_game.class_1", &M::class_1_text),
    ClipField("class_1_music", "music_game.class_music_1", &M::class_1_music),
    FileTextField("class_2_text", "music_game.class_2", &M::class_2_text),
    ClipField("class_2_music", "music_game.class_music_2", &M::class_2_music),
    TextField("dialogue_name", "music_game.dialogue", &M::dialogue_name),
    ClipField("dialogue_music", "music_game.dialogue_music", &M::dialogue_music),
    TextField("start_dialogue_name", "music_game.dialogue_game_start", &M::start_dialogue_name),
    TextField("end_dialogue_name", "music_game.dialogue_game_end", &M::end_dialogue_name),
    TextField("beat_hit_sfx_name", "music_game.beat_hit_sfx", &M::beat_hit_sfx_name),
    TextField("beat_miss_sfx_name", "music_game.beat_miss_sfx", &M::beat_miss_sfx_name),
};

// Each entry holds a span over an array above, not a copy of the rows.
const std::array<SettingStore, 4> kStores{{
    {"GameSettingConfig", "", kGameSettingFields},
    {"FillGameConfig", "fill game", kFillGameFields},
    {"BoxPuzGameConfig", "box game", kBoxGameFields},
    {"MusicGameConfig", "music game", kMusicGameFields},
}};

}  // namespace

std::span<const SettingStore> SettingStores() {
    return kStores;
}

// The match is exact and on the dump name, so "FillGameConfig" is found while its stage "fill
// game" throws. The reference points into the static table and stays valid.
const SettingStore& FindSettingStore(std::string_view name) {
    for (const SettingStore& store : kStores)
        if (store.name == name) return store;
    throw std::out_of_range("no setting store " + std::string(name));
}

// The member's type is taken from the pointer in the row, so one lambda empties every kind: a
// number becomes 0, a text or list empty, a clip null.
void ResetSettingFields(const SettingStore& store) {
    for (const SettingField& field : store.fields) {
        std::visit(
            [](auto* member) {
                using T = std::remove_pointer_t<decltype(member)>;
                *member = T{};
            },
            field.member);
        // Emptied along with the texts, so that both lists keep matching entry for entry.
        if (field.sourceFiles) field.sourceFiles->clear();
    }
}

}  // namespace lumo
