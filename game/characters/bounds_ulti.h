// BoundsUlti: a random point inside a box.
#pragma once

#include "eng/core/bounds.h"
#include "eng/core/random.h"

namespace game {

class BoundsUlti {
 public:
  /// Independent uniform values between the box's minimum and maximum on each axis.
  static eng::Vec3 RandomPoint(const eng::Bounds& box, eng::Random& random = eng::Random::Global());
};

}  // namespace game
