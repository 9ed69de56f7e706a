// Revive spot: hazard areas of the field and the search for the nearest clear ground.
#include "modes/redlight/revive_spot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/physics/collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/physics.h"
#include "modes/redlight/obstacles/moving_trap.h"
#include "modes/redlight/obstacles/spinner.h"
#include "modes/redlight/obstacles/trap_spike.h"
#include "modes/redlight/powerups/mine.h"

namespace game {
namespace {

/// Room kept between a hazard's reach and a standing contestant's centre, units.
constexpr float kStandClear = 1.0f;
/// Ring spacing and points per ring of the search.
constexpr float kRingStep = 0.5f;
constexpr int kPointsPerRing = 24;
/// How far short of the finish line a revived player stands, units.
constexpr float kShortOfFinish = 1.5f;

eng::Vec2 Flat(const eng::Vec3& p) {
  return {p.x, p.z};
}

/// How far the colliders at and below `object` reach round `centre` on the ground.
float Reach(const eng::Object& object, const eng::Vec3& centre) {
  float reach = 0.0f;
  for (eng::Collider* c : object.GetComponentsInChildren<eng::Collider>()) {
    const eng::Bounds b = c->GetBounds();
    const eng::Vec2 offset = glm::abs(Flat(b.center) - Flat(centre)) + eng::Vec2(b.extents.x, b.extents.z);
    reach = std::max(reach, glm::length(offset));
  }
  return reach;
}

bool Standable(const eng::Vec3& p) {
  constexpr uint32_t kGround = eng::LayerMask::Bit(eng::layers::kDefault);
  constexpr uint32_t kSolid = kGround | eng::LayerMask::Bit(layers::kObstacle);
  if (!eng::Physics::Raycast(p + eng::vec3::kUp * 3.0f, eng::vec3::kDown, 6.0f, kGround,
                             eng::QueryTriggerInteraction::Ignore)) {
    return false;
  }
  // A standing contestant's body, kept clear of walls and cover.
  return !eng::Physics::CheckSphere(p + eng::vec3::kUp * 1.0f, 0.5f, kSolid,
                                    eng::QueryTriggerInteraction::Ignore);
}

}  // namespace

bool HazardArea::Contains(const eng::Vec3& point) const {
  const eng::Vec2 p = Flat(point);
  const eng::Vec2 ab = b - a;
  const float lengthSq = glm::dot(ab, ab);
  const float t = lengthSq > eng::kEpsilon ? std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t)) < radius;
}

std::vector<HazardArea> FieldHazardAreas() {
  std::vector<HazardArea> areas;
  eng::World* world = eng::World::Current();
  if (!world) return areas;
  for (MovingTrap* saw : world->FindObjectsOfType<MovingTrap>()) {
    const eng::Vec3 at = saw->GetTransform()->Position();
    const float reach = Reach(*saw->GetObject(), at) + kStandClear;
    areas.push_back({Flat(saw->LeftPos()), Flat(saw->RightPos()), reach});
  }
  for (TrapSpike* plate : world->FindObjectsOfType<TrapSpike>()) {
    const eng::Vec3 at = plate->GetTransform()->Position();
    areas.push_back({Flat(at), Flat(at), Reach(*plate->GetObject(), at) + kStandClear});
  }
  for (Spinner* spinner : world->FindObjectsOfType<Spinner>()) {
    const eng::Vec3 at = spinner->GetTransform()->Position();
    const float reach = Reach(*spinner->GetObject(), at);
    if (reach > 0.0f) areas.push_back({Flat(at), Flat(at), reach + kStandClear});
  }
  for (Mine* mine : world->FindObjectsOfType<Mine>()) {
    const eng::Vec3 at = mine->GetTransform()->Position();
    areas.push_back({Flat(at), Flat(at), mine->explosionArea + kStandClear});
  }
  return areas;
}

eng::Vec3 NearestClearSpot(const eng::Vec3& deathPoint, const std::vector<HazardArea>& areas, float finishZ,
                           float maxDistance) {
  const auto clear = [&](const eng::Vec3& p) {
    if (p.z > finishZ - kShortOfFinish) return false;
    if (std::any_of(areas.begin(), areas.end(), [&](const HazardArea& a) { return a.Contains(p); }))
      return false;
    return Standable(p);
  };
  if (clear(deathPoint)) return deathPoint;
  for (float r = kRingStep; r <= maxDistance + 1e-3f; r += kRingStep) {
    // Back towards the start first at each distance: away from the doll and the line.
    for (int i = 0; i < kPointsPerRing; ++i) {
      const int k = (i % 2 == 0 ? i / 2 : kPointsPerRing - 1 - i / 2);
      const float angle = std::numbers::pi_v<float> + 2.0f * std::numbers::pi_v<float> *
                                                          static_cast<float>(k) /
                                                          static_cast<float>(kPointsPerRing);
      const eng::Vec3 p = deathPoint + eng::Vec3(std::sin(angle), 0.0f, std::cos(angle)) * r;
      if (clear(p)) return p;
    }
  }
  return deathPoint;
}

}  // namespace game
