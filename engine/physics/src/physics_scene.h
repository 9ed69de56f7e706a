// The simulated world behind the physics components: Bullet objects, pair filtering, stepping, events.
//
// [SECTION] Bookkeeping records (one per collider, body and joint)
// [SECTION] PhysicsScene
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "eng/core/handle.h"
#include "eng/core/object.h"
#include "eng/physics/collider.h"
#include "eng/physics/collision.h"
#include "eng/physics/physics.h"
#include "eng/physics/physics_listener.h"
#include "eng/physics/physics_system.h"

namespace eng {
class Joint;
class PhysicsListener;
class CharacterController;
}  // namespace eng

namespace eng::detail {

// [SECTION] Bookkeeping records

enum class Motion : uint8_t { Static, Kinematic, Dynamic, Controller };

struct BodyState;
struct ColliderState;
class PhysicsScene;

/// Carried by every collision object we hand to Bullet (its user pointer): what filtering and events
/// need to know about it.
struct PhysObject {
  btCollisionObject* object = nullptr;
  ColliderState* collider = nullptr;  ///< the one collider of a standalone object
  BodyState* body = nullptr;          ///< the body this object is, or moves with
  Motion motion = Motion::Static;
  bool trigger = false;
  bool detect = true;
  uint32_t layers = 0;    ///< layer bits of its colliders
  uint32_t collides = 0;  ///< layers those colliders collide with
};

/// A world pose without scale.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
};

struct ColliderState {
  explicit ColliderState(Collider* owner) : owner(owner) {}
  ~ColliderState();
  ColliderState(const ColliderState&) = delete;
  ColliderState& operator=(const ColliderState&) = delete;

  Collider* owner;
  PhysicsScene* scene = nullptr;  ///< set while registered
  ColliderShape desc;             ///< as built
  std::unique_ptr<btCollisionShape> shape;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionObject> object;  ///< standalone (static, trigger, controller) only
  PhysObject info;
  BodyState* body = nullptr;  ///< attached body: a compound child when solid, a follower when a trigger
  int index = -1;             ///< slot in the scene's collider list
  uint64_t stamp = 0;         ///< transform stamp the Bullet pose was taken at
  Vec3 scale{1.0f};           ///< lossy scale the shape was built with
  float volume = 0.0f;
  int child = -1;                   ///< index in the body's compound while a solid child
  std::vector<Handle> ignoredWith;  ///< the partners of its ignore pairs
  bool controller = false;
  bool dirty = false;
  bool queued = false;
};

struct BodyState {
  explicit BodyState(Rigidbody* owner);
  ~BodyState();
  BodyState(const BodyState&) = delete;
  BodyState& operator=(const BodyState&) = delete;

  Rigidbody* owner;
  PhysicsScene* scene = nullptr;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape emptyShape;
  std::vector<ColliderState*> children;                ///< solid colliders, in compound order
  std::vector<ColliderState*> followers;               ///< triggers moving with the body
  btTransform principal = btTransform::getIdentity();  ///< centre-of-mass frame in the object's frame
  btVector3 inertia{1, 1, 1};
  PhysObject info;
  int index = -1;
  uint64_t stamp = 0;
  bool dirty = false;
  bool queued = false;
  bool hasTarget = false;
  Pose target;
  int depth = 0;
  bool awake = false;  ///< was active after the last step (its pose still needs writing back)
};

struct JointState {
  explicit JointState(Joint* owner) : owner(owner) {}
  ~JointState();
  JointState(const JointState&) = delete;
  JointState& operator=(const JointState&) = delete;

  Joint* owner;
  PhysicsScene* scene = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
  btTransform frameA = btTransform::getIdentity();  ///< in A's object frame
  btTransform frameB = btTransform::getIdentity();  ///< in B's object frame (world when B is absent)
  bool framesSet = false;
  bool dirty = true;
  int index = -1;
};

/// A sweep or ray result inside the engine.
struct QueryHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

// [SECTION] PhysicsScene

