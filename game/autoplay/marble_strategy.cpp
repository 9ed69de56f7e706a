// MarbleStrategy: the look, the flick, the learning and the helps.
#include "autoplay/marble_strategy.h"

#include <algorithm>
#include <cmath>

#include "autoplay/autoplay_input.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/physics/physics.h"
#include "eng/render/camera.h"
#include "eng/ui/button.h"
#include "modes/marbles/level_marble_manager.h"
#include "modes/marbles/marble.h"

namespace game::autoplay {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

/// A normal draw (mean 0, sigma 1) clamped to ±2.5 sigma: no wild throws.
float Normal(eng::Random& random) {
  const float u1 = std::max(random.Range(0.0f, 1.0f), 1e-6f);
  const float u2 = random.Range(0.0f, 1.0f);
  const float n = std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
  return std::clamp(n, -2.5f, 2.5f);
}

eng::Vec3 Flat(eng::Vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

bool MarbleStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<LevelMarbleManager*>(level) != nullptr;
}

std::optional<float> MarbleStrategy::ClockSeconds(LevelManager* level) const {
  auto* marbles = dynamic_cast<LevelMarbleManager*>(level);
  if (!marbles) return std::nullopt;
  return marbles->gameCountDownTime;
}

void MarbleStrategy::Restart(LevelManager*) {
  flickFrame_ = -1;
  thrownBefore_ = 0;
  lastMarble_ = nullptr;
  lastSwipe_ = 0.0f;
}

eng::Vec3 MarbleStrategy::SwipeFor(const eng::Vec3& from, const eng::Vec3& to, float rollPerSwipe) {
  return Flat(to - from) / std::max(rollPerSwipe, 0.1f);
}

void MarbleStrategy::Play(LevelManager* level, AutoplayInput& input) {
  auto* marbles = dynamic_cast<LevelMarbleManager*>(level);
  if (!marbles) return;
  const float dt = eng::Time::DeltaTime();
  since_ += dt;
  Learn(*marbles);
  if (marbles->currentNumberMarble <= 0 || marbles->Result() != LevelResult::NotDecided) {
    if (input.PointerDown()) input.Release();
    flickFrame_ = -1;
    return;
  }
  if (flickFrame_ >= 0) {
    // The flick in progress: down, a quick drag, up.
    const float t = std::min(1.0f, static_cast<float>(flickFrame_) / kFlickFrames);
    if (flickFrame_ == 0) {
      input.Press(pressAt_);
    } else if (flickFrame_ <= kFlickFrames) {
      const float eased = 1.0f - (1.0f - t) * (1.0f - t);
      input.MoveTo(pressAt_ + (releaseAt_ - pressAt_) * eased);
    } else {
      input.Release();
      flickFrame_ = -1;
      since_ = 0.0f;
      return;
    }
    ++flickFrame_;
    return;
  }
  if (input.Busy() || UseHelps(*marbles, input)) return;
  // A person watches the last marble settle before the next throw, unless the clock is short.
  const Marble* last = lastMarble_.Get();
  const bool settled = !last || last->IsStop() || since_ > kSettleSeconds || marbles->TimeToPlay() < 4.0f;
  if (since_ < kLookSeconds || !settled) return;
  if (PlanFlick(*marbles)) flickFrame_ = 0;
}

bool MarbleStrategy::UseHelps(LevelMarbleManager& level, AutoplayInput& input) {
  if (level.NeedToWatchAds()) return false;
  if (AutoplayInput::Tappable(level.btnGetMoreMarbles.Get()) && since_ > kLookSeconds) {
    input.TapButton(level.btnGetMoreMarbles.Get());
    since_ = 0.0f;
    return true;
  }
  if (level.TimeToPlay() < 8.0f && AutoplayInput::Tappable(level.btnTime.Get())) {
    input.TapButton(level.btnTime.Get());
    return true;
  }
  return false;
}

bool MarbleStrategy::PlanFlick(LevelMarbleManager& level) {
  eng::Camera* camera = level.AimCamera();
  eng::Transform* point = level.transPosStart.Get();
  eng::Transform* target = level.transTarget.Get();
  if (!camera || !point || !target || !point->GetObject()->ActiveSelf()) return false;
  const eng::Vec3 from = point->Position();
  // Aim inside the circle, a little short of the middle: a long roll is worse than a short one.
  const float r = level.radiusTarget;
  const eng::Vec3 aim =
      target->Position() + eng::Vec3(random_.Range(-0.3f, 0.3f) * r, 0.0f, random_.Range(-0.45f, 0.15f) * r);
  eng::Vec3 swipe = SwipeFor(from, aim, rollPerSwipe_);
  const float length = eng::Length(swipe);
  if (length < 1e-3f) return false;
  // The hand's errors: a turn of the wrist and a flick a little too hard or too soft.
  const float turn = Normal(random_) * kAimErrorDegrees * kDegrees;
  const float strength = std::max(0.4f, 1.0f + Normal(random_) * kStrengthError);
  const eng::Vec3 u = swipe / length;
  const eng::Vec3 turned(u.x * std::cos(turn) - u.z * std::sin(turn), 0.0f,
                         u.x * std::sin(turn) + u.z * std::cos(turn));
  swipe = turned * (length * strength);

  // Finger down just below the marble, on the ground; let go where the swipe ends on the ground.
  eng::Vec2 marbleOnScreen;
  if (!ToScreen(*camera, from, marbleOnScreen)) return false;
  pressAt_ = marbleOnScreen + eng::Vec2(0.0f, kPressBelow);
  const eng::ViewRay ray = camera->ScreenPointToRay(pressAt_);
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, eng::Physics::kInfinity, level.layerMark,
                             eng::QueryTriggerInteraction::Ignore))
    return false;
  if (!ToScreen(*camera, hit.point + swipe, releaseAt_)) return false;
  thrownBefore_ = static_cast<int>(level.listMarbleThrow.size());
  lastMarble_ = nullptr;
  lastFrom_ = from;
  lastDirection_ = u;
  lastSwipe_ = length;
  return true;
}

void MarbleStrategy::Learn(LevelMarbleManager& level) {
  if (!lastMarble_ && static_cast<int>(level.listMarbleThrow.size()) > thrownBefore_ && lastSwipe_ > 0.0f) {
    lastMarble_ = level.listMarbleThrow.back().Get();
    return;
  }
  Marble* m = lastMarble_.Get();
  if (!m || lastSwipe_ <= 0.0f || !m->IsStop() || since_ < 0.5f) return;
  // How far it went along the intended line, against the swipe as planned (the errors included: a
  // person cannot tell them apart from the ground either). A roll knocked aside teaches nothing.
  const eng::Vec3 travelled = Flat(m->GetTransform()->Position() - lastFrom_);
  const float along = eng::Dot(travelled, lastDirection_);
  const float aside = eng::Length(travelled - lastDirection_ * along);
  if (along > 0.2f && aside < 0.35f * along) {
    const float seen = along / lastSwipe_;
    rollPerSwipe_ = std::clamp(rollPerSwipe_ + (seen - rollPerSwipe_) * kLearnRate, 0.3f, 10.0f);
  }
  lastSwipe_ = 0.0f;
}

}  // namespace game::autoplay
