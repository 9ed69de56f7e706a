// Generic value tweens over a getter and a setter.
#include "eng/tween/value_tweens.h"

#include "eng/core/log.h"
#include "tween_core.h"

namespace eng {
namespace {

// Builds tweens that reach their value through a getter and a setter. Each public function fixes
// the value type and its matching kind, then hands over to this template, which checks the
// callbacks, creates a record in the active core and fills it in. Neither callback is called here,
// so creating a tween doesn't sample the start value. Both failure paths log under the caller's
// name and return a default Tween.
template <typename T>
Tween MakeValueTween(const char* caller, detail::ValueKind kind, std::function<T()> getter,
                     std::function<void(T)> setter, const T& end, float duration, TweenTarget target) {
  // An empty std::function throws when called, so it is refused before a record exists to hold it.
  if (!getter || !setter) {
    Log::Error("{}: the getter and the setter must both be given", caller);
    return {};
  }
  detail::TweenCore* core = detail::ActiveCore(true);
  if (!core) {
    Log::Error("{}: no world is running", caller);
    return {};
  }
  const detail::TweenId id =
      core->Create(detail::TweenKind::Value, detail::CheckedDuration(caller, duration), target);
  detail::TweenRecord* r = core->Find(id);
  // The kind must agree with T, which decides what is packed and which Accessor is stored; nothing
  // here checks the pairing.
  r->valueKind = kind;
  detail::Pack(end, r->given);
  r->access = detail::Accessor<T>{std::move(getter), std::move(setter)};
  return Tween(id);
}

}  // namespace

// The concrete std::function parameters let callers pass lambdas, from which the template could
// not deduce T.
Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                 TweenTarget target) {
  return MakeValueTween("TweenFloat", detail::ValueKind::Float, std::move(getter), std::move(setter), end,
                        duration, target);
}

// The end is a whole number: a float argument of 2.9 converts to 2 before the tween is made.
Tween TweenInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration,
               TweenTarget target) {
  return MakeValueTween("TweenInt", detail::ValueKind::Int, std::move(getter), std::move(setter), end,
                        duration, target);
}

Tween TweenVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, const Vec2& end,
                float duration, TweenTarget target) {
  return MakeValueTween("TweenVec2", detail::ValueKind::Vec2, std::move(getter), std::move(setter), end,
                        duration, target);
}

Tween TweenVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, const Vec3& end,
                float duration, TweenTarget target) {
  return MakeValueTween("TweenVec3", detail::ValueKind::Vec3, std::move(getter), std::move(setter), end,
                        duration, target);
}

Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                 float duration, TweenTarget target) {
  return MakeValueTween("TweenColor", detail::ValueKind::Color, std::move(getter), std::move(setter), end,
                        duration, target);
}

// The callbacks arrive by value, so moving them on leaves a caller's own named copies intact.
Tween TweenQuat(std::function<Quat()> getter, std::function<void(Quat)> setter, const Quat& end,
                float duration, TweenTarget target) {
  return MakeValueTween("TweenQuat", detail::ValueKind::Quat, std::move(getter), std::move(setter), end,
                        duration, target);
}

}  // namespace eng
