// Reading, resolving and writing tweened values: generic accessors, transform properties, paths,
// punches and shakes.
//
// [SECTION] Targets
// [SECTION] Reading and writing
// [SECTION] Start values
// [SECTION] Applying a point in time
// [SECTION] From and ChangeValues
#include <algorithm>
#include <cmath>

#include "eng/core/log.h"
#include "eng/core/transform.h"
#include "tween_core.h"

namespace eng::detail {
namespace {

constexpr double kPiD = 3.14159265358979323846;

// Returns null once the transform is gone, so callers check `TargetAlive` first. The cast relies
// on `watched` naming a transform, which is why value tweens do not come through here.
Transform* TransformOf(const TweenRecord& r) {
  return static_cast<Transform*>(HandleTable::Resolve(r.watched));
}

int Components(ValueKind kind) {
  switch (kind) {
    case ValueKind::Float:
    case ValueKind::Int:
      return 1;
    case ValueKind::Vec2:
      return 2;
    case ValueKind::Vec3:
      return 3;
    case ValueKind::Color:
    case ValueKind::Quat:
      return 4;
    case ValueKind::None:
      break;
  }
  return 0;
}

// Finds the point at a share of the path's length, not of its point count, so uneven spacing does
// not change the speed. For lengths 0, 3, 7 a share of 0.5 is 3.5, an eighth of the way from point
// 1 to point 2. `points` must not be empty.
Vec3 Vec3At(const std::vector<Vec3>& points, const std::vector<float>& lengths, double share) {
  if (points.size() < 2 || lengths.back() <= 0.0f) return points.front();
  const float target = static_cast<float>(std::clamp(share, 0.0, 1.0)) * lengths.back();
  // `upper_bound` finds the first length strictly beyond the target. Since `lengths[0]` is 0 and
  // the target is not negative, `hi` is at least 1 and `lo` is valid.
  const size_t hi =
      static_cast<size_t>(std::upper_bound(lengths.begin(), lengths.end(), target) - lengths.begin());
  if (hi >= points.size()) return points.back();
  const size_t lo = hi - 1;
  const float span = lengths[hi] - lengths[lo];
  const float u = span > 0.0f ? (target - lengths[lo]) / span : 1.0f;
  return points[lo] + (points[hi] - points[lo]) * u;
}

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents, so
// neighbouring segments join smoothly.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// One push out and back per lobe; every second lobe swings the other way, scaled by elasticity;
// lobes shrink linearly so the last one ends at rest.
double PunchShare(double t, int vibrato, double elasticity) {
  // Eased time can leave the 0 to 1 range; out there, and at both ends, the target rests at its
  // start value.
  if (t <= 0.0 || t >= 1.0) return 0.0;
  // With vibrato 3 there are 4 lobes: t = 0.375 is the middle of lobe 1, whose amplitude is 0.75,
  // so the share is -0.75 times the elasticity.
  const int lobes = vibrato + 1;
  const double x = t * lobes;
  const int i = std::min(static_cast<int>(x), lobes - 1);
  double amplitude = 1.0 - static_cast<double>(i) / lobes;
  if (i & 1) amplitude = -amplitude * elasticity;
  return amplitude * std::sin(kPiD * (x - i));
}

// Stateless bit mixing: equal inputs give equal outputs, so shake knots can be recomputed each
// frame instead of stored.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Knot j of a shake: a fixed pseudo-random offset per tween, zero at both ends.
Vec3 ShakeKnot(const TweenRecord& r, int j, int knots) {
  if (j <= 0 || j >= knots) return vec3::kZero;
  // With 10 knots, knot 4 keeps 0.6 of the strength.
  const double fade = r.fadeOut ? 1.0 - static_cast<double>(j) / knots : 1.0;
  Vec3 out;
  for (int a = 0; a < 3; ++a) {
    // The serial fills the upper half and the knot and axis the lower, giving each axis of each
    // knot its own input. Replaying the same tween repeats the same shake.
    const uint64_t h = Mix((uint64_t{r.serial} << 32) ^ static_cast<uint64_t>(j * 3 + a));
    // The top 53 bits, as many as a double holds exactly, are scaled to [0, 1) and then to [-1,
    // 1).
    const double unit = static_cast<double>(h >> 11) / 9007199254740992.0 * 2.0 - 1.0;
    out[a] = static_cast<float>(unit * r.given[a] * fade);
  }
  return out;
}

// Blends linearly between neighbouring knots: with vibrato 10, t = 0.35 is halfway between knots 3
// and 4. Capping `j` makes t = 1 land on the final zero knot.
Vec3 ShakeOffset(const TweenRecord& r, double t) {
  const int knots = std::max(1, r.vibrato);
  const double x = std::clamp(t, 0.0, 1.0) * knots;
  const int j = std::min(static_cast<int>(x), knots - 1);
  const float u = static_cast<float>(x - j);
  return glm::mix(ShakeKnot(r, j, knots), ShakeKnot(r, j + 1, knots), u);
}

// Applies the rotation `q` n times by multiplying its angle; 30 degrees with n = 2 gives 60. Near
// zero the axis is meaningless, so identity is returned.
Quat Power(const Quat& q, int n) {
  if (n == 0) return kIdentity;
  const float angle = glm::angle(q);
  if (angle < 1e-6f) return kIdentity;
  return glm::angleAxis(angle * static_cast<float>(n), glm::axis(q));
}

}  // namespace

// [SECTION] Targets

bool TweenCore::TargetAlive(const TweenRecord& r) const {
  // Index 0 means no object is watched, and such a tween counts as alive.
  return r.watched.index == 0 || HandleTable::Resolve(r.watched) != nullptr;
}

void TweenCore::LoseTarget(TweenRecord& r) {
  // A nested tween is muted rather than killed so that the sequence keeps its layout and timing.
  if (r.owner != 0) {
    r.muted = true;
  } else {
    KillNow(r, false);
  }
}

// [SECTION] Reading and writing

bool TweenCore::ReadCurrent(TweenRecord& r, double* out) {
  if (!TargetAlive(r)) {
    LoseTarget(r);
    return false;
  }
  if (r.kind == TweenKind::Value) {
    std::visit(
        [out](auto& a) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) Pack(a.get(), out);
        },
        r.access);
    // The getter is caller code and may have killed the tween.
    return r.alive;
  }
  const Transform* t = TransformOf(r);
  switch (r.prop) {
    case TransformProp::Position:
      Pack(t->Position(), out);
      break;
    case TransformProp::LocalPosition:
      Pack(t->LocalPosition(), out);
      break;
    case TransformProp::PositionAxis:
      out[0] = t->Position()[r.axis];
      break;
    case TransformProp::LocalPositionAxis:
      out[0] = t->LocalPosition()[r.axis];
      break;
    case TransformProp::Rotation:
      Pack(t->Rotation(), out);
      break;
    case TransformProp::LocalRotation:
      Pack(t->LocalRotation(), out);
      break;
    case TransformProp::EulerRotation:
      Pack(t->EulerAngles(), out);
      break;
    case TransformProp::LocalEulerRotation:
      Pack(t->LocalEulerAngles(), out);
      break;
    case TransformProp::LocalScale:
      Pack(t->LocalScale(), out);
      break;
  }
  return true;
}

