#pragma once
// Named easing curves. Each maps normalized time to normalized progress and
// holds no state, so the same curve can shape any value on any clock.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every ease in declaration order, for code that needs to visit them all.
inline constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,       Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,     Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
};

// What a tween uses unless told otherwise: a quick start that settles gently
// reads as responsive in UI motion.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress for normalized time t. t is clamped to [0, 1], and the ends are
// exact (0 gives 0, 1 gives 1) so a finished tween lands on its end value even
// for curves whose closed form only approaches it. Back and elastic curves
// overshoot outside [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
