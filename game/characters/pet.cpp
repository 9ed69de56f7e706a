// Pet: spawning from the catalogue, resting, catching up with the owner and idle actions.
#include "characters/pet.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/mover.h"
#include "characters/skin_changer.h"
#include "data/data_texture_skin.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/scene.h"
#include "eng/core/time.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/collider.h"
#include "eng/physics/physics.h"
#include "eng/pool/pool.h"
#include "eng/render/mesh_renderer.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"

namespace game {
namespace {

// Spawns pets from a pool and steers them by a target point and two timers. Spawn picks a
// catalogue and template, places the object and sets or clears its owner. Update then either
// rests, trying idle actions, or walks towards the target; reaching it picks a new target and
// starts another rest. When the owner gets too far from the target, a new one is picked and the
// rest is skipped. Bumping into an obstacle pulls the target back to the pet, which also leads to
// a new pick.
int ActionHash() {
  static const int id = eng::Animator::StringToHash("Action");
  return id;
}

// The owner's skin takes precedence; a null owner, or one without a skin or catalogue, falls back
// to the player data.
const DataTextureSkin* CatalogueFor(const Character* owner) {
  if (owner && owner->SkinCharacter() && owner->SkinCharacter()->dataTextureSkin) {
    return owner->SkinCharacter()->dataTextureSkin;
  }
  const GameManager* gm = GameManager::Instance();
  const PlayerDataManager* data = gm ? gm->playerDataManager.Get() : nullptr;
  return data ? data->dataTextureSkin : nullptr;
}

/// A random direction on the ground plane.
eng::Vec3 GroundDirection(eng::Random& random) {
  const float a = random.Range(0.0f, 360.0f) * eng::kDeg2Rad;
  return {std::cos(a), 0.0f, std::sin(a)};
}

}  // namespace

Character* Pet::Owner() const {
  return owner.Get();
}

Pet::Pet() = default;

// [SECTION] Spawning

Pet* Pet::Spawn(Character* owner, const eng::Vec3& ownerOffset, float maxDistanceFromOwner, int petId) {
  const DataTextureSkin* catalogue = CatalogueFor(owner);
  if (!catalogue) {
    eng::Log::Error("Pet::Spawn: no pet catalogue");
    return nullptr;
  }
  return Spawn(*catalogue, owner, ownerOffset, maxDistanceFromOwner, petId);
}

Pet* Pet::Spawn(int petId) {
  return Spawn(nullptr, eng::Vec3(0.0f), 5.0f, petId);
}

Pet* Pet::Spawn(const DataTextureSkin& catalogue, int petId) {
  return Spawn(catalogue, nullptr, eng::Vec3(0.0f), 5.0f, petId);
}

Pet* Pet::Spawn(const DataTextureSkin& catalogue, Character* owner, const eng::Vec3& ownerOffset,
                float maxDistanceFromOwner, int petId) {
  const int count = static_cast<int>(catalogue.pets.size());
  // Any negative id means a random pet; the check below still rejects an empty slot.
  if (petId < 0) petId = eng::Random::Global().Range(0, count);
  if (petId >= count || !catalogue.pets[static_cast<size_t>(petId)]) {
    eng::Log::Error("Pet::Spawn: no pet {} ({} pets)", petId, count);
    return nullptr;
  }
  eng::Pool* pool = eng::Pool::Current();
  if (!pool) return nullptr;
  const eng::Vec3 at = owner ? owner->GetTransform()->Position() + ownerOffset : eng::Vec3(0.0f);
  eng::Object* o = pool->Spawn(*catalogue.pets[static_cast<size_t>(petId)], at, eng::kIdentity);
  if (!o) return nullptr;
  if (LevelManager* level = LevelManager::Instance()) {
    // Moves the pooled object when it belongs to another scene, so the pet shares the level's
    // scene.
    if (eng::Scene* scene = level->GetObject()->GetScene(); scene && o->GetScene() != scene) {
      eng::World::Current()->MoveObjectToScene(o, *scene);
    }
  }
  Pet* pet = o->GetComponent<Pet>();
  if (!pet) {
    eng::Log::Error("Pet::Spawn: template of pet {} has no Pet", petId);
    // Handed back to the pool so that a failed spawn leaves no object behind.
    pool->Despawn(o);
    return nullptr;
  }
  if (owner) {
    pet->RegisterOwner(owner, ownerOffset, maxDistanceFromOwner);
    o->GetTransform()->SetLocalScale(owner->GetTransform()->LossyScale());
  } else {
    // A reused pet may still hold the owner of its previous use, which OnSpawned does not clear.
    pet->RemoveOwner();
  }
  return pet;
}

void Pet::RegisterOwner(Character* newOwner, const eng::Vec3& offset, float maxDistance) {
  owner = newOwner;
  ownerOffset = offset;
  maxDistanceFromOwner = maxDistance;
}

void Pet::RemoveOwner() {
  owner.Reset();
}

// [SECTION] Life

void Pet::Awake() {
  controller_ = GetObject()->GetComponent<eng::CharacterController>();
  animator_ = GetObject()->GetComponentInChildren<eng::Animator>(true);
  target = GetTransform()->Position();
  targetRotation = GetTransform()->Rotation();
}

// Resets what a reused pet carries over. With the target at its own position and both timers at
// zero, the next Update normally picks a fresh target and begins a rest.
void Pet::OnSpawned() {
  target = GetTransform()->Position();
  targetRotation = GetTransform()->Rotation();
  nextMoveTime = actionFinishTime = 0;
  canMove_ = true;
}

void Pet::Start() {
  eng::CharacterController* c = controller_.Get();
  const eng::MeshRenderer* r = GetObject()->GetComponentInChildren<eng::MeshRenderer>(true);
  if (!c || !r) return;
  const float height = r->WorldBounds().Size().y;
  if (height <= 0) return;
  // Half the height puts the capsule's base at the object's origin: a height of 0.6 gives a centre
  // at 0.3.
  c->SetCenter({0.0f, height * 0.5f, 0.0f});
  c->SetHeight(height);
  if (c->StepOffset() > height) c->SetStepOffset(height * eng::Length(GetTransform()->LossyScale()));
}

void Pet::Update() {
  if (!canMove_) return;
  const double now = eng::Time::CurrentTime();
  const Character* o = owner.Get();
  const eng::Vec3 position = GetTransform()->Position();
  // Measures from the target, not from the pet, so a pet already heading to a point near its owner
  // is left alone.
  if (o && eng::Distance(target, o->GetTransform()->Position()) >= maxDistanceFromOwner) {
    PickNewPosition();
    // Overrides the rest that PickNewPosition has just scheduled, so the pet sets off in this same
    // frame.
    nextMoveTime = now;
  }
  // Speed grows with the squared distance to the owner: 5 units away gives 25 / 5 + 2 = 7, and the
  // cap of 20 is reached at about 9.5 units.
  speed = o ? std::min(eng::LengthSq(position - o->GetTransform()->Position()) / 5.0f + 2.0f, 20.0f) : 10.0f;
  if (nextMoveTime > now) {
    SetRun(false);
    IdleAction();
    return;
  }
  // Takes the target's height so that only ground distance counts; the default 0.3 is squared,
  // about 0.55 units.
  const eng::Vec3 level{position.x, target.y, position.z};
  if (eng::LengthSq(level - target) < squaredStoppingDistance) {
    PickNewPosition();
  } else {
    MoveTowardsTarget();
  }
}

void Pet::PickNewPosition() {
  eng::Random& random = eng::Random::Global();
  SetRun(false);
  // The rest starts now, before the walk: Update idles until this time and then heads for the new
  // target.
  nextMoveTime = eng::Time::CurrentTime() + random.Range(minRestTime, maxRestTime);
  const float sign = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  const eng::Vec3 direction = GroundDirection(random) * sign;
  const eng::Vec3 position = GetTransform()->Position();
  if (const Character* o = owner.Get()) {
    target =
        o->GetTransform()->Position() + direction * random.Range(2.0f, maxDistanceFromOwner) + ownerOffset;
  } else {
    target = position + direction * random.Range(2.0f, randomRadius);
  }
  const eng::Vec3 facing{target.x - position.x, 0.0f, target.z - position.z};
  // Keeps the previous facing when the target is almost directly above or below, where no ground
  // direction exists.
  if (eng::LengthSq(facing) > 1e-8f) targetRotation = eng::LookRotation(facing);
}

void Pet::MoveTowardsTarget() {
  SetRun(true);
  eng::Transform* t = GetTransform();
  const float dt = eng::Time::DeltaTime();
  const eng::Vec3 position = t->Position();
  const eng::Vec3 flatTarget{target.x, position.y, target.z};
  // MoveTowards stops at the target, so a long frame cannot overshoot it.
  const eng::Vec3 step = eng::MoveTowards(position, flatTarget, speed * dt) - position;
  if (eng::CharacterController* c = controller_.Get(); c && c->IsActiveAndEnabled()) {
    // Gravity is added as a steady fall speed; no vertical velocity is accumulated between frames.
    c->Move(step + eng::Physics::Gravity() * dt);
  } else {
    t->Translate(step, true);
  }
  t->SetRotation(eng::RotateTowards(t->Rotation(), targetRotation, rotationSpeed * dt));
}

void Pet::IdleAction() {
  const double now = eng::Time::CurrentTime();
  if (actionFinishTime > now) return;
  // At the default 0.3, about 70% of checks play nothing and wait 0.3 s before trying again.
  if (eng::Random::Global().Value() > actionRatio) {
    actionFinishTime = now + 0.3;
    return;
  }
  if (eng::Animator* a = animator_.Get()) a->SetTrigger(ActionHash());
  actionFinishTime = now + 4.0;
  // Extends a rest about to end, giving the action at least one second before the pet walks off; a
  // longer rest is kept.
  nextMoveTime = std::max(nextMoveTime, now + 1.0);
}

void Pet::SetRun(bool run) {
  if (eng::Animator* a = animator_.Get()) a->SetBool(Mover::RunHash(), run);
}

void Pet::OnControllerColliderHit(const eng::ControllerColliderHit& hit) {
  if (!hit.collider || hit.collider->GetObject()->CompareTag("Pet")) return;
  // Contacts below the pet's origin, such as ground underfoot, are ignored. Otherwise the target
  // becomes the pet's own position, so Update sees it as reached once any rest is over.
  if (hit.point.y >= GetTransform()->Position().y) target = GetTransform()->Position();
}

}  // namespace game
