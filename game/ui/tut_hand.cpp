// The looping tutorial hand.
#include "ui/tut_hand.h"

#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/tween/transform_tweens.h"
#include "eng/ui/rect_transform.h"

namespace game {

// Moves a hand along a list of points in an endless loop, once their layout is known. OnEnable
// raises pending_, and Update retries until PointsReady agrees, because positions read before
// layout would not be the final ones. StartPath fills the path only while it is empty, so points
// moved later do not change it.
bool TutHand::PointsReady() const {
  for (const auto& point : listTransPoint) {
    if (!point) continue;
    const auto* rect = point->GetObject()->GetComponent<eng::RectTransform>();
    if (rect && !rect->LaidOut()) return false;
  }
  return true;
}

void TutHand::OnEnable() {
  pending_ = true;
  if (PointsReady()) StartPath();
}

void TutHand::Update() {
  if (pending_ && PointsReady()) StartPath();
}

void TutHand::StartPath() {
  pending_ = false;
  if (!transHands) return;
  if (paths.empty()) {
    for (const auto& point : listTransPoint) {
      if (point) paths.push_back(point->Position());
    }
  }
  if (paths.empty()) return;
  transHands->SetPosition(paths.front());
  tween = eng::TweenPath(transHands.Get(), paths, kTutHandPassSeconds, eng::PathType::Linear, 10)
              .SetEase(eng::Ease::Linear)
              .SetLoops(-1, eng::LoopType::Restart);
}

void TutHand::OnDisable() {
  pending_ = false;
  // Rewind comes first, while the tween can still put the hand back.
  tween.Rewind();
  tween.Kill();
}

}  // namespace game
