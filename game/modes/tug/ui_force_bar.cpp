// UiForceBar: fills, colours and the wandering zone.
#include "modes/tug/ui_force_bar.h"

#include <algorithm>

#include "data/player_data_manager.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_tweens.h"
#include "modes/tug/level_mode_tug_manager.h"

namespace game {

// Drives the tug's force bar: two fills that change together, of which one is visible, and a
// target zone that wanders by chained tweens. OnStart sets the zone going; each finished move
// calls TargetMoveCompleted, which picks the next place as long as isMoving is set. StopMoving
// breaks that chain. The zone test is a plain function that needs no bar object; with a zone at 80
// and a width of 100, markers above 65 and below 165 are inside, while 65 and 165 themselves are
// not.
bool IsMarkerInZone(float marker, float zoneX, float width) {
  return zoneX - UiForceBar::kMarkerSlack < marker && marker < zoneX + width - UiForceBar::kMarkerSlack;
}

float UiForceBar::Fill() const {
  const eng::UIImage* img = imgForceBarPlayer.Get();
  return img ? img->FillAmount() : 0.0f;
}

void UiForceBar::OnStart() {
  lvl = LevelModeTugManager::Instance();
  LevelModeTugManager* level = lvl.Get();
  if (eng::RectTransform* zone = objTarget.Get();
      zone && level && PlayerDataManager::GetRatioDiffGameTug() != 1.0f) {
    zone->SetSizeDelta({level->OffsetDiffSize, kZoneHeight});
    isMoving = true;
    MoveToRandomPlace(1.0f, 2.0f);
  }
  // Set even when the ratio is exactly 1 and no wandering was started, so IsMoving reports true
  // from here on in both cases.
  isMoving = true;
  SetForceBarPlayer(0.5f);
  ActiveForceBarPlayer(true);
}

bool UiForceBar::IsInSafeArea(float pos, float offsetDiffSize) const {
  const eng::RectTransform* zone = objTarget.Get();
  return zone && IsMarkerInZone(pos, zone->AnchoredPosition().x, offsetDiffSize);
}

void UiForceBar::SetForceBarPlayer(float offset) {
  for (eng::UIImage* img : {imgForceBarPlayer.Get(), imgForceBarPlayerRed.Get()}) {
    // Each image adds to its own fill, so the two stay equal only if they began equal. A fill of
    // 0.7 with an offset of 0.5 stops at 1.
    if (img) img->SetFillAmount(std::clamp(img->FillAmount() + offset, 0.0f, 1.0f));
  }
}

void UiForceBar::ActiveForceBarPlayer(bool isActive) {
  if (eng::UIImage* win = imgForceBarPlayer.Get()) win->GetObject()->SetActive(isActive);
  if (eng::UIImage* lose = imgForceBarPlayerRed.Get()) lose->GetObject()->SetActive(!isActive);
}

void UiForceBar::MoveObjTarget(float posX, float timeMove, float timeDelay, std::function<void()> acDone) {
  eng::RectTransform* zone = objTarget.Get();
  if (!zone) return;
  // The previous move is dropped first, so that two tweens never pull the same zone.
  targetMovingTween.Kill();
  targetMovingTween = eng::TweenAnchorPos(zone, {posX, 0.0f}, timeMove)
                          .SetDelay(timeDelay)
                          .OnComplete([done = std::move(acDone)] {
                            if (done) done();
                          });
}

void UiForceBar::TargetMoveCompleted() {
  if (isMoving) MoveToRandomPlace(1.0f, 2.5f);
}

void UiForceBar::MoveToRandomPlace(float minSeconds, float maxSeconds) {
  eng::Random& random = eng::Random::Global();
  // The upper bound is raised to kZoneMinX if offsetXTarget is smaller, which keeps the range from
  // turning over: 420 gives 80 to 420, and 50 gives just 80.
  const float x = random.Range(kZoneMinX, std::max(kZoneMinX, offsetXTarget));
  eng::Ref<UiForceBar> self(this);
  MoveObjTarget(x, random.Range(minSeconds, maxSeconds), 0.0f, [self] {
    if (self) self->TargetMoveCompleted();
  });
}

void UiForceBar::StopMoving() {
  // The flag drops before the kill, so a completion that still arrives finds it false and starts
  // no new move.
  isMoving = false;
  targetMovingTween.Kill();
}

void UiForceBar::OnDestroy() {
  targetMovingTween.Kill();
}

}  // namespace game
