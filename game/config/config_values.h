#pragma once
// The keys of a key-value file with all their values, enumerated in the order in which each key
// was first seen: the catalogues are filled in that order, so the log and the dumps follow the
// file as its author wrote it.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumo {

class ConfigValues {
  public:
    using Entry = std::pair<std::string, std::vector<std::string>>;

    // The key's list, created empty (and kept) when the key is new. The reference stays valid
    // while the object lives, also when more keys are added.
    std::vector<std::string>& GetOrAdd(const std::string& key);
    // The key's list, or nullptr without adding the key.
    const std::vector<std::string>* Find(const std::string& key) const;

    // Forgets every key after the first `count`.
    void KeepFirst(std::size_t count);

    std::deque<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::deque<Entry>::const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

  private:
    std::deque<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace lumo
