// Transform tweens: each one drives one transform property and is keyed by (and watches) the transform.
//
// [SECTION] Position
// [SECTION] Rotation
// [SECTION] Scale
// [SECTION] Punch and shake
// [SECTION] Path
#include "eng/tween/transform_tweens.h"

#include <algorithm>

#include "eng/core/log.h"
#include "tween_core.h"

namespace eng {

using detail::TransformProp;
using detail::TweenKind;
using detail::TweenRecord;
using detail::ValueKind;

namespace {

// A fresh record for `transform`, or nullptr (logged) when there is no transform or no world.
TweenRecord* Make(const char* caller, Transform* transform, TweenKind kind, TransformProp prop,
                  ValueKind valueKind, float duration, detail::TweenId& id) {
  // Both failures are checked before a record is created, so a refused call leaves nothing behind
  // in the pool. The id is written only on success, and callers must test the returned pointer
  // before using it.
  if (!transform) {
    Log::Error("{}: the transform is null", caller);
    return nullptr;
  }
  // Passing true installs the tween system in the running world if it has none yet, so the first
  // tween needs no setup call.
  detail::TweenCore* core = detail::ActiveCore(true);
  if (!core) {
    Log::Error("{}: no world is running", caller);
    return nullptr;
  }
  id = core->Create(kind, detail::CheckedDuration(caller, duration), TweenTarget(transform));
  // Cannot be null here: the id was made on the line before and nothing has run in between that
  // could kill it.
  TweenRecord* r = core->Find(id);
  r->prop = prop;
  r->valueKind = valueKind;
  return r;
}

// Shared by tweens whose end value can be stored as it is. It records the end value but reads
// nothing from the transform. The axis matters to the per-axis properties, where 0, 1 and 2 stand
// for X, Y and Z; the others leave it at 0.
template <typename T>
Tween Simple(const char* caller, Transform* transform, TransformProp prop, ValueKind kind, const T& end,
             float duration, int axis = 0) {
  detail::TweenId id;
  TweenRecord* r = Make(caller, transform, TweenKind::Transform, prop, kind, duration, id);
  // An empty handle is still usable: settings and controls called on it find no record and do
  // nothing, so a chained call after a failure needs no check.
  if (!r) return {};
  detail::Pack(end, r->given);
  r->axis = axis;
  return Tween(id);
}

Tween Rotation(const char* caller, Transform* transform, bool local, const Vec3& endDegrees, float duration,
               RotateMode mode) {
  // Euler mode tweens the three angles as a plain vector against an Euler property. Other modes go
  // on below and tween a quaternion instead.
  if (mode == RotateMode::Euler) {
    return Simple(caller, transform, local ? TransformProp::LocalEulerRotation : TransformProp::EulerRotation,
                  ValueKind::Vec3, endDegrees, duration);
  }
  detail::TweenId id;
  TweenRecord* r =
      Make(caller, transform, TweenKind::Transform,
           local ? TransformProp::LocalRotation : TransformProp::Rotation, ValueKind::Quat, duration, id);
  if (!r) return {};
  detail::Pack(endDegrees, r->given);
  // The record's value kind is Quat, yet its given slots hold three angles in degrees. This flag
  // tells the two cases apart; without it the angles would be taken for quaternion components.
  r->givenEuler = true;
  return Tween(id);
}

Tween Punch(const char* caller, Transform* transform, TransformProp prop, const Vec3& punch, float duration,
            int vibrato, float elasticity) {
  // Zero is accepted here, unlike in TweenShakePosition, which needs at least 1.
  if (vibrato < 0) {
    Log::Error("{}: bad vibrato ({}), using 0", caller, vibrato);
    vibrato = 0;
  }
  // Written as a negated range test so that NaN, which fails every comparison, is caught too.
  if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
    Log::Error("{}: elasticity must be within 0..1 ({}), clamped", caller, elasticity);
    // NaN needs its own case because std::clamp would hand it back unchanged. Other values go to
    // the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
    elasticity = std::isnan(elasticity) ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f);
  }
  detail::TweenId id;
  TweenRecord* r = Make(caller, transform, TweenKind::Punch, prop, ValueKind::Vec3, duration, id);
  if (!r) return {};
  // The given slots hold the punch vector here, not an end value as in Simple; the Punch kind
  // tells them apart.
  detail::Pack(punch, r->given);
  r->vibrato = vibrato;
  r->elasticity = elasticity;
  return Tween(id);
}

