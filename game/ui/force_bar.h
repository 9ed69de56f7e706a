// ForceBar: the multiplier bar under the win reward — a handle sweeping five cells x2 x4 x6 x4 x2.
#pragma once

#include <array>
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/tween/tween.h"

namespace eng {
class RectTransform;
}

namespace game {

/// The handle's anchored x runs over the bar, 0 at its left end; `MinPosition` and `MaxPosition`
/// are the sweep's ends. While enabled the handle sweeps back and forth (`sweepSeconds` one way).
class ForceBar : public eng::Behaviour {
 public:
  ForceBar() { SetCallbacks(0); }
  std::string TypeName() const override { return "ForceBar"; }

  eng::Ref<eng::RectTransform> handle;
  float MinPosition = 0.0f;
  float MaxPosition = 800.0f;
  /// Seconds of one sweep from one end to the other, > 0.
  float sweepSeconds = 0.7f;
  std::array<int, 5> values{2, 4, 6, 4, 2};
  float positionLocal = 0.0f;

  /// The multiplier under the handle: cell floor(x / ((Max - Min) / 5)), clamped to the five cells
  /// so a handle outside the bar reads the nearest end cell.
  int GetValue();
  /// The cell index `GetValue` reads for a handle at `x`, 0..4.
  int CellIndex(float x) const;
  /// Stops the handle where it is.
  void StopRunning();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Tween handleAnimation;
};

}  // namespace game