/// Bullet's world with the step driven from outside: a fixed step cut into equal substeps, with
/// forces held over the whole step and kinematic velocities taken over the whole step.
class SteppedWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void Advance(btScalar dt, int substeps) {
    saveKinematicState(dt);
    applyGravity();
    const btScalar h = dt / static_cast<btScalar>(substeps);
    for (int i = 0; i < substeps; ++i) internalSingleStepSimulation(h);
    clearForces();
  }
};

class PhysicsScene {
 public:
  explicit PhysicsScene(const PhysicsSettings& settings);
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  /// The scene of the current world, or nullptr.
  static PhysicsScene* Current();
  /// Current(), logging "{type}: no physics system in this world ({object})" when there is none.
  static PhysicsScene* ForComponent(const char* type, const Object* object);

  // Registration; components call these from OnEnable/OnDisable and setters.
  void AddCollider(ColliderState& c);
  void RemoveCollider(ColliderState& c);
  void ColliderChanged(ColliderState& c);
  void ColliderLayerChanged(ColliderState& c);
  void ColliderMaterialChanged(ColliderState& c);
  void ForgetCollider(ColliderState& c);  ///< destroyed: drop its ignore pairs
  void AddBody(BodyState& b);
  void RemoveBody(BodyState& b);
  /// Kinematic flag or collision detection changed; `fromRest` also stops the body.
  void BodyMotionChanged(BodyState& b, bool fromRest);
  void BodyLayerChanged(BodyState& b);
  void AddJoint(JointState& j);
  void RemoveJoint(JointState& j);
  void JointChanged(JointState& j);

  /// Rebuilds whatever registration or parameter changes left dirty.
  void Flush();
  /// Makes Bullet poses follow transforms that moved (and kinematic targets).
  void SyncTransforms();
  void Step(float dt);
  int64_t StepCount() const { return steps_; }

  // Bodies.
  static Pose ObjectPose(const Object& object);
  void TeleportBody(BodyState& b, const Pose& pose);
  /// A transform that is not finite (logged) goes back to the body's pose; true when that happened.
  bool RepairTransform(BodyState& b);
  void ApplyMotion(BodyState& b);

  // Controllers. A move first gathers what may block it, then sweeps against that list only.
  /// Collects the colliders that block controller `c` within `reach` of its capsule at `center`.
  void GatherBlockers(const ColliderState& c, const Vec3& center, float reach);
  /// Nearest gathered hit of the controller capsule swept from `from` along unit `dir` for `length`.
  std::optional<QueryHit> SweepController(const ColliderState& c, const Vec3& from, const Vec3& dir,
                                          float length);
  /// Pushes the capsule centred at `center` out of gathered colliders it penetrates; returns the new
  /// centre.
  Vec3 RecoverOverlap(const ColliderState& c, const Vec3& center);
  void ControllerMoved(ColliderState& c, const Vec3& center);