Tween Path(const char* caller, Transform* transform, bool local, std::vector<Vec3> waypoints, float duration,
           PathType type, int resolution) {
  // Out-of-range values are pulled to the nearest limit and the tween is still made: 0 becomes 1
  // and 250 becomes 100.
  if (resolution < 1 || resolution > 100) {
    Log::Error("{}: resolution must be within 1..100 ({}), clamped", caller, resolution);
    resolution = std::clamp(resolution, 1, 100);
  }
  // Logged but not refused. The record is still created with its duration, so callbacks and a
  // sequence holding it keep their timing.
  if (waypoints.empty()) Log::Error("{}: no waypoints; the tween only keeps time", caller);
  detail::TweenId id;
  TweenRecord* r =
      Make(caller, transform, TweenKind::Path, local ? TransformProp::LocalPosition : TransformProp::Position,
           ValueKind::Vec3, duration, id);
  if (!r) return {};
  // Moved only once the record is known to exist. The record then owns the points, so the caller's
  // list need not outlive the call.
  r->points = std::move(waypoints);
  r->pathType = type;
  r->resolution = resolution;
  return Tween(id);
}

}  // namespace

// [SECTION] Position

Tween TweenMove(Transform* transform, const Vec3& end, float duration) {
  return Simple("TweenMove", transform, TransformProp::Position, ValueKind::Vec3, end, duration);
}
Tween TweenLocalMove(Transform* transform, const Vec3& end, float duration) {
  return Simple("TweenLocalMove", transform, TransformProp::LocalPosition, ValueKind::Vec3, end, duration);
}
Tween TweenMoveX(Transform* transform, float end, float duration) {
  // The per-axis variants tween one float and pick the component through the last argument, so
  // separate tweens can drive X, Y and Z of the same transform.
  return Simple("TweenMoveX", transform, TransformProp::PositionAxis, ValueKind::Float, end, duration, 0);
}
Tween TweenMoveY(Transform* transform, float end, float duration) {
  return Simple("TweenMoveY", transform, TransformProp::PositionAxis, ValueKind::Float, end, duration, 1);
}
Tween TweenMoveZ(Transform* transform, float end, float duration) {
  return Simple("TweenMoveZ", transform, TransformProp::PositionAxis, ValueKind::Float, end, duration, 2);
}
Tween TweenLocalMoveX(Transform* transform, float end, float duration) {
  return Simple("TweenLocalMoveX", transform, TransformProp::LocalPositionAxis, ValueKind::Float, end,
                duration, 0);
}
Tween TweenLocalMoveY(Transform* transform, float end, float duration) {
  return Simple("TweenLocalMoveY", transform, TransformProp::LocalPositionAxis, ValueKind::Float, end,
                duration, 1);
}
Tween TweenLocalMoveZ(Transform* transform, float end, float duration) {
  return Simple("TweenLocalMoveZ", transform, TransformProp::LocalPositionAxis, ValueKind::Float, end,
                duration, 2);
}

// [SECTION] Rotation

