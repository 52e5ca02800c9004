#pragma once
// Tweens of the visible widgets and sprites: sizes and positions of layout rectangles, colours and
// opacity of images, labels and sprites. Each dies silently with its target.

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class RectTransform;
class Graphic;
class SpriteRenderer;

TweenHandle TweenSize(RectTransform& rect, Vec2 size, Seconds duration);
TweenHandle TweenAnchoredPosition(RectTransform& rect, Vec2 position, Seconds duration);
TweenHandle TweenColor(Graphic& graphic, Color color, Seconds duration);
TweenHandle TweenAlpha(Graphic& graphic, float alpha, Seconds duration);
TweenHandle TweenColor(SpriteRenderer& sprite, Color color, Seconds duration);
TweenHandle TweenAlpha(SpriteRenderer& sprite, float alpha, Seconds duration);

}  // namespace engine
