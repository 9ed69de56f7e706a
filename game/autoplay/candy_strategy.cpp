// CandyStrategy: the tin, the tracing and the helps.
#include "autoplay/candy_strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/autoplay_input.h"
#include "autoplay/game_state_probe.h"
#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "eng/render/camera.h"
#include "eng/ui/button.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_in_game_action.h"
#include "modes/candy/candy_level_manager.h"
#include "modes/candy/candy_lick.h"
#include "modes/candy/candy_piece.h"

namespace game::autoplay {
namespace {

// Plays a candy level: taps a random box during preparation, then drags the finger over the pieces
// around the shape until none is left to crack. Play runs once a frame, first offering the lick
// and extra time buttons, then letting Trace move the finger. Trace asks NextTarget for the
// nearest uncracked outside piece and steers towards it with a small fixed error and a slow
// wobble. CrossesShape makes it lift the finger rather than drag over intact pieces of the shape.
// The aim is kept between frames and dropped after a help is tapped.
eng::Camera* MainCamera(const CandyLevelManager& level) {
  eng::Transform* t = level.MainCameraTransform();
  return t ? t->GetObject()->GetComponent<eng::Camera>() : nullptr;
}

// Whether dragging the finger straight from `from` to `to` (window pixels) would pass over an intact
// piece of the shape: what a person sees before dragging across a tip of the star.
bool CrossesShape(const eng::Camera& camera, eng::Vec2 from, eng::Vec2 to) {
  const float length = glm::length(to - from);
  // Rounds up so samples are never further apart than kPathCheckStep; if that were 10 pixels, a 25
  // pixel drag would get 3 samples. The minimum of 1 keeps a zero-length drag from dividing by
  // zero below.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / CandyStrategy::kPathCheckStep)));
  for (int i = 1; i <= steps; ++i) {
    const eng::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    const eng::ViewRay ray = camera.ScreenPointToRay(at);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, CandyInGameAction::kRayLength,
                               eng::LayerMask::Bit(layers::kObjects), eng::QueryTriggerInteraction::Ignore))
      continue;
    const CandyPiece* piece = hit.GetObject()->GetComponent<CandyPiece>();
    // Only uncracked pieces inside the outline block the drag; outside pieces and cracked ones may
    // be crossed.
    if (piece && piece->IsInside() && !piece->IsCracked()) return true;
  }
  return false;
}

}  // namespace

bool CandyStrategy::ToMainScreen(const eng::Vec3& world, eng::Vec2& screen) {
  const eng::Camera* camera = eng::Camera::Main();
  return camera && ToScreen(*camera, world, screen);
}

bool CandyStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<CandyLevelManager*>(level) != nullptr;
}

std::optional<float> CandyStrategy::ClockSeconds(LevelManager* level) const {
  // The clock's length doubles with extra time and a revive restarts it: twice it covers either.
  auto* candy = dynamic_cast<CandyLevelManager*>(level);
  if (!candy) return std::nullopt;
  return candy->TotalGameTime();
}

void CandyStrategy::Restart(LevelManager*) {
  wobbleTime_ = 0.0f;
  hasAim_ = false;
  // Random phases in roughly 0 to 2 pi start the two sine waves at different points, so the wobble
  // differs from level to level.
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
  // Lifts the finger as soon as play stops or the result is decided, so a held drag does not carry
  // on into another state.
  if (!InGameState(GameState::IN_GAME) || candy->Result() != LevelResult::NotDecided) {
    input.Release();
    return;
  }
  UseHelps(*candy, input);
  Trace(*candy, input);
}

void CandyStrategy::Choose(CandyLevelManager& level, AutoplayInput& input) {
  // Waits until the last tap has been delivered and the delay has passed. Resetting since_ after a
  // tap means a box that was not picked leads to another try after the same delay.
  if (since_ < kChooseDelay || level.PickedCandy() || input.Busy() || level.boxes.empty()) return;
  const int n = static_cast<int>(level.boxes.size());
  eng::Object* box = level.boxes[static_cast<size_t>(random_.Range(0, n))].Get();
  eng::Vec2 at;
  if (!box || !MainCamera(level) ||
      !ToMainScreen(box->GetTransform()->Position() + eng::Vec3(0, 0.1f, 0), at))
    return;
  input.Tap(at);
  since_ = 0.0f;
}

