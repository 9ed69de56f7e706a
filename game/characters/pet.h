// Pet: the small companion that wanders near its owner, rests, plays idle actions and catches up when
// left behind.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"
#include "eng/physics/physics_listener.h"
#include "eng/pool/poolable.h"

namespace eng {
class Animator;
class CharacterController;
}  // namespace eng

namespace game {

class Character;
class DataTextureSkin;

/// Needs a CharacterController on its object and an Animator below it ("Run" bool, "Action" trigger).
/// Runs on game time.
class Pet : public eng::Behaviour, public eng::PhysicsListener, public eng::IPoolable {
 public:
  Pet();
  std::string TypeName() const override { return "Pet"; }

  // [SECTION] Spawning
  /// Pet `petId` (-1: a random one) of the owner's catalogue (its skin's, else the player data's), at the
  /// owner's position + offset, in the level's scene, scaled like the owner. nullptr (logged) when no
  /// catalogue or template is found.
  static Pet* Spawn(Character* owner, const eng::Vec3& ownerOffset, float maxDistanceFromOwner, int petId);
  /// A pet without owner (the shop's preview) in the level's scene.
  static Pet* Spawn(int petId);
  /// The same with an explicit catalogue; `owner` may be null.
  static Pet* Spawn(const DataTextureSkin& catalogue, Character* owner, const eng::Vec3& ownerOffset,
                    float maxDistanceFromOwner, int petId);
  static Pet* Spawn(const DataTextureSkin& catalogue, int petId);

  /// Follows `owner` within `maxDistance` of owner position + `offset`.
  void RegisterOwner(Character* owner, const eng::Vec3& offset, float maxDistance);
  /// Wanders alone within `randomRadius` of wherever it is.
  void RemoveOwner();
  Character* Owner() const;
  bool CanMove() const { return canMove_; }
  /// While false the pet does nothing each frame.
  void SetCanMove(bool value) { canMove_ = value; }
  const eng::Vec3& Target() const { return target; }
  double NextMoveTime() const { return nextMoveTime; }
  float CurrentSpeed() const { return speed; }

  // [SECTION] Tuning
  float minRestTime = 1.0f;
  float maxRestTime = 3.0f;
  /// Chance per idle check of playing an action.
  float actionRatio = 0.3f;
  float rotationSpeed = 360.0f;
  float squaredStoppingDistance = 0.3f;
  float randomRadius = 25.0f;

  void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;
  void OnSpawned() override;

 protected:
  void Awake() override;
  /// Fits the controller to the pet's first renderer.
  void Start() override;
  void Update() override;

 private:
  void PickNewPosition();
  void MoveTowardsTarget();
  void IdleAction();
  void SetRun(bool run);

  eng::Ref<eng::CharacterController> controller_;
  eng::Ref<eng::Animator> animator_;
  eng::Ref<Character> owner;
  eng::Vec3 ownerOffset{0.0f};
  float maxDistanceFromOwner = 5.0f;
  float speed = 10.0f;
  eng::Vec3 target{0.0f};
  eng::Quat targetRotation{1, 0, 0, 0};
  double nextMoveTime = 0;
  double actionFinishTime = 0;
  bool canMove_ = true;
};

}  // namespace game
