/*
 * Maps normalized time to eased progress with closed-form curves that keep no state. EaseValue
 * settles both ends itself and passes what lies strictly between 0 and 1 to Interior, which
 * selects the formula. That order matters: several formulas come close to 0 or 1 at the ends
 * without reaching them.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The customary back overshoot: about 10% past the target.
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve scales the overshoot so each half overshoots by the
// same ~10% as the one-sided curves.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

float Square(float x) {
    return x * x;
}
float Cube(float x) {
    return x * x * x;
}
float Fourth(float x) {
    return Square(Square(x));
}

// The offsets are 1 - 1/4, 1 - 1/16 and 1 - 1/64, and each later arc is centred on its own low
// point, so neighbouring arcs meet at 1. At t = 1/2.75 the first arc gives 7.5625 / 7.5625 = 1,
// and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    // Four parabolic arcs of shrinking height, the last touching 1 at t = 1.
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1 / kSpan) return kScale * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

// At t = 0 this gives about -0.0005 rather than 0, which EaseValue hides by answering that end
// itself.
float InElastic(float t) {
    constexpr float kPeriod = 2 * kPi / 3;
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kPeriod);
}

// InElastic mirrored, equal to 1 - InElastic(1 - t); at t = 1 it would stop at about 1.0005.
float OutElastic(float t) {
    constexpr float kPeriod = 2 * kPi / 3;
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kPeriod) + 1;
}

// The halves join at t = 0.5: the wave is sin(-90 degrees) = -1 there, so both branches give 0.5.
float InOutElastic(float t) {
    constexpr float kPeriod = 2 * kPi / 4.5f;
    const float wave = std::sin((20 * t - 11.125f) * kPeriod);
    if (t < 0.5f) return -(std::exp2(20 * t - 10) * wave) / 2;
    return std::exp2(-20 * t + 10) * wave / 2 + 1;
}

// Both branches give 0.5 at t = 0.5 for any c, so changing the overshoot cannot open a gap in the
// middle.
float InOutBack(float t) {
    constexpr float c = kBackInOutOvershoot;
    if (t < 0.5f) return Square(2 * t) * ((c + 1) * 2 * t - c) / 2;
    return (Square(2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
}

float Interior(Ease ease, float t) {
    constexpr float c1 = kBackOvershoot;
    constexpr float c3 = kBackOvershoot + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return Square(t);
        case Ease::OutQuad:
            return 1 - Square(1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * Square(t) : 1 - Square(-2 * t + 2) / 2;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1 - Cube(1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * Cube(t) : 1 - Cube(-2 * t + 2) / 2;
        case Ease::InQuart:
            return Fourth(t);
        case Ease::OutQuart:
            return 1 - Fourth(1 - t);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * Fourth(t) : 1 - Fourth(-2 * t + 2) / 2;
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InBack:
            return c3 * Cube(t) - c1 * Square(t);
        case Ease::OutBack:
            return 1 + c3 * Cube(t - 1) + c1 * Square(t - 1);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half squeezes a full bounce into half the time and height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The `!(t > 0)` form also sends NaN to the start rather than spreading it.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Interior(ease, t);
}

}  // namespace engine
