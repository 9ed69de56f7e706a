// NTFBot: the knife's chance and the wandering.
#include "modes/fight/ntf_bot.h"

#include "characters/nav_mesh_mover.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/nav/nav_mesh.h"
#include "eng/nav/nav_mesh_agent.h"
#include "flow/level_manager.h"
#include "modes/fight/killing_knife.h"

namespace game {

float NTFBot::KillChanceFor(int difficulty) {
  return static_cast<float>(difficulty) / 10.0f + 0.5f;
}

void NTFBot::Awake() {
  NTFCharacter::Awake();
  if (!navMeshAgent) navMeshAgent = dynamic_cast<NavMeshMover*>(Mover());
  TakeNumber(false);
  if (KillingKnife* k = knife.Get()) {
    k->killChance = KillChanceFor(PlayerDataManager::GetNTFLevelDifficulty());
  } else {
    eng::Log::Error("NTFBot::Awake: {} has no knife", GetObject()->Name());
  }
}

void NTFBot::OnUpdate() {
  NavMeshMover* mover = navMeshAgent.Get();
  if (IsDead() || !mover) return;
  if (eng::Animator* a = Animator()) a->SetBool(eng::Animator::StringToHash("Run"), true);
  // The agent carries the bot past its controller, so what it walks into is looked up here.
  if (const eng::NavMeshAgent* agent = mover->Agent()) KickWhatItWalksInto(agent->Velocity());
  if (!mover->IsReachedDestination()) return;
  eng::Random& random = eng::Random::Global();
  LevelManager* level = LevelManager::Instance();
  eng::Vec3 center = GetTransform()->Position();
  float radius = 0.0f;
  if (level && level->Characters().size() < 3 && level->Player()) {
    center = level->Player()->GetTransform()->Position();
    radius = static_cast<float>(random.Range(5, 10));
  } else {
    radius = static_cast<float>(random.Range(0, 30));
  }
  const eng::Vec2 circle = random.InsideUnitCircle();
  // Spots beyond the walls come back to the nearest walkable point.
  const eng::Vec3 target = center + eng::Vec3(circle.x, 0.0f, circle.y) * radius;
  if (const auto hit = eng::NavMesh::SamplePosition(target, 30.0f)) mover->SetDestination(hit->position);
}

}  // namespace game
