#pragma once
// What both configuration readers share: the file's name, its keys with all their values, and
// the lookups of a value by key. Where the files the values name are read from is left to the
// reader built on it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/config_values.h"

namespace lumo {

class KeyValueConfig {
  public:
    std::string name;
    ConfigValues values;

    // Sets `name` and adds the pairs of `config` to `values` (never clears them).
    void LoadConfig(std::string configName, std::string_view config);

    // The key's values; a key not yet in the map gets an empty list, stored under it.
    std::vector<std::string>& GetValues(const std::string& key);
    std::optional<std::string> GetValue(const std::string& key);
    // 0 when the value is missing, empty or not a number.
    float GetFloatValue(const std::string& key);

  protected:
    // The first value when it is present and not empty.
    std::optional<std::string> NonEmptyValue(const std::string& key);
};

}  // namespace lumo
