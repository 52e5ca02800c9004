/*
 * Parses text into the ordered key lists and answers lookups from a key's first value. The lookups
 * all end in GetValues.
 */
#include "game/config/key_value_config.h"

#include <utility>

#include "game/config/key_value_text.h"

namespace lumo {

void KeyValueConfig::LoadConfig(std::string configName, std::string_view config) {
    name = std::move(configName);
    // A second load appends: a key found in both texts keeps the earlier value in front, and
    // GetValue returns that one.
    ParseKeyValueText(config, values);
}

std::vector<std::string>& KeyValueConfig::GetValues(const std::string& key) {
    return values.GetOrAdd(key);
}

std::optional<std::string> KeyValueConfig::GetValue(const std::string& key) {
    // A key that was never written is added here, so it then counts in values.size().
    const auto& list = GetValues(key);
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::optional<std::string> KeyValueConfig::NonEmptyValue(const std::string& key) {
    auto value = GetValue(key);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

float KeyValueConfig::GetFloatValue(const std::string& key) {
    const auto value = GetValue(key);
    if (!value) return 0.0f;
    return ParseConfigFloat(*value);
}

}  // namespace lumo
