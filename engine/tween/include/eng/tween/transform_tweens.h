// Transform tweens: move, rotate, look at, scale, punch, shake and follow a path.
//
// Every tween here is keyed by its transform (KillTweensOf(transform) stops them) and watches it: once
// the transform's object is destroyed the tween ends silently and never touches it. A null transform
// logs and gives a null handle. Durations are seconds (>= 0); positions are world units unless the
// function says local; angles are Euler degrees (Z, then X, then Y).
#pragma once

#include <vector>

#include "eng/core/transform.h"
#include "eng/tween/tween.h"

namespace eng {

/// How a rotation tween travels.
enum class RotateMode : unsigned char {
  Shortest,  ///< the shortest way between the start and end rotations (never more than 180 degrees)
  Euler,     ///< each Euler angle moves from its start value (in [0, 360)) to the given one as a plain
             ///< number, so (0, 360, 0) spins a full turn and larger values spin more
};

/// How a path runs through its points.
enum class PathType : unsigned char {
  Linear,      ///< straight segments
  CatmullRom,  ///< a smooth curve through every point
};

// [SECTION] Position
Tween TweenMove(Transform* transform, const Vec3& end, float duration);
Tween TweenLocalMove(Transform* transform, const Vec3& end, float duration);
/// One world axis only (the other two keep whatever they are on every update).
Tween TweenMoveX(Transform* transform, float end, float duration);
Tween TweenMoveY(Transform* transform, float end, float duration);
Tween TweenMoveZ(Transform* transform, float end, float duration);
Tween TweenLocalMoveX(Transform* transform, float end, float duration);
Tween TweenLocalMoveY(Transform* transform, float end, float duration);
Tween TweenLocalMoveZ(Transform* transform, float end, float duration);

// [SECTION] Rotation
/// World rotation to the Euler angles `endDegrees`.
Tween TweenRotate(Transform* transform, const Vec3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween TweenLocalRotate(Transform* transform, const Vec3& endDegrees, float duration,
                       RotateMode mode = RotateMode::Shortest);
/// World rotation to `end`, the shortest way.
Tween TweenRotate(Transform* transform, const Quat& end, float duration);
Tween TweenLocalRotate(Transform* transform, const Quat& end, float duration);
/// Turns so that +Z faces `worldPoint` (seen from where the transform is when the tween starts), with
/// +Y as close to `up` as possible.
Tween TweenLookAt(Transform* transform, const Vec3& worldPoint, float duration, const Vec3& up = vec3::kUp);

// [SECTION] Scale (local)
Tween TweenScale(Transform* transform, float end, float duration);
Tween TweenScale(Transform* transform, const Vec3& end, float duration);

// [SECTION] Punch and shake: the transform swings around where it was and comes back exactly.
/// Pushes the local scale by `punch` and springs back. `vibrato` (>= 0) is the number of extra
/// swings after the first push (0: one push out and back); `elasticity` in [0, 1] is how far each
/// swing goes past the original value (0: never, 1: as far as the push before it, shrinking
/// linearly to the end).
Tween TweenPunchScale(Transform* transform, const Vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
/// The same on the local position.
Tween TweenPunchPosition(Transform* transform, const Vec3& punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
/// Shakes the local position by up to `strength` on each axis, changing direction `vibrato` (>= 1)
/// times over the duration; with `fadeOut` the shake dies down towards the end. The offsets repeat
/// from run to run (they are drawn from the tween, not from the game's random source).
Tween TweenShakePosition(Transform* transform, float duration, const Vec3& strength, int vibrato = 10,
                         bool fadeOut = true);

// [SECTION] Path
/// Moves along `waypoints`, starting from where the transform is when the tween starts, at an even
/// speed over the whole length. `resolution` (1..100) is how many pieces each curved segment is
/// measured in; straight paths are exact. With SetRelative the waypoints are offsets from the start.
/// An empty list logs and the tween only keeps time.
Tween TweenPath(Transform* transform, std::vector<Vec3> waypoints, float duration,
                PathType type = PathType::Linear, int resolution = 10);
Tween TweenLocalPath(Transform* transform, std::vector<Vec3> waypoints, float duration,
                     PathType type = PathType::Linear, int resolution = 10);

}  // namespace eng
