// RedLightStrategy: the run/stop rule and the steering of the red-light autoplay bot.
#include "autoplay/red_light_strategy.h"

#include <cmath>

#include "autoplay/autoplay_input.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace game::autoplay {
namespace {

constexpr float kLookAhead = 2.6f;
constexpr float kLaneHalfWidth = 0.85f;
constexpr float kWallMargin = 2.0f;

}  // namespace

bool RedLightStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<RLGLManager*>(level) != nullptr;
}

float RedLightStrategy::TimeLimit(LevelManager* level) const {
  auto* rl = dynamic_cast<RLGLManager*>(level);
  // The rule's time doubles when extra time is granted, so it covers the clock either way.
  return (rl ? rl->Rule().GameTime() : FallbackStrategy::kLimit) + kClockMargin;
}

void RedLightStrategy::Begin(LevelManager*) {
  sideBias_ = 1.0f;
}

bool RedLightStrategy::ShouldRun(const RLGLManager& level) {
  const RLGLAction* action = level.Action();
  if (!action || level.Result() != LevelResult::NotDecided) return false;
  if (action->IsRedLight() || action->IsWarning()) return false;
  // The doll turns when the phase left drops under the warning length: let go just before.
  return action->StateCountDownTime() > action->PrepareRedLightTime() + kStopMargin ||
         action->GameCountDownTime() <= 0.0f;
}

eng::Vec2 RedLightStrategy::Steer(const RLGLManager& level) {
  const RLGLPlayer* player = level.Player();
  if (!player) return {0.0f, 1.0f};
  const eng::Vec3 p = player->GetTransform()->Position();
  float push = 0.0f;
  // Contestants just ahead in the lane: lean away from the nearest.
  float nearest = kLookAhead;
  for (Character* c : level.Characters()) {
    if (c == player) continue;
    const eng::Vec3 q = c->GetTransform()->Position();
    const float ahead = q.z - p.z;
    const float side = q.x - p.x;
    if (ahead <= 0.0f || ahead > kLookAhead || std::fabs(side) > kLaneHalfWidth) continue;
    if (ahead < nearest) {
      nearest = ahead;
      push = side > 0.0f ? -1.0f : 1.0f;
    }
  }
  // Cover ahead: go round the nearer end.
  eng::RaycastHit hit;
  if (eng::Physics::SphereCast(p + eng::vec3::kUp, 0.5f, eng::vec3::kForward, hit, 4.0f,
                               eng::LayerMask::Bit(eng::layers::kObstacle),
                               eng::QueryTriggerInteraction::Ignore)) {
    const eng::Bounds b = hit.collider->GetBounds();
    push = p.x < b.center.x ? -1.5f : 1.5f;
  }
  // Keep off the walls.
  const float halfWidth = 18.0f;
  if (p.x > halfWidth - kWallMargin && push > 0.0f) push = -1.0f;
  if (p.x < -halfWidth + kWallMargin && push < 0.0f) push = 1.0f;
  return {push * 0.6f, 1.0f};
}

void RedLightStrategy::Play(LevelManager* level, AutoplayInput& input) {
  auto* rl = dynamic_cast<RLGLManager*>(level);
  RLGLPlayer* player = rl ? rl->Player() : nullptr;
  if (!rl || !player || player->IsDead() || player->IsSafe()) {
    input.ReleaseStick();
    return;
  }
  // Preparation waits for the first touch of the stick; after that the light decides.
  if (!rl->Action() || !rl->Action()->IsInitialized()) {
    input.HoldStick({0.0f, 1.0f});
    return;
  }
  if (ShouldRun(*rl)) {
    input.HoldStick(Steer(*rl));
  } else {
    input.ReleaseStick();
  }
}

}  // namespace game::autoplay
