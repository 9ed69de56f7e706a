// Spinner: keeps a part turning at a steady rate (the spinning bars of the field, the saw's blade).
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/math.h"

namespace game {

/// Adds `rotationSpeed` x frame time to the local Euler angles every frame, counting from the angles
/// it had when it was enabled.
class Spinner : public eng::Behaviour {
 public:
  Spinner() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "Spinner"; }

  /// Degrees per second about each local axis (default: a half turn every 1.5 s about Y).
  eng::Vec3 rotationSpeed{0.0f, 120.0f, 0.0f};

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  eng::Vec3 lastEulerAngles{0.0f};
};

}  // namespace game
