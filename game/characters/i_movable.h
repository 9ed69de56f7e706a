// IMovable: something level objects (conveyor belts) can push for one frame.
#pragma once

#include "eng/core/math.h"

namespace game {

class IMovable {
 public:
  virtual ~IMovable() = default;
  virtual bool CanMove() const = 0;
  /// Adds a velocity (units/s) for the next move only; call every frame for a steady push.
  virtual void Move(const eng::Vec3& direction) = 0;
};

}  // namespace game
