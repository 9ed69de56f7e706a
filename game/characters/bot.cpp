// Bot: wandering from one random walkable point to the next.
#include "characters/bot.h"

#include "characters/nav_mesh_mover.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/nav/nav_mesh.h"

namespace game {

// Wanders by polling: while alive, each update asks the mover whether it has arrived, and only
// then is a new point drawn, snapped to the walkable mesh and given to the mover.
NavMeshMover* Bot::GetNavMeshMover() const {
  return navMeshMover.Get();
}

void Bot::Awake() {
  Character::Awake();
  // Needs the base Awake to have found the mover. Another kind of mover casts to null, and Tick
  // then does nothing.
  if (!navMeshMover) navMeshMover = dynamic_cast<NavMeshMover*>(Mover());
}

void Bot::OnUpdate() {
  Character::OnUpdate();
  if (!IsDead()) Tick();
}

void Bot::Tick() {
  NavMeshMover* m = navMeshMover.Get();
  if (m && m->IsReachedDestination()) UpdateDestination();
}

void Bot::UpdateDestination() {
  eng::Random& random = eng::Random::Global();
  const eng::Vec2 circle = random.InsideUnitCircle();
  // Scales the circle point, whose own length counts too: 0.5 long with a distance of 20 lands 10
  // units away.
  const float distance = static_cast<float>(random.Range(10, 30));
  const eng::Vec3 target = GetTransform()->Position() + eng::Vec3(circle.x, 0.0f, circle.y) * distance;
  const auto hit = eng::NavMesh::SamplePosition(target, 50.0f);
  if (!hit) {
    eng::Log::Info("Bot {} failed to find new position", GetObject()->Name());
    return;
  }
  if (NavMeshMover* m = navMeshMover.Get()) m->SetDestination(hit->position);
}

}  // namespace game
