// UiForceBar: the tug's force bar — a fill in the winning or the losing colour, and the target zone that
// wanders along it once the zone has narrowed.
#pragma once

#include <functional>
#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/tween/tween.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"

namespace game {

class LevelModeTugManager;

/// The marker and the zone live in the bar's units: 0 at its left end. The zone's anchored x is its
/// left edge; its travel is [kZoneMinX, offsetXTarget].
class UiForceBar : public eng::Behaviour {
 public:
  /// Left end of the zone's random travel.
  static constexpr float kZoneMinX = 80.0f;
  /// The zone's height on the bar.
  static constexpr float kZoneHeight = 103.0f;
  /// The safe test is shifted left by this much (the marker's half width).
  static constexpr float kMarkerSlack = 15.0f;

  UiForceBar() { SetCallbacks(0); }
  std::string TypeName() const override { return "UiForceBar"; }

  // [SECTION] Authored
  eng::Ref<eng::UIImage> imgForceBarPlayer;
  eng::Ref<eng::UIImage> imgForceBarPlayerRed;
  eng::Ref<eng::RectTransform> objTarget;
  float offsetXTarget = 420.0f;
  eng::Ref<LevelModeTugManager> lvl;

  // [SECTION] Properties
  eng::UIImage* ForceBarPlayer() const { return imgForceBarPlayer.Get(); }
  eng::UIImage* ForceBarPlayerRed() const { return imgForceBarPlayerRed.Get(); }
  eng::RectTransform* RectObjTarget() const { return objTarget.Get(); }
  /// The fill, 0..1 (both images hold the same).
  float Fill() const;
  bool IsMoving() const { return isMoving; }

  // [SECTION] Play
  /// Pulling starts: the zone narrows and starts wandering (unless the stored ratio is exactly 1), the
  /// fill gains a half, the winning colour shows.
  void OnStart();
  /// Whether the marker at `pos` lies strictly inside the zone of width `offsetDiffSize`.
  bool IsInSafeArea(float pos, float offsetDiffSize) const;
  /// Both fills += offset, kept within 0..1.
  void SetForceBarPlayer(float offset);
  void ActiveForceBarPlayer(bool isActive);
  /// Moves the zone to anchored x `posX` in `timeMove` s after `timeDelay` s, then runs `acDone`.
  void MoveObjTarget(float posX, float timeMove, float timeDelay, std::function<void()> acDone);
  /// A move ended: while moving, on to a new place.
  void TargetMoveCompleted();
  void StopMoving();

 protected:
  void OnDestroy() override;

 private:
  void MoveToRandomPlace(float minSeconds, float maxSeconds);

  eng::Tween targetMovingTween;
  bool isMoving = false;
};

/// Whether a marker at `marker` is safe over a zone whose left edge is at `zoneX` and whose width is
/// `width` (both ends excluded, shifted by the marker's slack).
bool IsMarkerInZone(float marker, float zoneX, float width);

}  // namespace game
