/*
 * Builds a JSON picture of the static stores by reading them in place and changing nothing. Small
 * helpers turn sets, maps, clips and the dialogue history into JSON values, passing their texts
 * through one UTF-8 repair step. The setting stores are added by walking their rows, so a new row
 * shows up without a change here. Registration hands the builder to the engine as a dump section.
 */
#include "game/config/stores_dump.h"

#include <string>
#include <type_traits>
#include <variant>

#include "engine/engine.h"
#include "engine/text/utf8.h"
#include "game/config/dialogue_config.h"
#include "game/config/res_utils.h"
#include "game/config/setting_fields.h"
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

// Starts from an explicit array, so that an empty range shows as [] and not as null. The order is
// that of the container.
template <class Range>
nlohmann::json Texts(const Range& texts) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& t : texts) list.push_back(Clean(t));
    return list;
}

// Only the keys are read, so a picture that failed to load but kept its entry is still listed.
template <class Map>
nlohmann::json Keys(const Map& map) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : map) list.push_back(Clean(entry.first));
    return list;
}

// A missing clip becomes JSON null, which keeps it apart from a clip whose name is empty.
nlohmann::json Clip(const ClipRef& clip) {
    if (!clip) return nullptr;
    return Clean(clip->Name());
}

nlohmann::json SettingFields(const SettingStore& store) {
    nlohmann::json fields = nlohmann::json::object();
    for (const SettingField& field : store.fields) {
        // Creates the member as null, and the visitor then fills it through the reference.
        nlohmann::json& value = fields[std::string(field.name)];
        std::visit(
            [&value](const auto* member) {
                using T = std::remove_cv_t<std::remove_pointer_t<decltype(member)>>;
                // The const must be stripped from the pointed-to type first, or none of these
                // comparisons would match. The last branch takes the lists of texts.
                if constexpr (std::is_same_v<T, std::string>)
                    value = Clean(*member);
                else if constexpr (std::is_same_v<T, float>)
                    value = *member;
                else if constexpr (std::is_same_v<T, ClipRef>)
                    value = Clip(*member);
                else
                    value = Texts(*member);
            },
            field.member);
    }
    return fields;
}

nlohmann::json History() {
    nlohmann::json items = nlohmann::json::array();
    for (const HistoryItem& item : HistoryRecord::items)
        items.push_back({{"header", Clean(item.header)}, {"content", Clean(item.content)}});
    return items;
}

}  // namespace

// The doubled braces matter: {{"sfx", keys}} makes an object with one member, while a single pair
// of braces would make a two-element array.
nlohmann::json StoresDump() {
    nlohmann::json stores = {{"TextureConfig",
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
    for (const SettingStore& store : SettingStores())
        stores[std::string(store.name)] = SettingFields(store);
    return stores;
}

// Passes the function and not its result, so the stores are read when the engine calls it, not at
// registration.
void RegisterStoresDump(engine::Engine& engine) {
    engine.AddDumpSection("stores", StoresDump);
}

}  // namespace lumo