void TweenCore::Write(TweenRecord& r, const double* v) {
  if (r.kind == TweenKind::Value) {
    const auto f = [v](int i) { return static_cast<float>(v[i]); };
    // The case numbers are positions in `AnyAccessor`, with 0 the empty state; reordering that
    // variant means reordering these cases.
    switch (r.access.index()) {
      case 1:
        std::get<1>(r.access).set(f(0));
        break;
      case 2:
        // Rounds to the nearest integer rather than truncating, so 2.6 is written as 3.
        std::get<2>(r.access).set(static_cast<int>(std::lround(v[0])));
        break;
      case 3:
        std::get<3>(r.access).set(Vec2(f(0), f(1)));
        break;
      case 4:
        std::get<4>(r.access).set(Vec3(f(0), f(1), f(2)));
        break;
      case 5:
        std::get<5>(r.access).set(Color(f(0), f(1), f(2), f(3)));
        break;
      case 6:
        std::get<6>(r.access).set(UnpackQuat(v));
        break;
      default:
        break;
    }
    return;
  }
  Transform* t = TransformOf(r);
  switch (r.prop) {
    case TransformProp::Position:
      t->SetPosition(UnpackVec3(v));
      break;
    case TransformProp::LocalPosition:
      t->SetLocalPosition(UnpackVec3(v));
      break;
    case TransformProp::PositionAxis: {
      // The whole vector is read again on each write and one component replaced, so other tweens
      // or code can move the remaining axes meanwhile.
      Vec3 p = t->Position();
      p[r.axis] = static_cast<float>(v[0]);
      t->SetPosition(p);
      break;
    }
    case TransformProp::LocalPositionAxis: {
      Vec3 p = t->LocalPosition();
      p[r.axis] = static_cast<float>(v[0]);
      t->SetLocalPosition(p);
      break;
    }
    case TransformProp::Rotation:
      t->SetRotation(UnpackQuat(v));
      break;
    case TransformProp::LocalRotation:
      t->SetLocalRotation(UnpackQuat(v));
      break;
    case TransformProp::EulerRotation:
      // The angles themselves were interpolated, so going from 0 to 360 makes a full turn, where a
      // quaternion blend would see no difference.
      t->SetRotation(Euler(UnpackVec3(v)));
      break;
    case TransformProp::LocalEulerRotation:
      t->SetLocalRotation(Euler(UnpackVec3(v)));
      break;
    case TransformProp::LocalScale:
      t->SetLocalScale(UnpackVec3(v));
      break;
  }
}