void CandyStrategy::UseHelps(CandyLevelManager& level, AutoplayInput& input) {
  if (!level.NeedToWatchAds()) {
    CandyInGameAction* play = level.InGameAction();
    // A person licks once the first stretch is traced, and takes extra time when it runs short.
    if (play && play->IsDoneSettingUp() && since_ > 3.0f && AutoplayInput::Tappable(level.btnLick.Get())) {
      // The tap lifts the tracing finger first. Play still calls Trace in this frame, and with the
      // aim dropped it picks a fresh target and queues its press behind the tap.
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

// Finds the outside, uncracked piece nearest to `from` on screen. Returns false, leaving `target`
// untouched, when no such piece can be projected; Trace then lifts the finger.
bool CandyStrategy::NextTarget(const Candy& candy, eng::Vec2 from, eng::Vec2& target) {
  float best = std::numeric_limits<float>::infinity();
  eng::Vec2 middle(0.0f);
  const bool hasMiddle = ToMainScreen(candy.GetTransform()->Position(), middle);
  for (const auto& ref : candy.candyPieces) {
    const CandyPiece* p = ref.Get();
    if (!p || p->IsInside() || p->IsCracked()) continue;
    eng::Vec2 at;
    if (!ToMainScreen(p->GetTransform()->Position(), at)) continue;
    // A careful hand keeps a little further from the shape than the piece's middle.
    if (hasMiddle && glm::length(at - middle) > 1.0f) at += glm::normalize(at - middle) * kOutwardLean;
    const float d = glm::length(at - from);
    if (d < best) {
      best = d;
      target = at;
    }
  }
  // `best` stays infinite unless some piece was measured, so it doubles as the found flag.
  return best < std::numeric_limits<float>::infinity();
}

void CandyStrategy::Trace(CandyLevelManager& level, AutoplayInput& input) {
  CandyInGameAction* play = level.InGameAction();
  Candy* candy = level.PickedCandy();
  if (!play || !candy || !play->IsDoneSettingUp()) return;
  const float dt = eng::Time::DeltaTime();
  wobbleTime_ += dt;
  // After a lift the search goes on from the last aim, so tracing resumes near where it stopped;
  // with no aim yet it starts from a fixed point.
  eng::Vec2 finger = input.PointerDown() ? input.PointerAt() : (hasAim_ ? aim_ : eng::Vec2(270.0f, 900.0f));
  // Off the wobble: the finger's intended spot.
  const eng::Vec2 wobble = kWobble * eng::Vec2(std::sin(wobbleTime_ * 1.7f + wobblePhase_.x),
                                               std::sin(wobbleTime_ * 2.3f + wobblePhase_.y));
  // Takes out the offsets that `goal` adds below, so the nearest piece is not chosen by the shake.
  // With the finger at x 300, a wobble of 4 and an error of 2, the search starts from 294.
  const eng::Vec2 intended = finger - wobble - aimError_;
  eng::Vec2 target;
  if (!NextTarget(*candy, intended, target)) {
    input.Release();
    return;
  }
  // The error is drawn once per target. Drawing it every frame would make the finger jitter, and
  // the 1 pixel tolerance ignores tiny shifts of the same piece.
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
  eng::Camera* camera = MainCamera(level);
  // The path is checked to the aim itself, without error or wobble. After the lift, the next frame
  // finds the pointer up and presses at the goal.
  if (distance > kLiftDistance || (camera && CrossesShape(*camera, input.PointerAt(), aim_))) {
    // Across a finished stretch or over the shape itself: lift the finger and put it down over there.
    input.Release();
    return;
  }
  const float step = kFingerSpeed * dt;
  // Moves at most `step` pixels: with a step of 5 and 20 to go, it covers a quarter of the way.
  // Snapping to the goal when it is within reach avoids overshooting and also a division by a zero
  // distance.
  input.MoveTo(distance <= step ? goal : input.PointerAt() + to * (step / distance));
}

}  // namespace game::autoplay