  // Queries.
  bool RaycastFirst(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                    QueryTriggerInteraction triggers, RaycastHit* hit);
  int RaycastMany(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                  QueryTriggerInteraction triggers, RaycastHit* results, int capacity,
                  std::vector<RaycastHit>* all);
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t mask,
                  QueryTriggerInteraction triggers, RaycastHit* hit);
  int OverlapSphere(const Vec3& center, float radius, uint32_t mask, QueryTriggerInteraction triggers,
                    Collider** results, int capacity, std::vector<Collider*>* all);
  int OverlapCapsule(const Vec3& p0, const Vec3& p1, float radius, uint32_t mask,
                     QueryTriggerInteraction triggers, Collider** results, int capacity);
  bool RaycastCollider(const ColliderState& c, const Vec3& origin, const Vec3& direction, float maxDistance,
                       RaycastHit* hit);
  Bounds ColliderBounds(const ColliderState& c) const;
  Vec3 ClosestPoint(const ColliderState& c, const Vec3& position) const;
  /// World pose of a collider's shape (its centre and rotation; upright shapes ignore rotation).
  static Pose ColliderPose(const ColliderState& c);
  /// Bullet pose of a collider's shape as the simulation sees it.
  btTransform ShapePose(const ColliderState& c) const;
  /// Nearest point of a body's colliders to `position` (exactly, or on their bounds).
  Vec3 BodyClosestPoint(const BodyState& b, const Vec3& position, bool exact) const;

  // Settings.
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);
  bool QueriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
  bool AutoSync() const { return autoSync_; }
  void SetAutoSync(bool on) { autoSync_ = on; }
  void IgnoreCollision(ColliderState& a, ColliderState& b, bool ignore);
  bool IsIgnored(const Collider* a, const Collider* b) const;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  uint32_t LayerRow(int layer) const { return layerRows_[layer]; }

  /// Pair test used by the broadphase: do these two objects make contacts or trigger events?
  bool ShouldPair(const PhysObject& a, const PhysObject& b) const;
  /// Does `other` block a controller whose object is `self`?
  bool Blocks(const PhysObject& self, const PhysObject& other) const;
  /// Calls `fn(listener)` for each enabled PhysicsListener on `first` and `second` (either may be
  /// null or equal), safely against changes made by the listeners.
  template <typename Fn>
  void ForEachListener(Object* first, Object* second, Fn&& fn);
  /// The component as a physics listener, or nullptr. The cross cast walks the type graph; its result
  /// depends only on the component's most-derived type, so that walk happens once per type.
  PhysicsListener* AsListener(Component* c);
  /// The collider of `info` nearest to a world point (its only one for standalone objects).
  Collider* ColliderAt(const PhysObject& info, const btVector3& point) const;

  /// Does a query with this mask and trigger rule see the object (or collider) `info` describes?
  bool AcceptsQuery(const PhysObject& info, uint32_t mask, QueryTriggerInteraction triggers) const;

  /// The broadphase's ray and box walks for a query that only sees objects on `mask`'s layers. The
  /// broadphase keeps objects in two trees: those that moved lately and those at rest (a static solid
  /// is filed there once it has stood still for two passes). When no layer of `mask` can have an
  /// object among the moving ones (a walk of the obstacles past a running crowd), only the resting
  /// tree is walked: the same objects are offered in the same order as by a walk of both.
  void WalkRay(const btVector3& from, const btVector3& to, uint32_t mask, btBroadphaseRayCallback& callback);
  void WalkAabb(const btVector3& lo, const btVector3& hi, uint32_t mask, btBroadphaseAabbCallback& callback);

 private:
  struct PairFilter : btOverlapFilterCallback {
    const PhysicsScene* scene = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };
  struct PairRecord {
    uint64_t key = 0;
    bool trigger = false;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Handle ha;
    Handle hb;
    uint32_t contactBegin = 0;
    uint32_t contactCount = 0;
    Vec3 impulse{0.0f};           ///< on a
    Vec3 relativeVelocity{0.0f};  ///< a minus b
  };
  enum class EventKind : uint8_t { Enter, Stay, Exit };
  struct PendingEvent {
    EventKind kind;
    PairRecord pair;
  };
  struct RawContact {
    uint32_t record;
    ContactPoint point;
  };
  struct SweepTarget {
    const ColliderState* collider;
    const btCollisionObject* object;
    btTransform pose;
    btVector3 lo;  ///< the shape's bounds at `pose`
    btVector3 hi;
  };

  void BuildCollider(ColliderState& c);
  void DetachCollider(ColliderState& c);
  void AttachCollider(ColliderState& c);
  void RebuildBody(BodyState& b);
  void RefileBody(BodyState& b);
  void AddToWorld(BodyState& b);
  bool AllIgnored(const PhysObject& a, const PhysObject& b) const;
  static Vec3 VelocityOf(const Collider* c);
  void RefileObject(btCollisionObject* object, bool isBody);
  void RefileCollider(ColliderState& c);
  void UpdateColliderInfo(ColliderState& c);
  void UpdateBodyInfo(BodyState& b);
  void MarkDirty(ColliderState& c);
  void MarkDirty(BodyState& b);
  void BuildJoint(JointState& j);
  void ReleaseJoint(JointState& j);
  void MarkJointsOf(const BodyState& b);
  BodyState* FindBody(const Collider& c) const;
  void WriteBack();
  void GatherContacts();
  void DeliverStepEvents();
  void Deliver(const PendingEvent& e, std::span<const ContactPoint> contactsA,
               std::span<const ContactPoint> contactsB);
  void EndPairsOf(const Collider* c);
  void PrepareQuery();
  /// Something may have joined the broadphase's moving tree or changed its layers.
  void WorldChanged() { ++worldChanges_; }
  /// Layers that may have objects in the moving tree: every object that is not a static solid at
  /// rest, by the broadphase's own filing.
  uint32_t MovingTreeLayers();
  static uint64_t PairKey(const Collider* a, const Collider* b);
  static uint64_t PairKey(uint32_t a, uint32_t b);

  template <typename T>
  static void SwapRemove(std::vector<T*>& list, T* item);
  /// Marks a record dirty and queues it once for the next Flush.
  template <typename T>
  static void Queue(std::vector<T*>& list, T& item);

  PhysicsSettings settings_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<SteppedWorld> world_;
  PairFilter filter_;

  std::vector<ColliderState*> colliders_;
  std::vector<BodyState*> bodies_;
  std::vector<JointState*> joints_;
  std::vector<ColliderState*> dirtyColliders_;
  std::vector<BodyState*> dirtyBodies_;
  bool jointsDirty_ = false;
  std::vector<BodyState*> writeOrder_;

  uint32_t layerRows_[32];
  std::unordered_map<uint64_t, std::pair<Handle, Handle>> ignoredPairs_;
  std::unordered_map<const std::type_info*, std::ptrdiff_t> listenerOffsets_;  ///< see AsListener

  std::vector<PairRecord> touching_;  ///< pairs touching after the last step, sorted by key
  std::vector<PairRecord> current_;
  std::vector<RawContact> rawContacts_;
  std::vector<ContactPoint> contactsA_;
  std::vector<ContactPoint> contactsB_;
  std::unordered_map<uint64_t, uint32_t> pairIndex_;
  std::vector<PendingEvent> events_;
  std::vector<SweepTarget> blockers_;
  std::vector<std::vector<std::pair<Handle, PhysicsListener*>>> listenerBuffers_;
  int listenerDepth_ = 0;

  uint64_t worldChanges_ = 1;
  uint64_t movingLayersAt_ = 0;    ///< worldChanges_ when movingLayers_ was taken
  int64_t movingLayersStep_ = -1;  ///< and the step
  bool staticMoving_ = false;      ///< some static solid was still in the moving tree then
  uint32_t movingLayers_ = ~0u;
  btAlignedObjectArray<const btDbvtNode*> walkStack_;

  Vec3 gravity_;
  bool queriesHitTriggers_ = true;
  bool autoSync_ = false;
  int64_t steps_ = 0;
};

