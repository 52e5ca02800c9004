/*
 * Hands out slot-and-generation handles for entities and resolves them back to pointers. Freed
 * slots are reused, with the generation raised on release, so older handles stop matching.
 * Entities unregister themselves when destroyed, and a list of live registries lets holders of a
 * registry pointer ask whether it still exists.
 */
#include "engine/scene/entity.h"

namespace engine {

Entity::~Entity() {
    if (registry_) registry_->Unregister(*this);
}

namespace {
// The registries alive in this process: normally one; tests make many, one after another.
std::vector<std::pair<const EntityRegistry*, std::uint64_t>>& LiveRegistries() {
    static std::vector<std::pair<const EntityRegistry*, std::uint64_t>> live;
    return live;
}
}  // namespace

EntityRegistry::EntityRegistry() {
    static std::uint64_t nextSerial = 1;
    serial_ = nextSerial++;
    LiveRegistries().emplace_back(this, serial_);
}

bool EntityRegistry::IsLive(const EntityRegistry* registry, std::uint64_t serial) {
    // Compares the pointer without following it; the serial tells apart two registries that had
    // the same address in turn.
    for (auto& [r, s] : LiveRegistries())
        if (r == registry && s == serial) return true;
    return false;
}

EntityRegistry::~EntityRegistry() {
    std::erase(LiveRegistries(), std::pair<const EntityRegistry*, std::uint64_t>(this, serial_));
    // Entities may outlive the registry; clearing their pointer keeps their destructors from
    // calling into it.
    for (Slot& slot : slots_)
        if (slot.entity) slot.entity->registry_ = nullptr;
}

void EntityRegistry::Register(Entity& entity) {
    if (entity.registry_) return;
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].entity = &entity;
    entity.handle_ = {index, slots_[index].generation};
    entity.registry_ = this;
    ++live_;
}

void EntityRegistry::Unregister(Entity& entity) {
    if (entity.registry_ != this) return;
    Slot& slot = slots_[entity.handle_.slot];
    slot.entity = nullptr;
    // Skip 0 on wrap-around: generation 0 means "no entity".
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(entity.handle_.slot);
    entity.registry_ = nullptr;
    entity.handle_ = {};
    --live_;
}

// An entity in slot 3 with generation 1 leaves generation 2 behind, so the old handle {3, 1} gives
// nullptr even after the slot is taken again.
Entity* EntityRegistry::Resolve(Handle handle) const {
    if (!handle || handle.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.slot];
    return slot.generation == handle.generation ? slot.entity : nullptr;
}

}  // namespace engine
