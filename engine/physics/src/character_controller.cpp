// CharacterController: three-pass collide-and-slide (lift, slide, settle) on capsule sweeps.
#include "eng/physics/character_controller.h"

#include <cmath>

#include "checks.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/physics/physics_listener.h"
#include "physics_scene.h"

namespace eng {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;

// One Move in progress: the capsule centre and what it touched.
struct MoveState {
  detail::PhysicsScene& scene;
  const detail::ColliderState& collider;
  float skin;
  float walkableCos;
  Vec3 pos;
  uint32_t flags = kCollisionNone;
  bool landed = false;
  bool landedWalkable = false;
  Vec3 landPoint{0.0f};
  std::vector<CharacterController::PendingHit>* hits;
};

}  // namespace

CharacterController::CharacterController() = default;

void CharacterController::OnDisable() {
  Collider::OnDisable();
  flags_ = kCollisionNone;
  velocity_ = Vec3(0.0f);
  fallSpeed_ = 0.0f;
}

ColliderShape CharacterController::Shape() const {
  return {.kind = ColliderShape::Kind::Capsule,
          .center = center_,
          .radius = radius_,
          .height = std::max(height_, 2.0f * radius_),
          .direction = 1,
          .upright = true};
}

void CharacterController::SetRadius(float radius) {
  if (!detail::Positive(radius, "CharacterController::SetRadius", "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  if (!detail::AtLeast(height, 0.0f, "CharacterController::SetHeight", "height")) return;
  height_ = height;
  ShapeChanged();
}

void CharacterController::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CharacterController::SetSkinWidth(float skin) {
  if (!detail::AtLeast(skin, 0.0001f, "CharacterController::SetSkinWidth", "skin width")) return;
  skinWidth_ = skin;
}

void CharacterController::SetStepOffset(float offset) {
  if (!detail::AtLeast(offset, 0.0f, "CharacterController::SetStepOffset", "step offset")) return;
  stepOffset_ = offset;
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (!(degrees >= 0.0f && degrees <= 90.0f)) {
    Log::Error("CharacterController::SetSlopeLimit: slope limit must be in 0..90 ({})", degrees);
    return;
  }
  slopeLimit_ = degrees;
}

namespace {

void RecordHit(MoveState& m, const detail::QueryHit& h, const Vec3& dir, float moved) {
  if (!h.collider) return;
  for (const auto& existing : *m.hits) {
    if (existing.collider == h.collider) return;
  }
  m.hits->push_back({h.collider, h.point, h.normal, dir, moved});
}

// Sweeps along unit `dir` for `length`, stopping where the gap to a hit surface, measured along its
// normal, is the skin width. Returns the hit when it limited the motion.
std::optional<detail::QueryHit> Sweep(MoveState& m, const Vec3& dir, float length, float& moved) {
  moved = length;
  auto hit = m.scene.SweepController(m.collider, m.pos, dir, length + m.skin);
  if (hit) {
    const float facing = std::max(-Dot(dir, hit->normal), 0.05f);
    const float stop = hit->distance - m.skin / facing;
    if (stop >= length) {
      hit.reset();
    } else {
      moved = std::max(stop, 0.0f);
    }
  }
  m.pos += dir * moved;
  if (hit) RecordHit(m, *hit, dir, moved);
  return hit;
}

// Moves straight up or down by `length` (>= 0); returns the distance covered. The downward pass runs
// even for no motion so that ground within the skin width is found.
float VerticalPass(MoveState& m, const Vec3& dir, float length) {
  if (dir.y > 0.0f && length < kTiny) return 0.0f;
  float moved = 0.0f;
  const auto hit = Sweep(m, dir, length, moved);
  if (hit) {
    if (dir.y > 0.0f) {
      m.flags |= kCollisionAbove;
    } else if (hit->normal.y > 1e-3f) {
      m.flags |= kCollisionBelow;
      m.landed = true;
      m.landedWalkable = hit->normal.y >= m.walkableCos - 1e-4f;
      m.landPoint = hit->point;
    }
  }
  return moved;
}

// Slides `motion` along what it meets: walkable slopes are followed, anything steeper acts as a wall.
void SlidePass(MoveState& m, const Vec3& motion) {
  Vec3 remaining = motion;
  const Vec3 intent = Normalized(motion);
  for (int i = 0; i < kSlideIterations; ++i) {
    const float len = Length(remaining);
    if (len < kTiny) break;
    const Vec3 dir = remaining / len;
    float moved = 0.0f;
    const auto hit = Sweep(m, dir, len, moved);
    if (!hit) break;
    Vec3 n = hit->normal;
    if (n.y >= m.walkableCos) {
      m.flags |= kCollisionBelow;
    } else {
      m.flags |= kCollisionSides;
      n.y = 0.0f;
      n = Normalized(n);
      if (LengthSq(n) == 0.0f) break;
    }
    Vec3 rest = dir * (len - moved);
    rest -= n * Dot(rest, n);
    // Never slide back against the asked direction (that is what makes corners jitter).
    if (Dot(rest, intent) <= kTiny) break;
    remaining = rest;
  }
}

// True when a walkable face lies just past `point` along `dir`: the capsule rests on the rim of a
// walkable top rather than on a steep slope.
bool WalkableRimAt(MoveState& m, const Vec3& point, const Vec3& dir) {
  RaycastHit below;
  const Vec3 from = point + dir * 0.02f + vec3::kUp * 0.05f;
  if (!m.scene.RaycastFirst(from, vec3::kDown, 0.1f, m.collider.info.collides,
                            QueryTriggerInteraction::Ignore, &below)) {
    return false;
  }
  return below.normal.y >= m.walkableCos - 1e-4f;
}

}  // namespace

uint32_t CharacterController::Move(const Vec3& motion) {
  if (!detail::Finite(motion, "CharacterController::Move", "motion")) return flags_;
  detail::ColliderState& s = *State();
  detail::PhysicsScene* scene = s.scene;
  if (!scene || !IsActiveAndEnabled()) {
    Log::Warning("CharacterController::Move: called on a disabled controller ({})",
                 GetObject() ? GetObject()->Name() : std::string("?"));
    return kCollisionNone;
  }
  scene->Flush();
  Transform* t = GetTransform();
  const Vec3 startFoot = t->Position();
  // Everything the passes can reach: lift, the whole motion and the skin, plus what recovery may push.
  scene->GatherBlockers(s, startFoot + center_, stepOffset_ + Length(motion) + 2.0f * skinWidth_ + 0.05f);
  const Vec3 start = overlapRecovery_ ? scene->RecoverOverlap(s, startFoot + center_) : startFoot + center_;
  hits_.clear();
  MoveState m{*scene, s,          skinWidth_, std::cos(slopeLimit_ * kDeg2Rad), start, kCollisionNone, false,
              false,  Vec3(0.0f), &hits_};

  const float vertical = motion.y;
  const Vec3 side(motion.x, 0.0f, motion.z);
  const bool walking = LengthSq(side) > kTiny * kTiny;
  const auto run = [&](float lift) {
    m.pos = start;
    m.flags = kCollisionNone;
    m.landed = false;
    m.landedWalkable = false;
    hits_.clear();
    const float up = VerticalPass(m, vec3::kUp, lift + std::max(vertical, 0.0f));
    const float lifted = std::min(up, lift);
    if (walking) SlidePass(m, side);
    VerticalPass(m, vec3::kDown, lifted + std::max(-vertical, 0.0f));
    return lifted;
  };
  const float lift = walking && vertical <= 0.0f ? stepOffset_ : 0.0f;
  const float lifted = run(lift);
  // A lifted walk that ends higher is a step: keep it only if what it landed on is no higher than the
  // step offset above the ground the capsule started over (its bottom less the skin), and is walkable
  // ground or the rim of it. Otherwise walk again without lifting, so ledges and steep slopes cannot
  // be climbed.
  const float startGround = start.y - 0.5f * std::max(height_, 2.0f * radius_) - skinWidth_;
  if (lifted > 0.0f && m.pos.y > start.y + 1e-4f) {
    bool keep = m.landed && m.landPoint.y <= startGround + stepOffset_ + 1e-3f;
    if (keep && !m.landedWalkable) keep = WalkableRimAt(m, m.landPoint, Normalized(side));
    if (!keep) run(0.0f);
  }

  const Vec3 endFoot = m.pos - center_;
  t->SetPosition(endFoot);
  scene->ControllerMoved(s, m.pos);
  flags_ = m.flags;
  const float dt = Time::DeltaTime();
  velocity_ = dt > 0.0f ? (endFoot - startFoot) / dt : Vec3(0.0f);
  DeliverHits();
  return flags_;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
  const float dt = Time::DeltaTime();
  if (IsGrounded()) fallSpeed_ = 0.0f;
  const detail::PhysicsScene* scene = State()->scene;
  fallSpeed_ += (scene ? scene->Gravity().y : -9.81f) * dt;
  Move(Vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
  if (IsGrounded()) fallSpeed_ = 0.0f;
  return IsGrounded();
}

void CharacterController::DeliverHits() {
  if (hits_.empty() || !State()->scene) return;
  // Listeners may move this controller again: deliver from a private list, then hand its storage back.
  std::vector<PendingHit> hits;
  hits.swap(hits_);
  const Handle self = GetHandle();
  for (const PendingHit& h : hits) {
    if (!HandleTable::Resolve(self) || !State()->scene) break;
    Collider* other = h.collider.Get();
    if (!other) continue;
    const ControllerColliderHit hit{this, other, h.point, h.normal, h.moveDirection, h.moveLength};
    State()->scene->ForEachListener(GetObject(), nullptr,
                                    [&](PhysicsListener& l) { l.OnControllerColliderHit(hit); });
  }
  if (hits_.empty()) {
    hits.clear();
    hits_.swap(hits);
  }
}

}  // namespace eng
