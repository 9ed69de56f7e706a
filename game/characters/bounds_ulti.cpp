// BoundsUlti: uniform points in a box.
#include "characters/bounds_ulti.h"

namespace game {

eng::Vec3 BoundsUlti::RandomPoint(const eng::Bounds& box, eng::Random& random) {
  const eng::Vec3 lo = box.Min(), hi = box.Max();
  const float x = random.Range(lo.x, hi.x);
  const float y = random.Range(lo.y, hi.y);
  const float z = random.Range(lo.z, hi.z);
  return {x, y, z};
}

}  // namespace game
