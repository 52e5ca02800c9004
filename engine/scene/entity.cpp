#include "engine/scene/entity.h"

namespace engine {

Entity::~Entity() {
    if (registry_) registry_->Unregister(*this);
}

EntityRegistry::~EntityRegistry() {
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

Entity* EntityRegistry::Resolve(Handle handle) const {
    if (!handle || handle.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.slot];
    return slot.generation == handle.generation ? slot.entity : nullptr;
}

}  // namespace engine
