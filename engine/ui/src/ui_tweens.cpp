// Tweens of UI values, built on the generic value tweens.
#include "eng/ui/ui_tweens.h"

#include "eng/core/log.h"
#include "eng/tween/value_tweens.h"
#include "eng/ui/canvas_group.h"
#include "eng/ui/graphic.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"

namespace eng {
namespace {

/// A tween of a component's value read through `get` and written through `set`, made by `make`
/// (TweenFloat, TweenVec2, TweenColor).
template <typename V, typename T, typename Get, typename Set, typename Make>
Tween ValueOf(T* target, const char* where, Get get, Set set, const V& end, float duration, Make make) {
  // A null target is logged under the caller's name and gives back a default Tween, so get and set
  // are not run for it.
  if (!target) {
    Log::Error("{}: no target", where);
    return {};
  }
  // The closures below hold this Ref, not the raw pointer. They also copy get and set, because
  // ValueOf has returned by the time the tween calls them.
  Ref<T> ref(target);
  // Only the end value is passed: the start has to come from the getter. V is deduced from `end`,
  // so its type must suit the maker: a float goes with TweenFloat, a Vec2 with TweenVec2.
  return make([ref, get] { return get(*ref); }, [ref, set](V v) { set(*ref, v); }, end, duration, target);
}

}  // namespace

// Reads x out of the pair but writes through the x setter, so no y value is carried along from the
// read.
Tween TweenAnchorPosX(RectTransform* rect, float end, float duration) {
  return ValueOf(
      rect, "TweenAnchorPosX", [](RectTransform& r) { return r.AnchoredPosition().x; },
      [](RectTransform& r, float x) { r.SetAnchoredPositionX(x); }, end, duration, TweenFloat);
}

Tween TweenAnchorPosY(RectTransform* rect, float end, float duration) {
  return ValueOf(
      rect, "TweenAnchorPosY", [](RectTransform& r) { return r.AnchoredPosition().y; },
      [](RectTransform& r, float y) { r.SetAnchoredPositionY(y); }, end, duration, TweenFloat);
}

// Moves both axes as one Vec2, so they share one duration and one tween.
Tween TweenAnchorPos(RectTransform* rect, Vec2 end, float duration) {
  return ValueOf(
      rect, "TweenAnchorPos", [](RectTransform& r) { return r.AnchoredPosition(); },
      [](RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); }, end, duration, TweenVec2);
}

Tween TweenSizeDelta(RectTransform* rect, Vec2 end, float duration) {
  return ValueOf(
      rect, "TweenSizeDelta", [](RectTransform& r) { return r.SizeDelta(); },
      [](RectTransform& r, Vec2 s) { r.SetSizeDelta(s); }, end, duration, TweenVec2);
}

Tween TweenFade(Graphic* graphic, float alpha, float duration) {
  return ValueOf(
      graphic, "TweenFade", [](Graphic& g) { return g.Alpha(); }, [](Graphic& g, float a) { g.SetAlpha(a); },
      alpha, duration, TweenFloat);
}

// The pointer type picks the overload, so a bare nullptr would be ambiguous. Both overloads log a
// null target as "TweenFade".
Tween TweenFade(CanvasGroup* group, float alpha, float duration) {
  return ValueOf(
      group, "TweenFade", [](CanvasGroup& g) { return g.Alpha(); },
      [](CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha, duration, TweenFloat);
}

Tween TweenGraphicColor(Graphic* graphic, const Color& end, float duration) {
  return ValueOf(
      graphic, "TweenGraphicColor", [](Graphic& g) { return g.GetColor(); },
      [](Graphic& g, Color c) { g.SetColor(c); }, end, duration, TweenColor);
}

// The amount is handed on as given, with no clamping here.
Tween TweenFillAmount(UIImage* image, float amount, float duration) {
  return ValueOf(
      image, "TweenFillAmount", [](UIImage& i) { return i.FillAmount(); },
      [](UIImage& i, float f) { i.SetFillAmount(f); }, amount, duration, TweenFloat);
}

}  // namespace eng
