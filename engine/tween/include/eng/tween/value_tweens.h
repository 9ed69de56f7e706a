// Generic value tweens: any value reached through a getter and a setter, plus the typed wrappers
// other modules build on them.
//
// The getter is read once, when the tween starts (or at From()); the setter is called on every
// update. Give a target when there is one: KillTweensOf finds the tween by it, and an Entity target
// (object, component) is watched so the getter and setter run only while it is alive. A tween whose
// target has been destroyed ends silently, with no callbacks.
//
// Writing a typed tween for another module is a thin wrapper; keep only a Ref in the lambdas and
// pass the component as the target:
//
//   eng::Tween TweenFade(eng::Image* image, float alpha, float duration) {
//     eng::Ref<eng::Image> ref(image);
//     return eng::TweenFloat([ref] { return ref->GetColor().a; },
//                            [ref](float a) { ref->SetColor(ref->GetColor().WithAlpha(a)); },
//                            alpha, duration, image);
//   }
//
// The same shape serves material colours (TweenColor), light intensity, UI anchored positions
// (TweenVec2), fill amounts, audio volume and mixer dB (TweenFloat).
#pragma once

#include <functional>

#include "eng/tween/tween.h"

namespace eng {

/// Tweens a float from its value at the start to `end` over `duration` seconds (>= 0; bad values
/// log and become 0). `getter` and `setter` must be callable; a missing one logs and gives a null
/// handle.
Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                 TweenTarget target = {});
/// An integer counter: the value set is the nearest integer to the eased one.
Tween TweenInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration,
               TweenTarget target = {});
Tween TweenVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, const Vec2& end,
                float duration, TweenTarget target = {});
Tween TweenVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& end,
                float duration, TweenTarget target = {});
/// Each channel, alpha included, moves in a straight line.
Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                 float duration, TweenTarget target = {});
/// Turns by the shortest way between the start and end rotations.
Tween TweenQuat(std::function<Quat()> getter, std::function<void(Quat)> setter, const Quat& end,
                float duration, TweenTarget target = {});

}  // namespace eng
