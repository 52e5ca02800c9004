/*
 * Keeps the entries in a deque in order of first sight, and beside it a hash index from key to
 * position. The two change together, and entries leave only from the back, so the positions held
 * in the index stay right.
 */
#include "game/config/config_values.h"

namespace lumo {

std::vector<std::string>& ConfigValues::GetOrAdd(const std::string& key) {
    const auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, std::vector<std::string>{});
    return entries_[it->second].second;
}

const std::vector<std::string>* ConfigValues::Find(const std::string& key) const {
    const auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    return &entries_[it->second].second;
}

void ConfigValues::KeepFirst(std::size_t count) {
    while (entries_.size() > count) {
        // The index goes first, because its key is read from the entry that pop_back destroys.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
}

}  // namespace lumo
