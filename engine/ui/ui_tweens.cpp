/*
 * Builds tweens from a pair of closures, one reading the current value from the target and one
 * writing the new value back. Sizes and positions go straight to the engine's tween system, while
 * colours and opacity pass through two templates shared by graphics and sprites.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

TweenHandle TweenSize(RectTransform& rect, Vec2 size, Seconds duration) {
    // The closures outlive this call, so they hold a Ref and not the reference itself. Once the
    // target is gone, reading gives a zero vector and writing does nothing.
    Ref<RectTransform> r = &rect;
    return rect.GetEngine().Tweens().To(
        TweenTargetOf(rect), std::function<Vec2()>([r] { return r ? r->SizeDelta() : Vec2{}; }),
        std::function<void(Vec2)>([r](Vec2 v) {
            if (r) r->SetSizeDelta(v);
        }),
        size, duration);
}

TweenHandle TweenAnchoredPosition(RectTransform& rect, Vec2 position, Seconds duration) {
    Ref<RectTransform> r = &rect;
    return rect.GetEngine().Tweens().To(TweenTargetOf(rect), std::function<Vec2()>([r] {
                                            return r ? r->AnchoredPosition() : Vec2{};
                                        }),
                                        std::function<void(Vec2)>([r](Vec2 v) {
                                            if (r) r->SetAnchoredPosition(v);
                                        }),
                                        position, duration);
}

namespace {

// Works for any type with GetColor and SetColor. The five-argument call inside picks the
// closure-based overload, not the three-argument functions below, which would lead back here.
template <class T>
TweenHandle ColorOf(T& target, Color color, Seconds duration) {
    Ref<T> t = &target;
    return TweenColor(
        target, [t] { return t ? t->GetColor() : Color{}; },
        [t](Color c) {
            if (t) t->SetColor(c);
        },
        color, duration);
}

template <class T>
TweenHandle AlphaOf(T& target, float alpha, Seconds duration) {
    Ref<T> t = &target;
    // Only the end value is a plain opacity: the closures still read and write the whole colour.
    return TweenAlpha(
        target, [t] { return t ? t->GetColor() : Color{}; },
        [t](Color c) {
            if (t) t->SetColor(c);
        },
        alpha, duration);
}

}  // namespace

TweenHandle TweenColor(Graphic& graphic, Color color, Seconds duration) {
    return ColorOf(graphic, color, duration);
}
TweenHandle TweenAlpha(Graphic& graphic, float alpha, Seconds duration) {
    return AlphaOf(graphic, alpha, duration);
}
TweenHandle TweenColor(SpriteRenderer& sprite, Color color, Seconds duration) {
    return ColorOf(sprite, color, duration);
}
TweenHandle TweenAlpha(SpriteRenderer& sprite, float alpha, Seconds duration) {
    return AlphaOf(sprite, alpha, duration);
}

}  // namespace engine