// [SECTION] Start values

void TweenCore::BuildPath(TweenRecord& r, const Vec3& from) {
  // Replaces the waypoints in `points` with the path to follow, so it must run only once per
  // tween; `captured` sees to that.
  std::vector<Vec3> corners;
  corners.reserve(r.points.size() + 1);
  corners.push_back(from);
  // Relative waypoints are all offsets from the start position, not from the waypoint before.
  for (const Vec3& p : r.points) corners.push_back(r.relative ? from + p : p);
  r.points.clear();
  if (r.pathType == PathType::CatmullRom && corners.size() > 2) {
    const size_t last = corners.size() - 1;
    r.points.push_back(corners[0]);
    for (size_t i = 0; i < last; ++i) {
      // The first and last segments have no outer neighbour, so their end corner is used twice.
      const Vec3& p0 = corners[i == 0 ? 0 : i - 1];
      const Vec3& p3 = corners[std::min(i + 2, last)];
      // Starts at 1 because step 0 would repeat the previous segment's last point. Three corners
      // at resolution 10 give 1 + 2 * 10 = 21 points.
      for (int s = 1; s <= r.resolution; ++s) {
        r.points.push_back(
            CatmullRom(p0, corners[i], corners[i + 1], p3, static_cast<float>(s) / r.resolution));
      }
    }
  } else {
    r.points = std::move(corners);
  }
  r.lengths.assign(r.points.size(), 0.0f);
  for (size_t i = 1; i < r.points.size(); ++i)
    r.lengths[i] = r.lengths[i - 1] + Distance(r.points[i - 1], r.points[i]);
}

// Reads the target's current value as the start and works out the end from `given`. `captured` is
// set last, so a failed read leaves the tween uncaptured.
bool TweenCore::Capture(TweenRecord& r) {
  if (r.duration <= 0 && r.loops < 0) {
    Log::Warning("Tween: a tween of no length cannot loop for ever; it plays once");
    r.loops = 1;
  }
  if (r.kind == TweenKind::Call) {
    r.captured = true;
    return true;
  }
  double current[4] = {0, 0, 0, 0};
  if (!ReadCurrent(r, current)) {
    // The tween may have died; a nested one only went mute.
    return false;
  }
  const int n = Components(r.valueKind);
  std::copy(current, current + 4, r.start);
  switch (r.kind) {
    case TweenKind::Path:
      BuildPath(r, UnpackVec3(current));
      break;
    case TweenKind::Punch:
    case TweenKind::Shake:
      std::copy(current, current + 4, r.end);
      break;
    default:
      // The direction is worked out once, from the position at this moment; if the transform moves
      // later, the end rotation does not follow.
      if (r.lookAt) {
        const Vec3 from = TransformOf(r)->Position();
        Pack(LookRotation(UnpackVec3(r.given) - from, UnpackVec3(r.aux)), r.end);
      } else if (r.valueKind == ValueKind::Quat && r.givenEuler) {
        const Vec3 endEuler =
            r.relative ? ToEuler(UnpackQuat(current)) + UnpackVec3(r.given) : UnpackVec3(r.given);
        Pack(Euler(endEuler), r.end);
      } else if (r.valueKind == ValueKind::Quat && r.relative) {
        Pack(UnpackQuat(current) * UnpackQuat(r.given), r.end);
      } else {
        for (int i = 0; i < n; ++i) r.end[i] = r.relative ? current[i] + r.given[i] : r.given[i];
      }
      if (r.valueKind == ValueKind::Int) r.start[0] = static_cast<double>(std::lround(r.start[0]));
      break;
  }
  r.captured = true;
  return true;
}

// [SECTION] Applying a point in time

