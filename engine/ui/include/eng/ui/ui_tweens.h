// Tweens of UI values: anchored positions, sizes, fades of graphics and groups, fill amounts.
#pragma once

#include "eng/core/color.h"
#include "eng/core/math.h"
#include "eng/tween/tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class RectTransform;
class UIImage;

// Each tween is keyed by (and watches) the component it changes: KillTweensOf(component) stops it,
// and it ends silently when the component is destroyed. Durations in seconds (game time unless
// SetUpdate(true)). A null component logs and gives a null handle.

/// Slides the anchored x (e.g. a help button between 0 on screen and 145 off screen).
Tween TweenAnchorPosX(RectTransform* rect, float end, float duration);
Tween TweenAnchorPosY(RectTransform* rect, float end, float duration);
Tween TweenAnchorPos(RectTransform* rect, Vec2 end, float duration);
Tween TweenSizeDelta(RectTransform* rect, Vec2 end, float duration);
/// Fades a graphic's (image or text) colour alpha to `alpha` (0..1).
Tween TweenFade(Graphic* graphic, float alpha, float duration);
/// Fades a canvas group's alpha to `alpha` (0..1).
Tween TweenFade(CanvasGroup* group, float alpha, float duration);
Tween TweenGraphicColor(Graphic* graphic, const Color& end, float duration);
/// Fill amount of a filled image to `amount` (0..1).
Tween TweenFillAmount(UIImage* image, float amount, float duration);

}  // namespace eng
