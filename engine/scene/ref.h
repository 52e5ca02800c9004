#pragma once
// A weak reference to an object or component. It reads as absent once its target is destroyed,
// and after a scene reload, because it resolves through the registry's slot generations.

#include <type_traits>

#include "engine/scene/entity.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit, so fields can be assigned from pointers
        if (target && target->Registry()) {
            registry_ = target->Registry();
            serial_ = registry_->Serial();
            handle_ = target->GetHandle();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!registry_ || !EntityRegistry::IsLive(registry_, serial_)) return nullptr;
        Entity* e = registry_->Resolve(handle_);
        return e ? static_cast<T*>(e) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    Handle GetHandle() const { return handle_; }
    void Reset() { *this = Ref(); }

  private:
    EntityRegistry* registry_ = nullptr;
    std::uint64_t serial_ = 0;
    Handle handle_;
};

}  // namespace engine
