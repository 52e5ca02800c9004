#pragma once
// Objects and components share one registry of slots with generations, so a reference can tell
// that its target is gone even when the memory has been reused.

#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a live entity
    constexpr bool operator==(const Handle&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class EntityRegistry;

class Entity {
  public:
    Entity() = default;
    // A copy is a new entity: it gets its own handle when it is registered.
    Entity(const Entity&) {}
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity();

    Handle GetHandle() const { return handle_; }
    EntityRegistry* Registry() const { return registry_; }

  private:
    friend class EntityRegistry;
    Handle handle_;
    EntityRegistry* registry_ = nullptr;
};

class EntityRegistry {
  public:
    EntityRegistry();
    EntityRegistry(const EntityRegistry&) = delete;
    EntityRegistry& operator=(const EntityRegistry&) = delete;
    ~EntityRegistry();

    void Register(Entity& entity);
    void Unregister(Entity& entity);
    Entity* Resolve(Handle handle) const;
    std::size_t LiveCount() const { return live_; }
    // Distinguishes registries, so a reference kept past its engine (a static accessor across
    // engines in one process) never resolves in a later registry that reuses the address.
    std::uint64_t Serial() const { return serial_; }
    // Whether a registry seen earlier with this serial still exists (without touching it).
    static bool IsLive(const EntityRegistry* registry, std::uint64_t serial);

  private:
    struct Slot {
        Entity* entity = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::uint64_t serial_;
};

}  // namespace engine
