// RedLightStrategy: the run/stop rule and the steering of the red-light autoplay bot.
#include "autoplay/red_light_strategy.h"

#include <algorithm>
#include <cmath>

#include "autoplay/autoplay_input.h"
#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/physics/collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "modes/redlight/obstacles/moving_trap.h"
#include "modes/redlight/obstacles/puddle.h"
#include "modes/redlight/obstacles/spinner.h"
#include "modes/redlight/obstacles/trap_spike.h"
#include "modes/redlight/powerups/mine.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace game::autoplay {
namespace {

constexpr float kLookAhead = 2.6f;
constexpr float kLaneHalfWidth = 0.85f;
constexpr float kWallMargin = 2.0f;
constexpr float kHalfWidth = 18.0f;
// Room kept round a trap, and how far ahead traps are looked for (far enough to clear a saw's rail).
constexpr float kTrapMargin = 1.0f;
constexpr float kTrapLookAhead = 8.0f;
constexpr float kTrapStep = 0.5f;
// A saw: its half width, the lead kept on it when crossing its rail, how near the rail only the saw
// counts, and how little room ahead makes the bot wait.
constexpr float kSawHalfWidth = 1.0f;
constexpr float kSawLead = 2.0f;
constexpr float kNearRun = 3.0f;
constexpr float kWaitRun = 1.0f;
constexpr float kCrossSeconds = 1.2f;
// The side push round a trap, and how much of a push goes into the stick.
constexpr float kTrapSide = 1.5f;
constexpr float kSideScale = 0.6f;

}  // namespace

bool RedLightStrategy::Handles(LevelManager* level) const {
  return dynamic_cast<RLGLManager*>(level) != nullptr;
}

float RedLightStrategy::TimeLimit(LevelManager* level) const {
  auto* rl = dynamic_cast<RLGLManager*>(level);
  // The rule's time doubles when extra time is granted, so it covers the clock either way.
  return (rl ? rl->Rule().GameTime() : FallbackStrategy::kLimit) + kClockMargin;
}

void RedLightStrategy::Begin(LevelManager* level) {
  dangers_ = dynamic_cast<RLGLManager*>(level) ? FindDangers() : std::vector<Danger>{};
}

std::vector<RedLightStrategy::Danger> RedLightStrategy::FindDangers() {
  std::vector<Danger> out;
  eng::World* world = eng::World::Current();
  if (!world) return out;
  const auto around = [&](const eng::Bounds& b, float margin) {
    out.push_back({b.center.x - b.extents.x - margin, b.center.x + b.extents.x + margin,
                   b.center.z - b.extents.z - margin, b.center.z + b.extents.z + margin});
  };
  const auto colliderOf = [&](const eng::Component* c, float margin) {
    if (const auto* collider = c->GetObject()->GetComponentInChildren<eng::Collider>()) {
      around(collider->GetBounds(), margin);
    }
  };
  // A saw sweeps its whole rail.
  for (const MovingTrap* saw : world->FindObjectsOfType<MovingTrap>()) {
    const eng::Transform* rail = saw->GetTransform()->Parent();
    const eng::Vec3 c = (rail ? rail : saw->GetTransform())->Position();
    Danger d{c.x + saw->leftBound - kTrapMargin, c.x + saw->rightBound + kTrapMargin, c.z - kTrapMargin,
             c.z + kTrapMargin};
    d.mover = eng::Ref<eng::Transform>(saw->GetTransform());
    d.moverReach = kSawHalfWidth + kTrapMargin + kSawLead;
    out.push_back(d);
  }
  // A spinner's bar sweeps a circle round its post.
  for (const Spinner* spinner : world->FindObjectsOfType<Spinner>()) {
    const auto* bar = spinner->GetObject()->GetComponent<eng::Collider>();
    if (!bar) continue;  // a spinning blade or wheel, not a bar
    const eng::Bounds b = bar->GetBounds();
    const float reach = std::hypot(b.extents.x, b.extents.z) + kTrapMargin;
    out.push_back({b.center.x - reach, b.center.x + reach, b.center.z - reach, b.center.z + reach});
  }
  for (const TrapSpike* spike : world->FindObjectsOfType<TrapSpike>()) colliderOf(spike, kTrapMargin);
  // A mine set off by someone else still reaches round it: keep to the edge of its blast.
  for (const Mine* mine : world->FindObjectsOfType<Mine>())
    colliderOf(mine, mine->explosionArea * 0.5f + kTrapMargin);
  for (const Puddle* puddle : world->FindObjectsOfType<Puddle>()) colliderOf(puddle, kTrapMargin);
  return out;
}