template <typename Fn>
void PhysicsScene::ForEachListener(Object* first, Object* second, Fn&& fn) {
  if (second == first) second = nullptr;
  if (static_cast<int>(listenerBuffers_.size()) <= listenerDepth_) listenerBuffers_.emplace_back();
  auto& buffer = listenerBuffers_[static_cast<size_t>(listenerDepth_)];
  buffer.clear();
  for (Object* o : {first, second}) {
    if (!o) continue;
    for (const auto& comp : o->Components()) {
      if (!comp->IsActiveAndEnabled()) continue;
      if (auto* l = AsListener(comp.get())) buffer.emplace_back(comp->GetHandle(), l);
    }
  }
  if (buffer.empty()) return;
  ++listenerDepth_;
  // Index, not iterator: a nested delivery may grow listenerBuffers_ and move this buffer.
  const size_t depth = static_cast<size_t>(listenerDepth_ - 1);
  for (size_t i = 0; i < listenerBuffers_[depth].size(); ++i) {
    const auto [handle, listener] = listenerBuffers_[depth][i];
    auto* comp = static_cast<Component*>(HandleTable::Resolve(handle));
    if (!comp || !comp->IsActiveAndEnabled()) continue;
    fn(*listener);
  }
  --listenerDepth_;
}

}  // namespace eng::detail