Tween TweenRotate(Transform* transform, const Vec3& endDegrees, float duration, RotateMode mode) {
  return Rotation("TweenRotate", transform, false, endDegrees, duration, mode);
}
Tween TweenLocalRotate(Transform* transform, const Vec3& endDegrees, float duration, RotateMode mode) {
  return Rotation("TweenLocalRotate", transform, true, endDegrees, duration, mode);
}
// Here the given slots hold the end quaternion itself, so givenEuler is left alone, unlike in the
// overload that takes degrees.
Tween TweenRotate(Transform* transform, const Quat& end, float duration) {
  return Simple("TweenRotate", transform, TransformProp::Rotation, ValueKind::Quat, end, duration);
}
Tween TweenLocalRotate(Transform* transform, const Quat& end, float duration) {
  return Simple("TweenLocalRotate", transform, TransformProp::LocalRotation, ValueKind::Quat, end, duration);
}

Tween TweenLookAt(Transform* transform, const Vec3& worldPoint, float duration, const Vec3& up) {
  detail::TweenId id;
  // Uses the plain Transform kind with a quaternion value, as a rotation tween does. What differs
  // is the meaning of the stored inputs.
  TweenRecord* r = Make("TweenLookAt", transform, TweenKind::Transform, TransformProp::Rotation,
                        ValueKind::Quat, duration, id);
  if (!r) return {};
  detail::Pack(worldPoint, r->given);
  detail::Pack(up, r->aux);
  // Marks the given slots as a world point and aux as the up vector. No rotation is worked out
  // here, so without the flag the point would be read as an end rotation.
  r->lookAt = true;
  return Tween(id);
}

// [SECTION] Scale

Tween TweenScale(Transform* transform, float end, float duration) {
  // Widened to a Vec3 so that both TweenScale overloads make the same kind of record.
  return Simple("TweenScale", transform, TransformProp::LocalScale, ValueKind::Vec3, Vec3(end), duration);
}
Tween TweenScale(Transform* transform, const Vec3& end, float duration) {
  return Simple("TweenScale", transform, TransformProp::LocalScale, ValueKind::Vec3, end, duration);
}

// [SECTION] Punch and shake

Tween TweenPunchScale(Transform* transform, const Vec3& punch, float duration, int vibrato,
                      float elasticity) {
  return Punch("TweenPunchScale", transform, TransformProp::LocalScale, punch, duration, vibrato, elasticity);
}
Tween TweenPunchPosition(Transform* transform, const Vec3& punch, float duration, int vibrato,
                         float elasticity) {
  // Punches the local position, so the motion is relative to the parent rather than to the world.
  return Punch("TweenPunchPosition", transform, TransformProp::LocalPosition, punch, duration, vibrato,
               elasticity);
}

Tween TweenShakePosition(Transform* transform, float duration, const Vec3& strength, int vibrato,
                         bool fadeOut) {
  // Raised to 1 before the record is made, so a Shake record made here always has a vibrato of at
  // least 1.
  if (vibrato < 1) {
    Log::Error("TweenShakePosition: bad vibrato ({}), using 1", vibrato);
    vibrato = 1;
  }
  detail::TweenId id;
  TweenRecord* r = Make("TweenShakePosition", transform, TweenKind::Shake, TransformProp::LocalPosition,
                        ValueKind::Vec3, duration, id);
  if (!r) return {};
  // For a shake the given slots hold the strength per axis. There is no end value to reach.
  detail::Pack(strength, r->given);
  r->vibrato = vibrato;
  r->fadeOut = fadeOut;
  return Tween(id);
}

// [SECTION] Path

Tween TweenPath(Transform* transform, std::vector<Vec3> waypoints, float duration, PathType type,
                int resolution) {
  // The list is taken by value and moved at each step down to the record, so a caller that passes
  // a temporary pays for no copy.
  return Path("TweenPath", transform, false, std::move(waypoints), duration, type, resolution);
}
Tween TweenLocalPath(Transform* transform, std::vector<Vec3> waypoints, float duration, PathType type,
                     int resolution) {
  return Path("TweenLocalPath", transform, true, std::move(waypoints), duration, type, resolution);
}

}  // namespace eng
