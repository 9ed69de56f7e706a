// ForceBarPaper: the sweep and the zone.
#include "modes/paper/force_bar_paper.h"

#include <algorithm>

#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/ui/ui_tweens.h"

namespace game {

// Sweeps a fill between 0 and 1 and tests whether the marker it drives lies in a zone of the bar.
// Setup sizes and places the zone for a throw, OnUpdatePower advances the sweep, and IsEnoughPower
// judges the current position. The image's fill amount is the only record of the sweep, so the
// marker test is computed from it. A wandering zone chains one tween into the next through move_.
bool IsPowerInZone(float marker, float zoneX, float width) {
  return marker >= zoneX && marker <= zoneX + width;
}

float ForceBarPaper::Fill() const {
  const eng::UIImage* img = imgForceBarPlayer.Get();
  return img ? img->FillAmount() : 0.0f;
}

float ForceBarPaper::ZoneX() const {
  const eng::RectTransform* zone = areSafe.Get();
  return zone ? zone->AnchoredPosition().x : 0.0f;
}

void ForceBarPaper::Setup() {
  isUp = true;
  diffRatio = PlayerDataManager::GetRatioDiffGamePaperHit();
  // A ratio of 0.8 on the default base of 198 gives a width of 158.4, which is both drawn and
  // tested by IsEnoughPower.
  sizeAreSafe = diffRatio * baseAreSafe;
  eng::RectTransform* zone = areSafe.Get();
  if (!zone) return;
  zone->SetSizeDelta({sizeAreSafe, zone->SizeDelta().y});
  const float x = eng::Random::Global().Range(kZoneMinX, kZoneMaxX);
  move_.Kill();
  if (PlayerDataManager::GetTimeMovePointPaperHit() == kStartingPointSeconds) {
    zone->SetAnchoredPositionX(x);
  } else {
    MoveObjTarget(x, 2.0f, 0.0f);
  }
}

void ForceBarPaper::OnUpdatePower(float speed) {
  const float step = eng::Time::DeltaTime() * speed;
  float fill = Fill() + (isUp ? step : -step);
  if (fill >= 1.0f) {
    fill = 1.0f;
    isUp = false;
  } else if (fill <= 0.0f) {
    fill = 0.0f;
    isUp = true;
  }
  if (eng::UIImage* img = imgForceBarPlayer.Get()) img->SetFillAmount(fill);
  if (eng::RectTransform* marker = targetForce.Get()) marker->SetAnchoredPositionX(fill * bound);
}

void ForceBarPaper::SetForceBar(float offset) {
  if (eng::UIImage* img = imgForceBarPlayer.Get())
    img->SetFillAmount(std::clamp(Fill() + offset, 0.0f, 1.0f));
}

bool ForceBarPaper::IsEnoughPower() const {
  return IsPowerInZone(MarkerX(), ZoneX(), sizeAreSafe);
}

void ForceBarPaper::MoveObjTarget(float posX, float timeMove, float timeDelay) {
  eng::RectTransform* zone = areSafe.Get();
  if (!zone) return;
  // Ends the running move first, so two tweens never pull the zone to different places.
  move_.Kill();
  eng::Ref<ForceBarPaper> self(this);
  move_ = eng::TweenAnchorPosX(zone, posX, timeMove).SetDelay(timeDelay).OnComplete([self] {
    if (self) self->TargetMoveCompleted();
  });
}

void ForceBarPaper::TargetMoveCompleted() {
  // A hidden bar ends the chain of moves here.
  if (!GetObject()->ActiveInHierarchy()) return;
  eng::Random& random = eng::Random::Global();
  MoveObjTarget(random.Range(kZoneMinX, kZoneMaxX), random.Range(1.0f, 2.5f), 0.0f);
}

void ForceBarPaper::OnDestroy() {
  move_.Kill();
}

}  // namespace game
