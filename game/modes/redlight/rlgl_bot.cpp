// RLGLBot: run/freeze decisions, hiding behind cover, moving, and the dance after the finish line.
#include "modes/redlight/rlgl_bot.h"

#include <algorithm>
#include <cmath>

#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/solid_block.h"

namespace game {
namespace {

// Decides each frame whether a bot runs or stands, where it heads, and how it moves. OnUpdate
// takes the steps in a fixed order: run time, target, turning, then the controller move, each
// using what the one before has set. movingTime is the shared switch: above zero the bot runs,
// otherwise it stands and is moved only by outside motion. Past the finish line the bot ends its
// run, turns round and dances.
float Horizontal(const eng::Vec3& a, const eng::Vec3& b) {
  return glm::length(eng::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void RLGLBot::Awake() {
  RLGLCharacter::Awake();
  // Each bot draws its own pace so that the crowd spreads out: an authored speed of 6 gives 4 to
  // 6.
  SetSpeed(eng::Random::Global().Range(speed * (2.0f / 3.0f), speed));
  TakeNumber(false);
}

bool RLGLBot::IsInMotion() const {
  return RLGLCharacter::IsInMotion() || outerMotion != eng::vec3::kZero;
}

bool RLGLBot::CanMove() const {
  return RLGLCharacter::CanMove() || (controller && controller->Enabled());
}

void RLGLBot::Move(const eng::Vec3& direction) {
  // Sums up, so several carriers in one frame add together; OnUpdate clears the sum after the
  // move.
  outerMotion += direction;
}

void RLGLBot::OnUpdate() {
  RLGLCharacter::OnUpdate();
  const float dt = eng::Time::DeltaTime();
  eng::Random& random = eng::Random::Global();
  if (IsSafe()) {
    if (movingTime > 0.0f) {
      // A bot that has just crossed the line runs on for at most one more second before it turns.
      movingTime = std::min(movingTime, 1.0f);
    } else if (isVictoryDancing) {
      return;
    } else if (rotateProgress < rotateTime) {
      eng::Transform* t = GetTransform();
      // The turn starts from the current rotation each frame while the fraction grows, so it
      // speeds up towards the end of rotateTime.
      t->SetRotation(eng::Slerp(t->Rotation(), faceTowardCameraRotation, rotateProgress / rotateTime));
      rotateProgress += dt;
      if (controller && controller->Enabled()) controller->SimpleMove(t->Forward() * 5.0f);
      SetRun(true);
      return;
    } else {
      Victory();
      SetAnimatorInt(RLGLAnim::RandomVictoryValue(), random.Range(0, TotalVictoryValue));
      SetAnimatorTrigger(RLGLAnim::IsVictory());
      isVictoryDancing = true;
    }
  }
  if (IsDead()) return;
  CalculateTimeToMove();
  CalculateDirectionToRun();
  TurnToDirection();
  if (!controller || !controller->Enabled()) return;
  RunStep(dt);
  outerMotion = eng::vec3::kZero;
}

void RLGLBot::RunStep(float dt) {
  eng::Transform* t = GetTransform();
  eng::Random& random = eng::Random::Global();
  if (movingTime <= 0.0f) {
    // A standing bot still passes on the outside motion, so a conveyor keeps carrying it.
    controller->SimpleMove(outerMotion);
    SetRun(false);
    return;
  }
  if (targetPosition) {
    const eng::Vec3 position = t->Position();
    if (Horizontal(position, *targetPosition) <= targetAcceptableRange) {
      controller->SimpleMove(outerMotion);
      SetRun(false);
      return;
    }
    // Heads for its spot at a third of its speed: speed 6 and a 0.02 s frame give a step of 0.04
    // units. Move takes a distance, hence outerMotion times dt, while SimpleMove is given
    // velocities.
    const eng::Vec3 next = eng::MoveTowards(position, *targetPosition, Speed() * dt / 3.0f);
    controller->Move(next - position + outerMotion * dt);
  } else {
    controller->SimpleMove(t->Forward() * Speed() + outerMotion);
  }
  SetAnimatorInt(RLGLAnim::RandomValue(), random.Range(0, TotalStopMotionPose));
  SetRun(true);
}

void RLGLBot::CalculateTimeToMove() {
  const float dt = eng::Time::DeltaTime();
  eng::Random& random = eng::Random::Global();
  movingTime -= dt;
  RLGLManager* level = RLGLManager::Instance();
  // The run time has already been reduced above, so a run still ends during red.
  if (level && level->IsRedLight() && random.Range(0, 100) != 0) return;
  if (movingTime > 0.0f) {
    delayed = false;
    return;
  }
  delayMovingTime -= dt;
  // The pause was drawn when the last run began and is counted down only now that it is over.
  // delayed starts out true, so the first run needs no pause.
  if (delayMovingTime >= 0.0f && !delayed) return;
  delayMovingTime = random.Range(0.3f, 1.0f);
  delayed = true;
  const float phaseLeft = level ? level->StateCountDownTime() : 0.0f;
  // With the default curve a draw of 0.5 gives a share of 0.55, so 4 s left in the phase means a
  // 2.2 s run.
  movingTime = phaseLeft * chances.Evaluate(random.Value());
}

void RLGLBot::CalculateDirectionToRun() {
  eng::Transform* t = GetTransform();
  const eng::Vec3 position = t->Position();
  // A target is kept until the bot is within range of it; only then is a new probe considered.
  if (targetPosition && Horizontal(position, *targetPosition) > targetAcceptableRange) return;
  targetPosition.reset();
  const double now = eng::Time::CurrentTime();
  eng::Random& random = eng::Random::Global();
  if (now <= nextCheckAheadTime) return;
  nextCheckAheadTime = now + random.Range(0.0f, timePerCheck);
  cooldownCheck = 0.0f;
  const int found = eng::Physics::OverlapSphereNonAlloc(
      position + t->Forward() * distanceCheckAhead, sphereCheckRadius, checkAheadColliders.data(),
      kCheckCapacity, eng::LayerMask::Bit(ObstacleLayer), eng::QueryTriggerInteraction::UseGlobal);
  for (int i = 0; i < found; ++i) {
    eng::Collider* c = checkAheadColliders[static_cast<size_t>(i)];
    if (!c || c->GetObject()->Layer() != ObstacleLayer) continue;
    auto* block = c->GetObject()->GetComponent<SolidBlock>();
    if (!block) continue;
    // A full block has no place for this bot, so it heads for the exit and puts off the next probe
    // by 6 s more.
    if (block->IsFull() && !block->IsRegistered(this)) {
      if (eng::Transform* exit = block->GetExit()) {
        targetPosition = exit->Position();
        nextCheckAheadTime = now + random.Range(0.0f, timePerCheck) + 6.0;
        targetAcceptableRange = 2.0f;
        return;
      }
      continue;
    }
    eng::Transform* place = nullptr;
    // A bot already registered here gives up its place and leaves; the extra 2 s keep it from
    // registering again at once.
    if (block->IsRegistered(this)) {
      place = block->Unregister(this);
      targetAcceptableRange = controller ? controller->Radius() : 0.5f;
      nextCheckAheadTime = now + random.Range(0.0f, timePerCheck) + 2.0;
    } else {
      place = block->Register(this);
      targetAcceptableRange = 0.5f;
    }
    if (!place) continue;
    const eng::Vec3 candidate{place->Position().x, position.y, place->Position().z};
    const float travel = Speed() > 0.0f ? Horizontal(position, candidate) / Speed() : 0.0f;
    // Takes the spot only if the walk roughly fits the run: 12 units at speed 6 take 2 s, which
    // suits a run of 3 s but not one of 5 s.
    if (std::fabs(travel - movingTime) < 2.0f) {
      targetPosition = candidate;
      return;
    }
  }
  targetPosition.reset();
  targetDirectionRotation = eng::kIdentity;
}

void RLGLBot::TurnToDirection() {
  if (movingTime <= 0.0f) return;
  eng::Transform* t = GetTransform();
  targetDirectionRotation = eng::kIdentity;
  if (targetPosition) {
    eng::Vec3 d = *targetPosition - t->Position();
    d.y = 0.0f;
    // A direction of almost no length has no heading, so the bot then faces straight ahead.
    if (eng::LengthSq(d) > 1e-8f) targetDirectionRotation = eng::LookRotation(d);
  }
  // The exponential weight makes the turn independent of the frame rate: rotation speed 5 and a
  // 0.02 s frame close about 9.5 % of the remaining angle.
  const float weight = 1.0f - std::exp(-RotationSpeed() * eng::Time::DeltaTime());
  t->SetRotation(eng::Slerp(t->Rotation(), targetDirectionRotation, weight));
}

}  // namespace game
