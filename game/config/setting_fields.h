#pragma once
// The setting stores as data: one row per field (its name in the dump, its key in
// game_setting.txt, its kind and where it lives). The start-up loading, the reset between
// content sets and the scene dump all read these rows, so a new setting is one row here and one
// member in setting_stores.h.
//
// Every field's default is its kind's empty value: an empty text or list, 0, no clip. Readers
// treat those as "skip this step" (see setting_stores.h).

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/config/loaded_assets.h"

namespace lumo {

enum class SettingKind : std::uint8_t {
    Text,        // the value as written
    Number,      // a plain number; anything else reads as 0
    FileText,    // the text of the resource the value names
    LevelTexts,  // the texts of every resource the key names, one per line, in order
    Clip,        // the music the value names, read at start-up and kept streamed
};

struct SettingField {
    std::string_view name;  // the store member's name, as the dump shows it
    std::string_view key;   // in game_setting.txt
    SettingKind kind;
    std::variant<std::string*, float*, std::vector<std::string>*, ClipRef*> member;
    // LevelTexts only, when given: the file each text was read from, in the same order, for the
    // game's log lines. Loaded and reset with the field; not in the dump.
    std::vector<std::string>* sourceFiles = nullptr;
};

// The rows' constructors, so that each kind holds the member type it needs.
constexpr SettingField TextField(std::string_view name, std::string_view key, std::string* m) {
    return {name, key, SettingKind::Text, m};
}
constexpr SettingField NumberField(std::string_view name, std::string_view key, float* m) {
    return {name, key, SettingKind::Number, m};
}
constexpr SettingField FileTextField(std::string_view name, std::string_view key, std::string* m) {
    return {name, key, SettingKind::FileText, m};
}
constexpr SettingField LevelTextsField(std::string_view name, std::string_view key,
                                       std::vector<std::string>* m,
                                       std::vector<std::string>* sourceFiles = nullptr) {
    return {name, key, SettingKind::LevelTexts, m, sourceFiles};
}
constexpr SettingField ClipField(std::string_view name, std::string_view key, ClipRef* m) {
    return {name, key, SettingKind::Clip, m};
}

struct SettingStore {
    std::string_view name;  // the dump's name for the store: "FillGameConfig"
    // The loading logs "<stage> loading" and "<stage> loaded" around a mini-game's store.
    std::string_view stage;
    std::span<const SettingField> fields;  // in loading order
};

// GameSettingConfig (the general settings, always first), FillGameConfig, BoxPuzGameConfig,
// MusicGameConfig, in loading order.
std::span<const SettingStore> SettingStores();
// The store of that dump name; it must exist.
const SettingStore& FindSettingStore(std::string_view name);

// Every field of the store back to its default.
void ResetSettingFields(const SettingStore& store);

}  // namespace lumo
