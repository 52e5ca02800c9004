#pragma once
// Binding window fields to the widgets at fixed child paths, the way every window and item
// widget does in its CodeGenBindMembers.

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/object.h"

namespace lumo {

// The component of type C on the object at `path` below `root`, or nullptr with one log line
// naming what is missing (a scene mistake, never a player's).
template <class C>
C* BindWidget(engine::Object& root, std::string_view path) {
    engine::Object* target = root.Find(path);
    C* component = nullptr;
    if constexpr (std::is_same_v<C, engine::Object>)
        component = target;
    else if (target)
        component = target->GetComponent<C>();
    if (!component)
        root.GetEngine().GetLog().Write("widget not found: " + root.Path() + "/" +
                                        std::string(path));
    return component;
}

}  // namespace lumo
