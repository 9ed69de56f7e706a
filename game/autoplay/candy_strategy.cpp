// CandyStrategy: the tin, the tracing and the helps.
#include "autoplay/candy_strategy.h"

#include <cmath>
#include <limits>

#include "autoplay/autoplay_input.h"
#include "autoplay/game_state_probe.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/render/camera.h"
#include "eng/ui/button.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_in_game_action.h"
#include "modes/candy/candy_level_manager.h"
#include "modes/candy/candy_lick.h"

namespace game::autoplay {
namespace {

eng::Camera* MainCamera(const CandyLevelManager& level) {
  eng::Transform* t = level.MainCameraTransform();
  return t ? t->GetObject()->GetComponent<eng::Camera>() : nullptr;
}

bool ToScreen(const eng::Vec3& world, eng::Vec2& screen) {
  eng::Camera* camera = eng::Camera::Main();
  if (!camera) return false;
  const eng::Vec3 p = camera->WorldToScreenPoint(world);
  screen = {p.x, p.y};
  return p.z > 0.0f;
}

}  // namespace

bool CandyStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<CandyLevelManager*>(level) != nullptr;
}

float CandyStrategy::TimeLimit(LevelManager* level) const {
  auto* candy = dynamic_cast<CandyLevelManager*>(level);
  // The clock's length doubles with extra time and a revive restarts it, so this covers either.
  return (candy ? candy->TotalGameTime() * 2.0f : FallbackStrategy::kLimit) + kClockMargin;
}

void CandyStrategy::Begin(LevelManager*) {
  since_ = 0.0f;
  wobbleTime_ = 0.0f;
  hasAim_ = false;
  random_.Seed(static_cast<uint64_t>(eng::Random::Global().Range(1, 1 << 30)));
  wobblePhase_ = {random_.Range(0.0f, 6.28f), random_.Range(0.0f, 6.28f)};
}

void CandyStrategy::Play(LevelManager* level, AutoplayInput& input) {
  auto* candy = dynamic_cast<CandyLevelManager*>(level);
  if (!candy) return;
  since_ += eng::Time::DeltaTime();
  if (InGameState(GameState::PREPARATION)) {
    Choose(*candy, input);
    return;
  }
  if (!InGameState(GameState::IN_GAME) || candy->Result() != LevelResult::NotDecided) {
    input.Release();
    return;
  }
  UseHelps(*candy, input);
  Trace(*candy, input);
}

void CandyStrategy::Choose(CandyLevelManager& level, AutoplayInput& input) {
  if (since_ < kChooseDelay || level.PickedCandy() || input.Busy() || level.boxes.empty()) return;
  const int n = static_cast<int>(level.boxes.size());
  eng::Object* box = level.boxes[static_cast<size_t>(random_.Range(0, n))].Get();
  eng::Vec2 at;
  if (!box || !MainCamera(level) || !ToScreen(box->GetTransform()->Position() + eng::Vec3(0, 0.1f, 0), at))
    return;
  input.Tap(at);
  since_ = 0.0f;
}

void CandyStrategy::UseHelps(CandyLevelManager& level, AutoplayInput& input) {
  if (!level.NeedToWatchAds()) {
    CandyInGameAction* play = level.InGameAction();
    // A person licks once the first stretch is traced, and takes extra time when it runs short.
    if (play && play->IsDoneSettingUp() && since_ > 3.0f && AutoplayInput::Tappable(level.btnLick.Get())) {
      input.TapButton(level.btnLick.Get());
      hasAim_ = false;
      return;
    }
    if (play && play->TimeCountDown() < 15.0f && AutoplayInput::Tappable(level.btnTime.Get())) {
      input.TapButton(level.btnTime.Get());
      hasAim_ = false;
    }
  }
}

bool CandyStrategy::NextTarget(const Candy& candy, eng::Vec2 from, eng::Vec2& target) {
  float best = std::numeric_limits<float>::infinity();
  for (const auto& ref : candy.candyPieces) {
    const CandyPiece* p = ref.Get();
    if (!p || p->IsInside() || p->IsCracked()) continue;
    eng::Vec2 at;
    if (!ToScreen(p->GetTransform()->Position(), at)) continue;
    const float d = glm::length(at - from);
    if (d < best) {
      best = d;
      target = at;
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

void CandyStrategy::Trace(CandyLevelManager& level, AutoplayInput& input) {
  CandyInGameAction* play = level.InGameAction();
  Candy* candy = level.PickedCandy();
  if (!play || !candy || !play->IsDoneSettingUp()) return;
  const float dt = eng::Time::DeltaTime();
  wobbleTime_ += dt;
  eng::Vec2 finger = input.PointerDown() ? input.PointerAt() : (hasAim_ ? aim_ : eng::Vec2(270.0f, 900.0f));
  // Off the wobble: the finger's intended spot.
  const eng::Vec2 wobble = kWobble * eng::Vec2(std::sin(wobbleTime_ * 1.7f + wobblePhase_.x),
                                               std::sin(wobbleTime_ * 2.3f + wobblePhase_.y));
  const eng::Vec2 intended = finger - wobble - aimError_;
  eng::Vec2 target;
  if (!NextTarget(*candy, intended, target)) {
    input.Release();
    return;
  }
  if (!hasAim_ || glm::length(target - aim_) > 1.0f) {
    aim_ = target;
    hasAim_ = true;
    aimError_ = {random_.Range(-kAimError, kAimError), random_.Range(-kAimError, kAimError)};
  }
  const eng::Vec2 goal = aim_ + aimError_ + wobble;
  if (!input.PointerDown()) {
    input.Press(goal);
    return;
  }
  const eng::Vec2 to = goal - input.PointerAt();
  const float distance = glm::length(to);
  if (distance > kLiftDistance) {
    // Across a finished stretch (or the shape itself): lift the finger and put it down over there.
    input.Release();
    return;
  }
  const float step = kFingerSpeed * dt;
  input.MoveTo(distance <= step ? goal : input.PointerAt() + to * (step / distance));
}

}  // namespace game::autoplay
