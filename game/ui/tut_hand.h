// TutHand: the tutorial hand that loops along a path of points while it is shown.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/tween/tween.h"

namespace eng {
class Transform;
}

namespace game {

/// Seconds of one pass along the path.
inline constexpr float kTutHandPassSeconds = 2.0f;

/// When enabled, the world positions of the path points are taken once (as soon as the UI has laid
/// them out) and the hand runs through them in 2 s, linearly, for ever. Disabling it puts the hand
/// back at its start and stops it.
class TutHand : public eng::Behaviour {
 public:
  TutHand() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "TutHand"; }

  std::vector<eng::Ref<eng::Transform>> listTransPoint;
  eng::Ref<eng::Transform> transHands;

  const std::vector<eng::Vec3>& Paths() const { return paths; }
  bool IsMoving() const { return tween.IsPlaying(); }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool PointsReady() const;
  void StartPath();

  std::vector<eng::Vec3> paths;
  eng::Tween tween;
  bool pending_ = false;
};

}  // namespace game
