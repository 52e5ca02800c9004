#pragma once
// The tint of the cells and boxes drawn for one board character, as the scene lists them.

#include <vector>

#include "engine/core/math.h"

namespace lumo {

struct BoxPuzColorPair {
    char16_t typeIndex = 0;
    engine::Color color = engine::Color::White();
};

// The colour of the first pair for `typeIndex`; opaque white when none is listed.
inline engine::Color ColorOfCharacter(const std::vector<BoxPuzColorPair>& pairs,
                                      char16_t typeIndex) {
    for (const BoxPuzColorPair& pair : pairs)
        if (pair.typeIndex == typeIndex) return pair.color;
    return engine::Color::White();
}

}  // namespace lumo
