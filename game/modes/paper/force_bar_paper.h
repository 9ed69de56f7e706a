// ForceBarPaper: the paper-hit power bar — a marker sweeping up and down a bar, and the green safe zone
// that narrows and starts wandering as the game gets harder.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/tween/tween.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"

namespace game {

/// The marker's anchored x is fill x `bound`; the zone's anchored x is its left edge.
class ForceBarPaper : public eng::Behaviour {
 public:
  /// The zone's left edge is drawn in [kZoneMinX, kZoneMaxX].
  static constexpr float kZoneMinX = 18.0f;
  static constexpr float kZoneMaxX = 530.0f;
  /// The stored point speed the game starts at; at it the zone stays put.
  static constexpr float kStartingPointSeconds = 0.5f;

  ForceBarPaper() { SetCallbacks(0); }
  std::string TypeName() const override { return "ForceBarPaper"; }

  // [SECTION] Authored
  eng::Ref<eng::RectTransform> targetForce;
  eng::Ref<eng::UIImage> imgForceBarPlayer;
  float bound = 730.0f;
  eng::Ref<eng::RectTransform> areSafe;
  float baseAreSafe = 198.0f;

  // [SECTION] State
  float sizeAreSafe = 198.0f;
  bool isUp = true;
  float diffRatio = 1.0f;
  float Fill() const;
  float MarkerX() const { return Fill() * bound; }
  float ZoneX() const;

  /// A new throw: rising, the zone sized from the stored ratio and placed (or set wandering).
  void Setup();
  /// The fill sweeps by frame time x `speed`, turning at 0 and 1; the marker follows.
  void OnUpdatePower(float speed);
  void SetForceBar(float offset);
  /// The marker within the zone, both edges included.
  bool IsEnoughPower() const;
  void MoveObjTarget(float posX, float timeMove, float timeDelay);
  void TargetMoveCompleted();

 protected:
  void OnDestroy() override;

 private:
  eng::Tween move_;
};

/// Whether a marker at `marker` is inside a zone whose left edge is `zoneX` and whose width is `width`,
/// both edges included.
bool IsPowerInZone(float marker, float zoneX, float width);

}  // namespace game
