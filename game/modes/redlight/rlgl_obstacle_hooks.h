// What red-light contestants ask of the field's obstacles: crates they push and the cover bots hide
// behind. The obstacles implement these; the contestants only hold the interfaces.
#pragma once

#include "eng/core/math.h"

namespace game {

/// A crate a contestant can shove while walking into it (the object is tagged "Pushable").
class IPushableBox {
 public:
  virtual ~IPushableBox() = default;
  /// Whether `position` (world) is on or inside the box; false once the box is broken.
  virtual bool IsTouchingOrInside(const eng::Vec3& position) const = 0;
  /// Pushes the box along `direction` (unit, world) for this frame.
  virtual void PushForward(const eng::Vec3& direction) = 0;
};

}  // namespace game