bool RedLightStrategy::ShouldRun(const RLGLManager& level) {
  const RLGLAction* action = level.Action();
  if (!action || level.Result() != LevelResult::NotDecided) return false;
  if (action->IsRedLight() || action->IsWarning()) return false;
  // The doll turns when the phase left drops under the warning length: let go just before.
  return action->StateCountDownTime() > action->PrepareRedLightTime() + kStopMargin ||
         action->GameCountDownTime() <= 0.0f;
}

float RedLightStrategy::FreeRun(const eng::Vec3& from, float side, const std::vector<Danger>& dangers,
                                bool mayCross) {
  // The way the stick sends the player: the side push against a full forward push.
  const eng::Vec2 dir = eng::Normalized(eng::Vec2(side * kTrapSide * kSideScale, 1.0f));
  for (float run = kTrapStep; run <= kTrapLookAhead * 1.5f; run += kTrapStep) {
    const float x = from.x + dir.x * run;
    const float z = from.z + dir.y * run;
    if (std::fabs(x) > kHalfWidth - kWallMargin * 0.5f) return run;
    for (const Danger& d : dangers) {
      // A trap the player already stands by does not bar every way out.
      if (d.Contains(from.x, from.z) || !d.Contains(x, z)) continue;
      // Close to a saw's rail only the saw itself counts: the way across is open while it is away.
      const eng::Transform* mover = d.mover.Get();
      if (mayCross && mover && run <= kNearRun && std::fabs(x - mover->Position().x) > d.moverReach) continue;
      return run;
    }
  }
  return kTrapLookAhead * 2.0f;
}

bool RedLightStrategy::OnSawRail(const eng::Vec3& p, const std::vector<Danger>& dangers) {
  for (const Danger& d : dangers) {
    if (d.mover && d.Contains(p.x, p.z)) return true;
  }
  return false;
}

eng::Vec2 RedLightStrategy::Steer(const RLGLManager& level, const std::vector<Danger>& dangers) {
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
                               eng::LayerMask::Bit(layers::kObstacle),
                               eng::QueryTriggerInteraction::Ignore)) {
    const eng::Bounds b = hit.collider->GetBounds();
    push = p.x < b.center.x ? -1.5f : 1.5f;
  }
  // Traps: of straight on, bearing left and bearing right, take the way that runs free the longest.
  if (!dangers.empty()) {
    // A rail is only crossed with time enough to be off it before the doll turns.
    const RLGLAction* action = level.Action();
    const bool mayCross =
        !action || action->StateCountDownTime() - action->PrepareRedLightTime() > kCrossSeconds;
    const float straight = FreeRun(p, 0.0f, dangers, mayCross);
    if (straight < kTrapLookAhead) {
      const float left = FreeRun(p, -1.0f, dangers, mayCross);
      const float right = FreeRun(p, 1.0f, dangers, mayCross);
      // Boxed in for now (a saw passing just ahead): wait for it, the light is green anyway.
      if (std::max({straight, left, right}) <= kWaitRun) return {0.0f, 0.0f};
      if (std::max(left, right) > straight) push = left > right ? -kTrapSide : kTrapSide;
    }
  }
  // Keep off the walls.
  if (p.x > kHalfWidth - kWallMargin && push > 0.0f) push = -1.0f;
  if (p.x < -kHalfWidth + kWallMargin && push < 0.0f) push = 1.0f;
  return {push * kSideScale, 1.0f};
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
  eng::Vec2 stick = ShouldRun(*rl) ? Steer(*rl, dangers_) : eng::Vec2(0.0f);
  // Caught on a saw's rail by the warning: get off it while the doll still sings.
  if (!rl->Action()->IsRedLight() && OnSawRail(player->GetTransform()->Position(), dangers_))
    stick = {0.0f, 1.0f};
  if (glm::dot(stick, stick) > 0.0f) {
    input.HoldStick(stick);
  } else {
    input.ReleaseStick();
  }
}

}  // namespace game::autoplay
