// RopeMeter: the strip over the force bar that shows where the rope's middle is between the two edges.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class RectTransform;
}

namespace game {

/// Moves `knot` along its parent: the middle at rope z = 0, an end at +/- `reach` (the player's side on
/// the right).
class RopeMeter : public eng::Behaviour {
 public:
  RopeMeter() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "RopeMeter"; }

  eng::Ref<eng::RectTransform> knot;
  /// Rope travel at which the knot reaches an end, units.
  float reach = 6.0f;
  /// Half the track's length, UI units.
  float halfTrack = 300.0f;

  /// The knot's anchored x for a rope at `ropeZ`.
  float KnotX(float ropeZ) const;

 protected:
  void Update() override;
};

}  // namespace game