bool TweenCore::Apply(TweenRecord& r, int loop, double frac) {
  if (r.kind == TweenKind::Call || r.kind == TweenKind::Sequence) return true;
  if (!TargetAlive(r)) {
    LoseTarget(r);
    return false;
  }
  // Yoyo flips the time before easing, so the way back retraces the same curve in reverse.
  const double f = r.loopType == LoopType::Yoyo && (loop & 1) ? 1.0 - frac : frac;
  const double e = EaseValue(r.ease, static_cast<float>(f));
  // Completed passes are added on only for Incremental loops. Punch and shake do not use this,
  // because they end where they began.
  const int pass = r.loopType == LoopType::Incremental ? loop : 0;
  double v[4] = {0, 0, 0, 0};
  switch (r.kind) {
    case TweenKind::Path: {
      if (r.points.empty()) return true;
      // Each finished pass shifts the path by the vector from its first to its last point.
      const Vec3 offset = (r.points.back() - r.points.front()) * static_cast<float>(pass);
      Pack(Vec3At(r.points, r.lengths, e) + offset, v);
      break;
    }
    case TweenKind::Punch: {
      const double share = PunchShare(e, r.vibrato, r.elasticity);
      for (int i = 0; i < 3; ++i) v[i] = r.start[i] + r.given[i] * share;
      break;
    }
    case TweenKind::Shake: {
      const Vec3 offset = ShakeOffset(r, e);
      for (int i = 0; i < 3; ++i) v[i] = r.start[i] + offset[i];
      break;
    }
    default:
      if (r.valueKind == ValueKind::Quat) {
        const Quat a = UnpackQuat(r.start);
        const Quat b = UnpackQuat(r.end);
        Quat q = glm::slerp(a, b, static_cast<float>(e));
        // Adds the full turn from start to end once per finished pass, in front of this pass's
        // blend.
        if (pass > 0) q = Power(b * glm::inverse(a), pass) * q;
        Pack(q, v);
      } else {
        const int n = Components(r.valueKind);
        // From 0 to 10 on incremental pass 2 at e = 0.5 gives 10 * 2.5 = 25.
        for (int i = 0; i < n; ++i) v[i] = r.start[i] + (r.end[i] - r.start[i]) * (e + pass);
      }
      break;
  }
  Write(r, v);
  // The setter called by `Write` may have killed the tween.
  return r.alive;
}

// [SECTION] From and ChangeValues

void TweenCore::From(TweenRecord& r, bool relative) {
  if (r.kind != TweenKind::Value && r.kind != TweenKind::Transform) {
    Log::Error("Tween::From: only value and transform tweens can play from a value");
    return;
  }
  // `From` also sets `captured`, so a second call on the same tween ends up here too.
  if (r.captured || r.startFired || r.elapsed > 0 || r.owner != 0) {
    Log::Error("Tween::From: the tween has already started or belongs to a sequence");
    return;
  }
  if (r.lookAt) {
    Log::Error("Tween::From: a look-at tween has no start value to play from");
    return;
  }
  double current[4] = {0, 0, 0, 0};
  if (!ReadCurrent(r, current)) return;
  const int n = Components(r.valueKind);
  if (r.valueKind == ValueKind::Quat) {
    Quat from = r.givenEuler ? Euler(UnpackVec3(r.given)) : UnpackQuat(r.given);
    if (relative) from = UnpackQuat(current) * from;
    Pack(from, r.start);
  } else {
    // With a current value of 5 and 2 given, the tween plays from 2 to 5, or from 7 to 5 when
    // relative.
    for (int i = 0; i < n; ++i) r.start[i] = relative ? current[i] + r.given[i] : r.given[i];
  }
  std::copy(current, current + 4, r.end);
  // Keeps `Capture` from later replacing these values with the target's current one.
  r.captured = true;
  // Shows the start value at once, even when the tween still has a delay to wait out.
  Apply(r, 0, 0.0);
}

void TweenCore::ChangeValues(TweenRecord& r, ValueKind kind, const double* start, const double* end,
                             float duration) {
  if ((r.kind != TweenKind::Value && r.kind != TweenKind::Transform) || r.lookAt || r.valueKind != kind) {
    Log::Error("Tween::ChangeValues: the values do not match the tween's value type");
    return;
  }
  if (r.owner != 0) {
    Log::Error("Tween::ChangeValues: the tween belongs to a sequence");
    return;
  }
  // Four doubles are copied whatever the value type, so both arrays must hold four.
  std::copy(start, start + 4, r.start);
  std::copy(end, end + 4, r.end);
  // A negative duration keeps the present one.
  if (duration >= 0.0f) r.duration = CheckedDuration("Tween::ChangeValues", duration);
  // Marks the new start as already read. Nothing is written to the target here; the new values
  // show on the next step past the delay, which runs again from zero.
  r.captured = true;
  r.elapsed = 0;
  r.loopsDone = 0;
  r.complete = false;
  r.startFired = false;
}

}  // namespace eng::detail
