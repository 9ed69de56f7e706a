// Revive spot: where a revived player is put back — the nearest point to where it died that no saw,
// spike plate, spinning bar or mine reaches, on open ground short of the finish line.
#pragma once

#include <vector>

#include "eng/core/math.h"

namespace game {

/// Ground a hazard reaches: every point within `radius` of the segment a-b (x and z; a == b for a
/// round one).
struct HazardArea {
  eng::Vec2 a{0.0f};
  eng::Vec2 b{0.0f};
  float radius = 0.0f;

  bool Contains(const eng::Vec3& point) const;
};

/// The areas the current world's hazards reach, with room for a contestant to stand clear: a saw
/// over the length of its rail, a spike plate and a spinning bar over their colliders, a mine over
/// its blast.
std::vector<HazardArea> FieldHazardAreas();

/// The nearest point to `deathPoint` outside every area that has ground under it, no solid in the
/// way of a standing contestant, and lies at least a step short of `finishZ`. Searched on rings
/// round the point out to `maxDistance`; `deathPoint` itself when nothing there qualifies.
eng::Vec3 NearestClearSpot(const eng::Vec3& deathPoint, const std::vector<HazardArea>& areas, float finishZ,
                           float maxDistance = 15.0f);

}  // namespace game
