#pragma once
// "Is this component a T?" asked the fast way. Scenes look components up by type all the time
// (every widget, canvas and graphic on every pointer press, every GetComponent), and a failing
// dynamic_cast walks the class tree comparing type names. A component's exact class decides the
// answer once and for all, so each target type keeps a small table from exact classes to the
// answer: where the T inside such an object sits relative to its Component part. The first
// object of a class pays one dynamic_cast; later ones pay a table look-up.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/component.h"

namespace engine {

namespace component_cast_detail {

struct Answer {
    const std::type_info* type = nullptr;  // the exact class this slot answers for
    bool is = false;
    std::ptrdiff_t offset = 0;  // from the Component part to the T part
};

// Enough slots that the few dozen component classes of a game rarely share one; two classes
// that do share a slot only take turns, each answer still made by a real dynamic_cast.
inline constexpr std::size_t kSlots = 128;

template <class T>
Answer& SlotFor(const std::type_info& type) {
    // One table per target type; the engine runs on one thread.
    static constinit std::array<Answer, kSlots> answers{};
    // type_info objects are 16-byte records laid out side by side: the low bits say nothing.
    const auto key = reinterpret_cast<std::uintptr_t>(&type) >> 4;
    return answers[key % kSlots];
}

}  // namespace component_cast_detail

// The same result as dynamic_cast<T*>(component), for any T (a component class or an interface
// a component also implements).
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    const std::type_info& type = typeid(*component);
    component_cast_detail::Answer& answer = component_cast_detail::SlotFor<T>(type);
    if (answer.type != &type) {
        T* cast = dynamic_cast<T*>(component);
        answer.type = &type;
        answer.is = cast != nullptr;
        answer.offset =
            cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
                 : 0;
        return cast;
    }
    if (!answer.is) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + answer.offset);
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace engine
