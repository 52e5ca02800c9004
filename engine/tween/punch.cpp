/*
 * Computes a punch's displacement from a sine whose negative half is scaled by elasticity and
 * whose height fades linearly to zero at the end.
 */
#include "engine/tween/punch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float PunchWave(float progress, int vibrato, float elasticity) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const float cycles = static_cast<float>(std::max(vibrato, 1));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    float swing = std::sin(2 * std::numbers::pi_v<float> * cycles * p);
    if (swing < 0) swing *= back;
    return swing * (1 - p);
}

}  // namespace engine
