// PhysicsScene: registration of colliders, bodies and joints, their rebuilds, transform sync and stepping.
//
// [SECTION] Records and construction
// [SECTION] Colliders
// [SECTION] Bodies
// [SECTION] Joints
// [SECTION] Filtering and settings
// [SECTION] Stepping
#include "physics_scene.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "bt_math.h"
#include "checks.h"
#include "eng/core/log.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/joint.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/mesh_collider.h"
#include "eng/physics/rigidbody.h"

namespace eng::detail {

// [SECTION] Records and construction

namespace {

// Mean of the two surfaces in place of Bullet's default product: 0.4 against 0.8 gives 0.6, where
// the product would give 0.32.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
// Averaged like friction, so a bouncy surface (1.0) on a dead one (0.0) still returns 0.5; a
// product would cancel it to 0.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// The absolute value keeps a mirrored object (negative scale) from producing negative extents.
// BuildCollider stores the result and SyncTransforms compares against it to detect a resize.
Vec3 AbsScale(const Transform& t) {
  return glm::abs(t.LossyScale());
}

float MaxOf(float a, float b) {
  return a > b ? a : b;
}

// Bodies sleep below these speeds (units/s and rad/s) held for Bullet's deactivation time.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;
constexpr btScalar kJointErrorReduction = 0.6f;

}  // namespace

ColliderState::~ColliderState() = default;
BodyState::BodyState(Rigidbody* o) : owner(o) {}
BodyState::~BodyState() = default;
JointState::~JointState() = default;

// Out-of-range settings are replaced by the defaults, not clamped to the nearest bound: a substep
// rate of 30 becomes 150, not 60. The world keeps raw pointers to the dispatcher, broadphase,
// solver and configuration, so those must outlive it.
PhysicsScene::PhysicsScene(const PhysicsSettings& settings)
    : settings_(settings),
      dispatcher_(&config_),
      world_(std::make_unique<SteppedWorld>(&dispatcher_, &broadphase_, &solver_, &config_)) {
  if (settings_.substepRate < 60 || settings_.substepRate > 1000) {
    Log::Error("PhysicsSystem: substep rate out of range ({}); using 150", settings_.substepRate);
    settings_.substepRate = 150;
  }
  if (settings_.solverIterations < 1 || settings_.solverIterations > 100) {
    Log::Error("PhysicsSystem: solver iterations out of range ({}); using 10", settings_.solverIterations);
    settings_.solverIterations = 10;
  }
  // PairFilter dereferences this pointer for each candidate pair, so it is set before the callback
  // is installed.
  filter_.scene = this;
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  // Bullet then refreshes bounds during a step just for active objects. Code that moves an object
  // by hand therefore has to call updateSingleAabb itself, as TeleportBody and SyncTransforms do.
  world_->setForceUpdateAllAabbs(false);
  world_->getSolverInfo().m_numIterations = settings_.solverIterations;
  // Joints correct drift harder than Bullet's default (0.2): ragdoll chains then stay within about a
  // centimetre at the default substep rate, even while whipping around.
  world_->getSolverInfo().m_erp = kJointErrorReduction;
  // These two callbacks are Bullet globals, so they apply to any Bullet world in the process and
  // stay installed after this scene is gone.
  gCalculateCombinedFrictionCallback = &AverageFriction;
  gCalculateCombinedRestitutionCallback = &AverageRestitution;
  // One 32-bit row per layer, bit b of row a meaning that a collides with b. All pairs start
  // enabled; IgnoreLayerCollision clears bits.
  std::fill(std::begin(layerRows_), std::end(layerRows_), LayerMask::kEverything);
  queriesHitTriggers_ = settings_.queriesHitTriggers;
  SetGravity(settings_.gravity);
}

// Teardown runs from dependents to what they depend on: constraints refer to rigid bodies, and
// collision objects must leave the world before they are freed. The states belong to their
// components and survive, so each is reset to an unregistered condition.
PhysicsScene::~PhysicsScene() {
  // Normally empty by now (scenes unload before systems go); let go of whatever is left.
  for (JointState* j : joints_) {
    ReleaseJoint(*j);
    j->scene = nullptr;
    j->index = -1;
  }
  for (ColliderState* c : colliders_) {
    if (c->object) world_->removeCollisionObject(c->object.get());
    c->object.reset();
    c->body = nullptr;
    c->child = -1;
    c->scene = nullptr;
    c->index = -1;
    // The dirty lists die with the scene. A flag left set would make Queue believe the item is
    // already listed if it is later added to another scene, and it would then not be built.
    c->queued = false;
  }
  for (BodyState* b : bodies_) {
    world_->removeRigidBody(b->rb.get());
    b->children.clear();
    b->followers.clear();
    b->rb.reset();
    b->compound.reset();
    b->scene = nullptr;
    b->index = -1;
    b->queued = false;
  }
  // Released by hand so that the world is gone before the members it points to are destroyed.
  world_.reset();
}

PhysicsScene* PhysicsScene::Current() {
  PhysicsSystem* system = PhysicsSystem::Get();
  return system ? &system->Scene() : nullptr;
}

// Same as Current, but logs when there is no physics system. The result can still be null, so
// callers have to check it; a null object is tolerated and printed as "?".
PhysicsScene* PhysicsScene::ForComponent(const char* type, const Object* object) {
  PhysicsScene* scene = Current();
  if (!scene)
    Log::Error("{}: no physics system in this world ({})", type, object ? object->Name() : std::string("?"));
  return scene;
}

// Constant-time removal that does not keep the list order. Removing A from [A, B, C] gives [C, B]
// with C's index changed from 2 to 0. The guard checks that the slot really holds the item, so a
// stale index or a second removal does nothing.
template <typename T>
void PhysicsScene::SwapRemove(std::vector<T*>& list, T* item) {
  const int i = item->index;
  if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != item) return;
  list[static_cast<size_t>(i)] = list.back();
  list[static_cast<size_t>(i)]->index = i;
  list.pop_back();
  // Cleared last: when the item is itself the final element, the line that re-indexes the moved
  // element has just written to it.
  item->index = -1;
}

Pose PhysicsScene::ObjectPose(const Object& object) {
  const Transform* t = object.GetTransform();
  return {t->Position(), t->Rotation()};
}

// Upright shapes ignore the object's rotation and scale: their centre is a plain world-space
// offset and their rotation is identity. For other shapes the centre goes through the full
// transform.
Pose PhysicsScene::ColliderPose(const ColliderState& c) {
  const Transform* t = c.owner->GetTransform();
  if (c.desc.upright) return {t->Position() + c.desc.center, Quat(1, 0, 0, 0)};
  return {t->TransformPoint(c.desc.center), t->Rotation()};
}

// Answers from the most current source available: the collider's own Bullet object, else its slot
// in the body's compound, else the transform when nothing is built yet. Compound children are
// stored relative to the centre-of-mass frame, which is the body's world transform, so the plain
// product is the shape's world pose.
btTransform PhysicsScene::ShapePose(const ColliderState& c) const {
  if (c.object) return c.object->getWorldTransform();
  if (c.body && c.body->compound && c.child >= 0 && c.child < c.body->compound->getNumChildShapes()) {
    return c.body->rb->getWorldTransform() * c.body->compound->getChildTransform(c.child);
  }
  const Pose p = ColliderPose(c);
  return ToBt(p.position, p.rotation);
}

// [SECTION] Colliders

template <typename T>
void PhysicsScene::Queue(std::vector<T*>& list, T& item) {
  // The two flags differ: dirty means work is needed, queued means the pointer is in the list.
  // Keeping them apart lets repeated changes cost one entry and one rebuild.
  item.dirty = true;
  if (!item.queued) {
    item.queued = true;
    list.push_back(&item);
  }
}

void PhysicsScene::MarkDirty(ColliderState& c) {
  Queue(dirtyColliders_, c);
}

// Registers the collider without building anything; its shape and Bullet object appear at the next
// Flush. The controller flag makes AttachCollider ignore bodies further up the hierarchy.
void PhysicsScene::AddCollider(ColliderState& c) {
  c.scene = this;
  c.index = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.controller = dynamic_cast<CharacterController*>(c.owner) != nullptr;
  MarkDirty(c);
}

void PhysicsScene::RemoveCollider(ColliderState& c) {
  if (c.scene != this) return;
  // The handle is taken before the exit events go out because the collider may not exist
  // afterwards, and reading it then would be a use after free.
  const Handle self = c.owner->GetHandle();
  EndPairsOf(c.owner);
  // A listener of those exits may have destroyed the collider or taken it out already.
  if (!HandleTable::Resolve(self) || c.scene != this) return;
  DetachCollider(c);
  SwapRemove(colliders_, &c);
  // The list holds raw pointers, so the entry has to go before the owner can be freed. The search
  // is linear and is therefore skipped when the flag says there is nothing to find.
  if (c.queued) std::erase(dirtyColliders_, &c);
  c.queued = false;
  c.dirty = false;
  c.scene = nullptr;
}

void PhysicsScene::ColliderChanged(ColliderState& c) {
  if (c.scene == this) MarkDirty(c);
}

// A collider with its own Bullet object takes the new values in place. One inside a compound
// cannot, since Bullet keeps a single friction and restitution per body; the body is queued and
// RebuildBody picks the values again.
void PhysicsScene::ColliderMaterialChanged(ColliderState& c) {
  if (c.scene != this) return;
  const Collider& col = *c.owner;
  if (c.object) {
    c.object->setFriction(col.Friction());
    c.object->setRestitution(col.Bounciness());
  } else if (c.body) {
    MarkDirty(*c.body);
  }
}

// A dirty collider is skipped because its pending rebuild refreshes the filter data anyway. For a
// compound child the collider's info must be updated first, as RefileBody merges the children's
// layer bits into the body's.
void PhysicsScene::ColliderLayerChanged(ColliderState& c) {
  if (c.scene != this || c.dirty) return;
  if (c.object) {
    RefileCollider(c);
  } else if (c.body) {
    UpdateColliderInfo(c);
    RefileBody(*c.body);
  }
}

// Walks from the collider's own object towards the root and returns the nearest Rigidbody
// registered with this scene. A body that is not registered is passed over, so the collider can
// attach to one higher up.
BodyState* PhysicsScene::FindBody(const Collider& c) const {
  for (const Object* o = c.GetObject(); o; o = o->Parent()) {
    if (auto* rb = o->GetComponent<Rigidbody>()) {
      if (rb->State()->scene == this) return rb->State();
    }
  }
  return nullptr;
}

// Refreshes the record that the pair filter reads. It depends on c.object and c.body, so it must
// run after either changes. The object's layer indexes layerRows_ directly and has to be within 0
// to 31.
void PhysicsScene::UpdateColliderInfo(ColliderState& c) {
  WorldChanged();
  const int layer = c.owner->GetObject()->Layer();
  // Left null for a solid inside a compound: Bullet sees the body there, and AllIgnored then walks
  // the body's children instead.
  c.info.collider = c.object ? &c : nullptr;
  c.info.body = c.body;
  c.info.object = c.object.get();
  c.info.trigger = c.owner->IsTrigger();
  c.info.layers = LayerMask::Bit(layer);
  c.info.collides = layerRows_[layer];
  if (c.controller) {
    c.info.motion = Motion::Controller;
    c.info.detect = true;
  } else if (c.body) {
    c.info.motion = c.body->info.motion;
    c.info.detect = c.body->owner->DetectCollisions();
  } else {
    c.info.motion = Motion::Static;
    c.info.detect = true;
  }
}

// Builds the shape from the component's current description and scale. Call DetachCollider first,
// because a Bullet object or compound may still point to the old shape. The shape is freed before
// the mesh array and the vectors, since a triangle mesh shape refers to both. When no shape can be
// built it stays null and AttachCollider leaves the collider out.
void PhysicsScene::BuildCollider(ColliderState& c) {
  c.shape.reset();
  c.meshArray.reset();
  c.meshVertices.clear();
  c.meshIndices.clear();
  const ColliderShape d = c.owner->Shape();
  c.desc = d;
  c.scale = d.upright ? Vec3(1.0f) : AbsScale(*c.owner->GetTransform());
  const Vec3 s = c.scale;
  constexpr float kMinExtent = 1e-4f;
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet wants half extents: size 2 at scale 3 gives 3. The lower limit keeps a flat box
      // from having zero thickness and zero volume, and volume decides its share of the body's
      // mass.
      const Vec3 half = glm::max(glm::abs(d.size) * s * 0.5f, Vec3(kMinExtent));
      c.shape = std::make_unique<btBoxShape>(ToBt(half));
      c.volume = 8.0f * half.x * half.y * half.z;
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A Bullet sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5 at
      // scale (1, 2, 3) becomes 1.5.
      const float r = MaxOf(std::abs(d.radius) * MaxOf(s.x, MaxOf(s.y, s.z)), kMinExtent);
      c.shape = std::make_unique<btSphereShape>(r);
      c.volume = 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(d.direction, 0, 2);
      const float across = axis == 0 ? MaxOf(s.y, s.z) : axis == 1 ? MaxOf(s.x, s.z) : MaxOf(s.x, s.y);
      const float r = MaxOf(std::abs(d.radius) * across, kMinExtent);
      // Bullet's capsule height excludes the two caps. Height 2 with radius 0.5 leaves a cylinder
      // of 1; height 0.8 with the same radius would give -0.2 and is held at 0, which makes a
      // sphere.
      const float cylinder = MaxOf(std::abs(d.height) * s[axis] - 2.0f * r, 0.0f);
      if (axis == 0) {
        c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      } else if (axis == 1) {
        c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      } else {
        c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      }
      c.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ColliderShape::Kind::Mesh: {
      const MeshData* mesh = d.mesh;
      // Fewer than one triangle or no vertices: the collider stays registered but has no shape, so
      // it takes no part until it changes.
      if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) return;
      // Triggers count as having no body here because they are not placed in a compound, so a
      // non-convex trigger mesh keeps its triangles even below a dynamic body. Kinematic bodies
      // keep them too.
      BodyState* body = c.owner->IsTrigger() ? nullptr : FindBody(*c.owner);
      bool convex = d.convex;
      if (!convex && body && !body->owner->IsKinematic()) {
        Log::Warning("MeshCollider: a non-convex mesh on a dynamic body collides as its hull ({})",
                     c.owner->GetObject()->Name());
        convex = true;
      }
      Vec3 lo(1e30f);
      Vec3 hi(-1e30f);
      for (const Vec3& v : mesh->vertices) {
        lo = glm::min(lo, v * s);
        hi = glm::max(hi, v * s);
      }
      const Vec3 ext = glm::max(hi - lo, Vec3(kMinExtent));
      // A rough volume, half of the scaled bounding box: 2 x 1 x 1 counts as 1. It serves for
      // sharing mass between the colliders of a body.
      c.volume = ext.x * ext.y * ext.z * 0.5f;
      if (convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false postpones the bounds update, which would otherwise run once per vertex;
        // the call after the loop does it once for all points.
        for (const Vec3& v : mesh->vertices) hull->addPoint(ToBt(v * s), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        hull->initializePolyhedralFeatures();
        c.shape = std::move(hull);
      } else {
        // Bullet does not copy this data. The indexed mesh below points into both vectors, so they
        // must not be resized or freed while the shape exists. Vertices are stored already scaled,
        // which is why a scale change needs a rebuild.
        c.meshVertices.reserve(mesh->vertices.size() * 3);
        for (const Vec3& v : mesh->vertices) {
          const Vec3 w = v * s;
          c.meshVertices.insert(c.meshVertices.end(), {w.x, w.y, w.z});
        }
        c.meshIndices.assign(mesh->indices.begin(), mesh->indices.end());
        btIndexedMesh part;
        // Integer division drops an incomplete last triangle: 7 indices give 2 triangles.
        part.m_numTriangles = static_cast<int>(c.meshIndices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(c.meshIndices.data());
        part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
        part.m_numVertices = static_cast<int>(mesh->vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(c.meshVertices.data());
        part.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
        c.meshArray = std::make_unique<btTriangleIndexVertexArray>();
        c.meshArray->addIndexedMesh(part, PHY_INTEGER);
        c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshArray.get(), true);
      }
      break;
    }
  }
}

// A solid below a body joins that body's compound and gets no Bullet object of its own. Triggers,
// static colliders and controllers each get one. Expects a detached collider whose shape has just
// been built.
void PhysicsScene::AttachCollider(ColliderState& c) {
  if (!c.shape) return;
  BodyState* body = c.controller ? nullptr : FindBody(*c.owner);
  const bool trigger = c.owner->IsTrigger();
  c.body = body;
  if (body && !trigger) {
    // The slot in the compound is not known until RebuildBody assigns it; the body is queued for
    // that below.
    c.child = -1;
    body->children.push_back(&c);
    UpdateColliderInfo(c);
    MarkDirty(*body);
    return;
  }
  const Pose p = ColliderPose(c);
  if (!Finite(p.position, "PhysicsSystem: collider transform", "position") ||
      !Finite(p.rotation, "PhysicsSystem: collider transform", "rotation")) {
    c.body = nullptr;  // left out of the world until it changes again
    return;
  }
  // Followers are triggers tied to a body. They are separate Bullet objects, so SyncTransforms
  // moves them from their transforms, while the link still lets the filter skip pairs with their
  // own body.
  if (body) body->followers.push_back(&c);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape.get());
  object->setWorldTransform(ToBt(p.position, p.rotation));
  object->setInterpolationWorldTransform(object->getWorldTransform());
  c.object = std::move(object);
  // Has to come after c.object and c.body are set, and before the flags, which are chosen from the
  // motion computed here.
  UpdateColliderInfo(c);
  int flags = c.info.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                              : btCollisionObject::CF_KINEMATIC_OBJECT;
  // Overlaps are still detected, but the solver does not push anything apart.
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  c.object->setFriction(c.owner->Friction());
  c.object->setRestitution(c.owner->Bounciness());
  // Must be set before the object enters the world: PairFilter rejects objects without a user
  // pointer.
  c.object->setUserPointer(&c.info);
  // Full group and mask bits, since the installed filter callback replaces Bullet's own mask test
  // and makes the decision from PhysObject.
  world_->addCollisionObject(c.object.get(), -1, -1);
  WorldChanged();
  // Static solids are never stepped (dynamic bodies wake pairs with them); the others must stay awake
  // so their pairs are tested even when nothing dynamic is near.
  const bool idle = c.info.motion == Motion::Static && !trigger;
  c.object->forceActivationState(idle ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  // Remembers the transform version this pose came from, so SyncTransforms leaves the object alone
  // until the transform changes again.
  c.stamp = c.owner->GetTransform()->ChangeStamp();
}

// Takes the collider out of Bullet and out of its body while leaving it registered and its shape
// alive. The body is queued because its mass distribution may have changed. RemoveCollider,
// RemoveBody and Flush rely on this before they unregister or rebuild.
void PhysicsScene::DetachCollider(ColliderState& c) {
  if (c.object) {
    world_->removeCollisionObject(c.object.get());
    c.object.reset();
  }
  if (BodyState* b = c.body) {
    if (c.child >= 0 && b->compound && c.child < b->compound->getNumChildShapes()) {
      // Keep the compound free of a shape that may be freed before the body is rebuilt; the compound
      // swaps the last child into the hole, and so does the children list.
      const int i = c.child;
      b->compound->removeChildShapeByIndex(i);
      if (i < static_cast<int>(b->children.size()) - 1) {
        b->children[static_cast<size_t>(i)] = b->children.back();
        b->children[static_cast<size_t>(i)]->child = i;
      }
      b->children.pop_back();
    } else {
      std::erase(b->children, &c);
    }
    std::erase(b->followers, &c);
    MarkDirty(*b);
    c.body = nullptr;
  }
  c.child = -1;
  c.info.object = nullptr;
}

// Removing and re-adding destroys the object's broadphase pairs and creates them anew through the
// filter. That is how changed layers or ignore rules reach pairs that already exist.
void PhysicsScene::RefileObject(btCollisionObject* object, bool isBody) {
  WorldChanged();
  if (isBody) {
    auto* rb = static_cast<btRigidBody*>(object);
    world_->removeRigidBody(rb);
    world_->addRigidBody(rb, -1, -1);
    return;
  }
  const int state = object->getActivationState();
  world_->removeCollisionObject(object);
  world_->addCollisionObject(object, -1, -1);
  // Forced, because the ordinary setter does not overwrite DISABLE_DEACTIVATION. Idle static
  // objects thus stay asleep and the others stay awake.
  object->forceActivationState(state);
}

void PhysicsScene::RefileCollider(ColliderState& c) {
  if (!c.object) return;
  UpdateColliderInfo(c);
  RefileObject(c.object.get(), false);
}

// A faster dynamic_cast. The distance from the Component part to the PhysicsListener part is the
// same for all objects of one dynamic type, so it is measured once per type and then added to the
// pointer. Types that are not listeners are cached too, under a sentinel, because 0 and negative
// values are possible real offsets.
PhysicsListener* PhysicsScene::AsListener(Component* c) {
  constexpr std::ptrdiff_t kNotListener = PTRDIFF_MIN;
  const std::type_info* type = &typeid(*c);
  auto it = listenerOffsets_.find(type);
  if (it == listenerOffsets_.end()) {
    auto* listener = dynamic_cast<PhysicsListener*>(c);
    const std::ptrdiff_t offset =
        listener ? reinterpret_cast<char*>(listener) - reinterpret_cast<char*>(c) : kNotListener;
    it = listenerOffsets_.emplace(type, offset).first;
  }
  if (it->second == kNotListener) return nullptr;
  return reinterpret_cast<PhysicsListener*>(reinterpret_cast<char*>(c) + it->second);
}

// Removes the collider from all ignore rules, walking its own partner list rather than the whole
// map. A partner that no longer resolves still has its key erased: keys hold just handle indices,
// so a leftover would apply to whatever object has that index later.
void PhysicsScene::ForgetCollider(ColliderState& c) {
  if (c.ignoredWith.empty()) return;
  const Handle self = c.owner->GetHandle();
  for (const Handle other : c.ignoredWith) {
    ignoredPairs_.erase(PairKey(self.index, other.index));
    if (auto* o = static_cast<Collider*>(HandleTable::Resolve(other))) {
      ColliderState& os = *o->State();
      std::erase(os.ignoredWith, self);
    }
  }
  c.ignoredWith.clear();
}

// [SECTION] Bodies

void PhysicsScene::MarkDirty(BodyState& b) {
  Queue(dirtyBodies_, b);
}

// Creates the rigid body at once, with an empty shape, so that velocities and joints have
// something to work on before the next Flush. The real shape, centre of mass and inertia come from
// RebuildBody.
void PhysicsScene::AddBody(BodyState& b) {
  b.scene = this;
  b.index = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
  btRigidBody::btRigidBodyConstructionInfo info(b.owner->Mass(), nullptr, &b.emptyShape, b.inertia);
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
  b.rb->setUserPointer(&b.info);
  b.principal = btTransform::getIdentity();
  // Stored per unit of mass; ApplyMotion multiplies by the mass, so 5 units of mass give 0.5 on
  // each axis. This value stands until colliders supply a real one.
  b.inertia = btVector3(0.1f, 0.1f, 0.1f);
  b.info = PhysObject{};
  b.info.object = b.rb.get();
  b.info.body = &b;
  const Pose p = ObjectPose(*b.owner->GetObject());
  if (Finite(p.position, "PhysicsSystem: body transform", "position") &&
      Finite(p.rotation, "PhysicsSystem: body transform", "rotation")) {
    b.rb->setWorldTransform(ToBt(p.position, p.rotation));
  }
  b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
  b.stamp = b.owner->GetTransform()->ChangeStamp();
  b.hasTarget = false;
  b.awake = false;
  // The order matters: the filter reads the info as soon as the body is in the world, and Bullet
  // looks at the kinematic and gravity flags while adding it.
  UpdateBodyInfo(b);
  ApplyMotion(b);
  AddToWorld(b);
  // Colliders below now move with this body (unless a nearer body holds them).
  for (Collider* col : b.owner->GetObject()->GetComponentsInChildren<Collider>()) {
    if (col->State()->scene == this) MarkDirty(*col->State());
  }
  MarkDirty(b);
  // Also picks up joints without a constraint, which may have been waiting for this body.
  MarkJointsOf(b);
}

// Puts the body in the world and sets its sleep state, so each call wakes a dynamic body. The
// state is forced because a body that was kinematic until now still carries DISABLE_DEACTIVATION,
// and the ordinary setter would leave that in place and keep it from sleeping again.
void PhysicsScene::AddToWorld(BodyState& b) {
  WorldChanged();
  btRigidBody* rb = b.rb.get();
  world_->addRigidBody(rb, -1, -1);
  if (b.owner->IsKinematic()) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
  }
}

// Joints are released but stay registered and dirty, so they can be rebuilt when the body returns.
// The colliders are queued as well: at the next Flush they attach to a body higher up or become
// objects of their own.
void PhysicsScene::RemoveBody(BodyState& b) {
  if (b.scene != this) return;
  for (JointState* j : joints_) {
    if (j->a == &b || j->b == &b) {
      ReleaseJoint(*j);
      j->dirty = true;
      jointsDirty_ = true;
    }
  }
  // A copy, because DetachCollider edits both lists during the loop.
  std::vector<ColliderState*> moving = b.children;
  moving.insert(moving.end(), b.followers.begin(), b.followers.end());
  for (ColliderState* c : moving) {
    DetachCollider(*c);
    MarkDirty(*c);
  }
  world_->removeRigidBody(b.rb.get());
  SwapRemove(bodies_, &b);
  // Comes after the loop above, since detaching the colliders puts this body into the dirty list.
  if (b.queued) std::erase(dirtyBodies_, &b);
  b.queued = false;
  b.dirty = false;
  b.rb.reset();
  b.compound.reset();
  b.scene = nullptr;
}

// A compound is one object to the broadphase, so its layers are the union of its children's.
// Children on layers 0 and 3 give mask 1 | 8 = 9, and it may meet anything that either layer's row
// allows. Without children the body's own layer is used. The children's info must be current.
void PhysicsScene::UpdateBodyInfo(BodyState& b) {
  WorldChanged();
  uint32_t layers = 0;
  uint32_t collides = 0;
  for (const ColliderState* c : b.children) layers |= c->info.layers;
  if (layers == 0) layers = LayerMask::Bit(b.owner->GetObject()->Layer());
  for (int i = 0; i < 32; ++i) {
    if (layers & (1u << i)) collides |= layerRows_[i];
  }
  b.info.layers = layers;
  b.info.collides = collides;
  b.info.motion = b.owner->IsKinematic() ? Motion::Kinematic : Motion::Dynamic;
  b.info.detect = b.owner->DetectCollisions();
}

// Copies the component's settings into Bullet. It does not re-file the body, so a switch between
// kinematic and dynamic needs a removal before and an AddToWorld after, as in BodyMotionChanged.
void PhysicsScene::ApplyMotion(BodyState& b) {
  WorldChanged();
  const Rigidbody& r = *b.owner;
  btRigidBody* rb = b.rb.get();
  if (!rb) return;
  if (r.IsKinematic()) {
    // Zero mass means infinite mass to Bullet: forces and contacts do not move a kinematic body.
    rb->setMassProps(0, btVector3(0, 0, 0));
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    rb->setMassProps(r.Mass(), b.inertia * r.Mass());
    rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  rb->updateInertiaTensor();
  if (r.UseGravity() && !r.IsKinematic()) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(ToBt(gravity_));
  } else {
    // Clearing gravity alone would not last: without this flag Bullet assigns the world's gravity
    // again when a body is added or the world's gravity changes.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  // Bullet scales velocity by (1 - damping)^dt, so this form gives exp(-drag * dt) whatever the
  // substep length. Drag 1 becomes a damping of about 0.632 and leaves about 37% of the speed
  // after one second.
  rb->setDamping(1.0f - std::exp(-r.Drag()), 1.0f - std::exp(-r.AngularDrag()));
  const RigidbodyConstraints k = r.Constraints();
  using RC = RigidbodyConstraints;
  // A factor of 0 cancels motion along that world axis; the angular factor below does the same for
  // rotation.
  rb->setLinearFactor(btVector3(HasFlag(k, RC::FreezePositionX) ? 0 : 1,
                                HasFlag(k, RC::FreezePositionY) ? 0 : 1,
                                HasFlag(k, RC::FreezePositionZ) ? 0 : 1));
  rb->setAngularFactor(btVector3(HasFlag(k, RC::FreezeRotationX) ? 0 : 1,
                                 HasFlag(k, RC::FreezeRotationY) ? 0 : 1,
                                 HasFlag(k, RC::FreezeRotationZ) ? 0 : 1));
  b.info.motion = r.IsKinematic() ? Motion::Kinematic : Motion::Dynamic;
  b.info.detect = r.DetectCollisions();
}

void PhysicsScene::BodyMotionChanged(BodyState& b, bool fromRest) {
  if (b.scene != this) return;
  // Pending rebuilds are finished first so that the lists of children and followers used below are
  // current.
  Flush();
  btRigidBody* rb = b.rb.get();
  // Bullet sorts bodies by their static or kinematic state when they are added, so the body has to
  // be out of the world while its flags change.
  world_->removeRigidBody(rb);
  if (fromRest) {
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    rb->clearForces();
  }
  ApplyMotion(b);
  UpdateBodyInfo(b);
  AddToWorld(b);
  // Followers copy their motion kind from the body's info, and the filter uses it, so they are
  // re-filed after the body has been updated. Children have no Bullet object and just need fresh
  // info.
  for (ColliderState* f : b.followers) {
    if (!f->object) continue;
    RefileCollider(*f);
  }
  for (ColliderState* c : b.children) UpdateColliderInfo(*c);
}

void PhysicsScene::BodyLayerChanged(BodyState& b) {
  if (b.scene != this) return;
  Flush();
  UpdateBodyInfo(b);
  RefileBody(b);
}

// Re-adds the body so its pairs are filtered again. The velocities survive, but a sleeping dynamic
// body is woken.
void PhysicsScene::RefileBody(BodyState& b) {
  UpdateBodyInfo(b);
  world_->removeRigidBody(b.rb.get());
  AddToWorld(b);
}

// Bullet requires the body origin at the centre of mass with axes along the principal inertia. The
// compound is first laid out in the object's space, then shifted by the inverse of the principal
// frame, and that frame is kept: body pose = object pose * principal. A single box centred at (0,
// 1, 0) ends at the compound's origin while the body sits one unit above the object.
void PhysicsScene::RebuildBody(BodyState& b) {
  btRigidBody* rb = b.rb.get();
  world_->removeRigidBody(rb);
  // Everything below inverts and multiplies this transform, so one non-finite value would spread
  // to all child poses and to the inertia.
  RepairTransform(b);
  const Pose op = ObjectPose(*b.owner->GetObject());
  const btTransform objectFrame = ToBt(op.position, op.rotation);
  const btTransform toObject = objectFrame.inverse();
  std::unique_ptr<btCompoundShape> compound;
  if (b.children.empty()) {
    b.principal = btTransform::getIdentity();
    b.inertia = btVector3(0.1f, 0.1f, 0.1f);
    rb->setCollisionShape(&b.emptyShape);
  } else {
    // With more than 8 children the compound gets its own bounding tree; for fewer, testing each
    // child in turn is enough.
    compound = std::make_unique<btCompoundShape>(b.children.size() > 8);
    float total = 0.0f;
    for (const ColliderState* c : b.children) total += c->volume;
    btAlignedObjectArray<btScalar> masses;
    for (size_t i = 0; i < b.children.size(); ++i) {
      ColliderState* c = b.children[i];
      const Pose cp = ColliderPose(*c);
      compound->addChildShape(toObject * ToBt(cp.position, cp.rotation), c->shape.get());
      // Shares add up to 1, so the resulting inertia is per unit of mass. Volumes 1 and 3 give
      // 0.25 and 0.75. Equal shares are used if the total volume is zero.
      masses.push_back(total > 0 ? c->volume / total : 1.0f / static_cast<float>(b.children.size()));
      c->child = static_cast<int>(i);
    }
    btTransform principal;
    btVector3 inertia;
    compound->calculatePrincipalAxisTransform(&masses[0], principal, inertia);
    const btTransform shift = principal.inverse();
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      compound->updateChildTransform(i, shift * compound->getChildTransform(i), false);
    }
    compound->recalculateLocalAabb();
    b.principal = principal;
    // The small addition keeps each component above zero, because Bullet reads zero inertia as an
    // axis that cannot be turned.
    b.inertia = inertia.absolute() + btVector3(1e-6f, 1e-6f, 1e-6f);
    rb->setCollisionShape(compound.get());
    // A body has one friction and one restitution, so the first child speaks for the whole
    // compound.
    rb->setFriction(b.children.front()->owner->Friction());
    rb->setRestitution(b.children.front()->owner->Bounciness());
  }
  // The previous compound is freed here, when the rigid body already points to its new shape.
  b.compound = std::move(compound);
  rb->setWorldTransform(objectFrame * b.principal);
  rb->setInterpolationWorldTransform(rb->getWorldTransform());
  b.stamp = b.owner->GetTransform()->ChangeStamp();
  // Children before the body: UpdateBodyInfo merges their layer bits.
  for (ColliderState* c : b.children) UpdateColliderInfo(*c);
  UpdateBodyInfo(b);
  ApplyMotion(b);
  AddToWorld(b);
  // Constraint frames are expressed relative to the principal frame, which may just have moved.
  MarkJointsOf(b);
}

// Returns true if the transform held a non-finite value and was overwritten with the last
// simulated pose. Multiplying by the inverse principal frame turns the body pose back into an
// object pose. The stamp is taken again so this write is not mistaken for a move by the user.
bool PhysicsScene::RepairTransform(BodyState& b) {
  Transform* t = b.owner->GetTransform();
  if (Finite(t->Position(), "PhysicsSystem: body transform", "position") &&
      Finite(t->Rotation(), "PhysicsSystem: body transform", "rotation")) {
    return false;
  }
  const btTransform frame = b.rb->getWorldTransform() * b.principal.inverse();
  t->SetPositionAndRotation(ToVec3(frame.getOrigin()), ToQuat(frame.getRotation()));
  b.stamp = t->ChangeStamp();
  return true;
}

// Jumps without sweeping through the space between, and keeps the velocities. The interpolation
// pose is moved too, so Bullet does not read the jump of a kinematic body as speed. The bounds are
// updated here because a step would skip an inactive body.
void PhysicsScene::TeleportBody(BodyState& b, const Pose& pose) {
  if (b.scene != this) return;
  Transform* t = b.owner->GetTransform();
  t->SetPositionAndRotation(pose.position, pose.rotation);
  b.stamp = t->ChangeStamp();
  btRigidBody* rb = b.rb.get();
  const btTransform frame = ToBt(pose.position, pose.rotation) * b.principal;
  rb->setWorldTransform(frame);
  rb->setInterpolationWorldTransform(frame);
  world_->updateSingleAabb(rb);
  if (!b.owner->IsKinematic()) rb->activate(true);
}

// [SECTION] Joints

void PhysicsScene::AddJoint(JointState& j) {
  j.scene = this;
  j.index = static_cast<int>(joints_.size());
  joints_.push_back(&j);
  j.dirty = true;
  jointsDirty_ = true;
}

void PhysicsScene::RemoveJoint(JointState& j) {
  if (j.scene != this) return;
  ReleaseJoint(j);
  SwapRemove(joints_, &j);
  j.scene = nullptr;
}

void PhysicsScene::JointChanged(JointState& j) {
  if (j.scene != this) return;
  // The attachment is measured again from the current poses at the next build. Joints marked dirty
  // for other reasons keep their frames, so a body rebuild in mid-swing does not change the rest
  // pose.
  j.framesSet = false;
  j.dirty = true;
  jointsDirty_ = true;
}

void PhysicsScene::MarkJointsOf(const BodyState& b) {
  for (JointState* j : joints_) {
    if (j->a == &b || j->b == &b || !j->constraint) {
      j->dirty = true;
      jointsDirty_ = true;
    }
  }
}

// Drops the constraint but leaves the joint registered. The bodies are cleared last because the
// wake-up above needs them.
void PhysicsScene::ReleaseJoint(JointState& j) {
  if (j.constraint) {
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    // Bodies held at rest by the joint must not hang in the air once it is gone.
    for (BodyState* b : {j.a, j.b}) {
      if (b && b->rb && !b->owner->IsKinematic()) b->rb->activate(true);
    }
  }
  j.a = nullptr;
  j.b = nullptr;
}

void PhysicsScene::BuildJoint(JointState& j) {
  ReleaseJoint(j);
  // Cleared before the early returns, so a joint that cannot be built is not retried, or its error
  // logged, at each Flush. MarkJointsOf marks it again when a body is added or rebuilt.
  j.dirty = false;
  Joint& joint = *j.owner;
  Object* self = joint.GetObject();
  auto* own = self->GetComponent<Rigidbody>();
  if (!own) {
    Log::Error("Joint: {} has no Rigidbody; the joint does nothing", self->Name());
    return;
  }
  // Bodies count when they are registered here. No connected body at all means the joint is
  // anchored to the world, which differs from a connected body that is not registered yet.
  BodyState* a = own->State()->scene == this ? own->State() : nullptr;
  Rigidbody* connected = joint.ConnectedBody();
  BodyState* b = connected && connected->State()->scene == this ? connected->State() : nullptr;
  if (!a || (connected && !b)) return;  // waits for its bodies to be enabled
  if (a == b) {
    Log::Error("Joint: {} is connected to its own body", self->Name());
    return;
  }
  const Transform* t = self->GetTransform();
  btMatrix3x3 basis = btMatrix3x3::getIdentity();
  if (auto* cj = dynamic_cast<const CharacterJoint*>(&joint)) {
    const Vec3 x = Normalized(cj->Axis());
    // Removes the part of the swing axis that lies along the twist axis, to get a right angle.
    // With x = (1, 0, 0) and a swing axis of (1, 1, 0), z becomes (0, 1, 0) and y = z cross x is
    // (0, 0, -1).
    Vec3 z = cj->SwingAxis() - x * Dot(cj->SwingAxis(), x);
    // If both axes are parallel nothing is left to normalize, so a perpendicular is made from up,
    // or from right when x is itself nearly vertical.
    z = LengthSq(z) > 1e-10f ? Normalized(z)
                             : Normalized(Cross(x, std::abs(x.y) < 0.9f ? vec3::kUp : vec3::kRight));
    const Vec3 y = Cross(z, x);
    // The constructor takes rows, so the axes end up as columns and the joint's local X maps to
    // the twist axis.
    basis = btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  }
  // Frames are captured once, in the space of each object and not of its centre of mass, so they
  // stay valid when colliders change. Without a connected body, frame B is simply the joint's
  // world pose.
  if (!j.framesSet) {
    const btTransform jointWorld(btMatrix3x3(ToBt(t->Rotation())) * basis,
                                 ToBt(t->TransformPoint(joint.Anchor())));
    const Pose pa = ObjectPose(*self);
    j.frameA = ToBt(pa.position, pa.rotation).inverse() * jointWorld;
    if (b) {
      const Pose pb = ObjectPose(*connected->GetObject());
      j.frameB = ToBt(pb.position, pb.rotation).inverse() * jointWorld;
    } else {
      j.frameB = jointWorld;
    }
    j.framesSet = true;
  }
  // Bullet expects frames relative to the centre of mass, so the stored ones are converted at each
  // build with the current principal frames.
  const btTransform frameA = a->principal.inverse() * j.frameA;
  const btTransform frameB = b ? b->principal.inverse() * j.frameB : j.frameB;
  btRigidBody& other = b ? *b->rb : btTypedConstraint::getFixedBody();
  if (auto* cj = dynamic_cast<const CharacterJoint*>(&joint)) {
    // Bullet measures the twist of the connected frame against ours and keeps it symmetric: turn our
    // frame so that its zero sits in the middle of the asked range of this body.
    const float mid = (cj->LowTwistLimit() + cj->HighTwistLimit()) * 0.5f * kDeg2Rad;
    // Limits of -20 and 70 degrees give a middle of 25 and a half range of 45: the frame is turned
    // by -25 and the twist may then go 45 either way.
    const float span = (cj->HighTwistLimit() - cj->LowTwistLimit()) * 0.5f * kDeg2Rad;
    const btTransform twisted = frameA * btTransform(btQuaternion(btVector3(1, 0, 0), -mid));
    auto cone = std::make_unique<btConeTwistConstraint>(*a->rb, other, twisted, frameB);
    cone->setLimit(cj->Swing1Limit() * kDeg2Rad, cj->Swing2Limit() * kDeg2Rad, span, 0.9f, 0.3f, 1.0f);
    j.constraint = std::move(cone);
  } else {
    j.constraint = std::make_unique<btFixedConstraint>(*a->rb, other, frameA, frameB);
  }
  // Bullet's second argument disables collision between the linked bodies, hence the negation.
  world_->addConstraint(j.constraint.get(), !joint.EnableCollision());
  j.a = a;
  j.b = b;
  // A sleeping body would not react to the new constraint until something else woke it.
  a->rb->activate(true);
  if (b) b->rb->activate(true);
}

// [SECTION] Filtering and settings

uint64_t PhysicsScene::PairKey(const Collider* a, const Collider* b) {
  return PairKey(a->GetHandle().index, b->GetHandle().index);
}

// The smaller index goes into the high half, so the order of the arguments does not matter: (7, 3)
// and (3, 7) both give 3 << 32 | 7.
uint64_t PhysicsScene::PairKey(uint32_t a, uint32_t b) {
  uint64_t x = a;
  uint64_t y = b;
  if (x > y) std::swap(x, y);
  return (x << 32) | y;
}

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  const auto* a = static_cast<const PhysObject*>(o0->getUserPointer());
  const auto* b = static_cast<const PhysObject*>(o1->getUserPointer());
  return a && b && scene->ShouldPair(*a, *b);
}

// True when every collider of one side ignores every collider of the other. A compound of two
// against a single box keeps its pair if just one of the two is ignored, since the broadphase
// cannot split a body. A body without children counts as not ignored.
bool PhysicsScene::AllIgnored(const PhysObject& a, const PhysObject& b) const {
  auto each = [](const PhysObject& o, auto&& fn) {
    if (o.collider) {
      return fn(*o.collider);
    }
    if (o.body) {
      for (const ColliderState* c : o.body->children) {
        if (!fn(*c)) return false;
      }
      return !o.body->children.empty();
    }
    return false;
  };
  return each(a, [&](const ColliderState& ca) {
    // An empty partner list settles the question without a map lookup.
    if (ca.ignoredWith.empty()) return false;
    return each(
        b, [&](const ColliderState& cb) { return !cb.ignoredWith.empty() && IsIgnored(ca.owner, cb.owner); });
  });
}

// Decides whether two objects may meet at all. Layers have to agree in both directions. A trigger
// pairs with anything unless both sides are static; two solids need at least one dynamic body, as
// otherwise neither could be pushed. The costlier ignore test comes last and is skipped while no
// rules exist.
bool PhysicsScene::ShouldPair(const PhysObject& a, const PhysObject& b) const {
  if (!a.detect || !b.detect) return false;
  // Keeps a body from meeting its own triggers.
  if (a.body && a.body == b.body) return false;
  if ((a.layers & b.collides) == 0 || (b.layers & a.collides) == 0) return false;
  if (a.trigger || b.trigger) {
    if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
  } else if (a.motion != Motion::Dynamic && b.motion != Motion::Dynamic) {
    return false;
  }
  return ignoredPairs_.empty() || !AllIgnored(a, b);
}

// Unlike ShouldPair this does not look at motion, so static and kinematic objects block as well as
// dynamic ones. Triggers do not.
bool PhysicsScene::Blocks(const PhysObject& self, const PhysObject& other) const {
  if (&self == &other || other.trigger || !other.detect) return false;
  if ((self.layers & other.collides) == 0 || (other.layers & self.collides) == 0) return false;
  return ignoredPairs_.empty() || !AllIgnored(self, other);
}

bool PhysicsScene::IsIgnored(const Collider* a, const Collider* b) const {
  return ignoredPairs_.contains(PairKey(a, b));
}

// The rule is stored in the pair map and in both partner lists, which have to stay in step for
// ForgetCollider and AllIgnored. Setting a rule that exists, or clearing one that does not,
// returns early and avoids re-filing.
void PhysicsScene::IgnoreCollision(ColliderState& a, ColliderState& b, bool ignore) {
  const uint64_t key = PairKey(a.owner, b.owner);
  if (ignore) {
    if (!ignoredPairs_.try_emplace(key, a.owner->GetHandle(), b.owner->GetHandle()).second) return;
    a.ignoredWith.push_back(b.owner->GetHandle());
    b.ignoredWith.push_back(a.owner->GetHandle());
  } else {
    if (ignoredPairs_.erase(key) == 0) return;
    std::erase(a.ignoredWith, b.owner->GetHandle());
    std::erase(b.ignoredWith, a.owner->GetHandle());
  }
  // Re-adding one side drops the Bullet pair or lets it form again with the new rule, at once.
  Flush();
  if (a.scene != this) return;
  if (a.object) {
    RefileCollider(a);
  } else if (a.body) {
    RefileBody(*a.body);
  }
}

// Both rows are written to keep the table symmetric; a == b controls a layer against itself.
// Layers must be 0 to 31. All colliders and bodies are re-filed, which costs time in proportion to
// the scene and wakes the dynamic bodies.
void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (ignore) {
    layerRows_[a] &= ~(1u << b);
    layerRows_[b] &= ~(1u << a);
  } else {
    layerRows_[a] |= 1u << b;
    layerRows_[b] |= 1u << a;
  }
  Flush();
  for (ColliderState* c : colliders_) {
    if (c->object) {
      RefileCollider(*c);
    } else {
      UpdateColliderInfo(*c);
    }
  }
  for (BodyState* body : bodies_) RefileBody(*body);
}

// The copy in gravity_ is what ApplyMotion gives to bodies that it sets up later.
void PhysicsScene::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
}

// [SECTION] Stepping

void PhysicsScene::Flush() {
  if (dirtyColliders_.empty() && dirtyBodies_.empty() && !jointsDirty_) return;
  // Detaching and attaching may queue more work (bodies); loop until settled.
  while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
    while (!dirtyColliders_.empty()) {
      ColliderState* c = dirtyColliders_.back();
      dirtyColliders_.pop_back();
      // Cleared before the work starts, so a change made during the rebuild can queue the item
      // again.
      c->queued = false;
      if (!c->dirty || c->scene != this) continue;
      c->dirty = false;
      // Detaching comes first because building frees the shape that Bullet or the compound still
      // refers to.
      DetachCollider(*c);
      BuildCollider(*c);
      AttachCollider(*c);
    }
    while (!dirtyBodies_.empty()) {
      BodyState* b = dirtyBodies_.back();
      dirtyBodies_.pop_back();
      b->queued = false;
      if (!b->dirty || b->scene != this) continue;
      b->dirty = false;
      RebuildBody(*b);
    }
  }
  if (jointsDirty_) {
    jointsDirty_ = false;
    for (JointState* j : joints_) {
      if (j->dirty) BuildJoint(*j);
    }
  }
}

// Brings Bullet up to date with transforms changed since the last sync. Bodies are handled before
// colliders, because moving a body also moves the triggers below it, and the second loop then sees
// their new poses.
void PhysicsScene::SyncTransforms() {
  Flush();
  for (BodyState* b : bodies_) {
    Transform* t = b->owner->GetTransform();
    btRigidBody* rb = b->rb.get();
    if (b->hasTarget) {
      b->hasTarget = false;
      // The transform goes to the target now, so colliders that follow it move within this step.
      t->SetPositionAndRotation(b->target.position, b->target.rotation);
      b->stamp = t->ChangeStamp();
      const btTransform frame = ToBt(b->target.position, b->target.rotation) * b->principal;
      rb->setWorldTransform(frame);
      // A kinematic body keeps its old interpolation pose: Bullet derives its velocity from the
      // gap between the two poses, which lets it push what it touches.
      if (!b->owner->IsKinematic()) rb->setInterpolationWorldTransform(frame);
      world_->updateSingleAabb(rb);
      rb->activate(true);
    } else if (t->ChangeStamp() != b->stamp && !RepairTransform(*b)) {
      TeleportBody(*b, {t->Position(), t->Rotation()});
    }
  }
  for (ColliderState* c : colliders_) {
    // Solids inside a compound have no object of their own and move with their body.
    if (!c->object) continue;
    const Transform* t = c->owner->GetTransform();
    if (t->ChangeStamp() == c->stamp) continue;
    // Updated before the checks below, so a bad pose is reported once per change and not at each
    // sync.
    c->stamp = t->ChangeStamp();
    // Scale is baked into the shape, so a resize needs a rebuild, done by the Flush at the end.
    // Upright shapes ignore scale.
    if (!c->desc.upright && AbsScale(*t) != c->scale) {
      MarkDirty(*c);
      continue;
    }
    const Pose p = ColliderPose(*c);
    if (!Finite(p.position, "PhysicsSystem: collider transform", "position") ||
        !Finite(p.rotation, "PhysicsSystem: collider transform", "rotation")) {
      continue;
    }
    c->object->setWorldTransform(ToBt(p.position, p.rotation));
    c->object->setInterpolationWorldTransform(c->object->getWorldTransform());
    world_->updateSingleAabb(c->object.get());
    if (c->info.motion == Motion::Static) WorldChanged();
  }
  Flush();
}

void PhysicsScene::Step(float dt) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  SyncTransforms();
  // At rate 150 a step of 0.02 s needs 3 substeps, and the small subtraction keeps a rounding
  // result such as 3.0000002 from becoming 4. Above 64 substeps, about 0.43 s at that rate, the
  // substeps grow longer instead.
  const int substeps =
      std::clamp(static_cast<int>(std::ceil(dt * static_cast<float>(settings_.substepRate) - 1e-3f)), 1, 64);
  world_->Advance(dt, substeps);
  // Transforms are written before contacts are gathered and events delivered, so listeners see the
  // poses that this step produced.
  WriteBack();
  ++steps_;
  GatherContacts();
  DeliverStepEvents();
}

// Copies simulated poses to the transforms of dynamic bodies; kinematic ones are driven the other
// way. A body that has just fallen asleep is written once more, because b->awake still holds the
// previous step's state, and is then left out until it wakes.
void PhysicsScene::WriteBack() {
  writeOrder_.clear();
  for (BodyState* b : bodies_) {
    if (b->owner->IsKinematic()) continue;
    const bool active = b->rb->isActive();
    if (active || b->awake) {
      int depth = 0;
      // The depth counts all ancestors, not just those with bodies: a root object has 0 and its
      // grandchild 2.
      for (const Object* o = b->owner->GetObject()->Parent(); o; o = o->Parent()) ++depth;
      b->depth = depth;
      writeOrder_.push_back(b);
    }
    b->awake = active;
  }
  // Parents first: a child's world pose is set relative to its parent's new pose.
  std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                   [](const BodyState* x, const BodyState* y) { return x->depth < y->depth; });
  for (BodyState* b : writeOrder_) {
    const btTransform frame = b->rb->getWorldTransform() * b->principal.inverse();
    Transform* t = b->owner->GetTransform();
    t->SetPositionAndRotation(ToVec3(frame.getOrigin()), ToQuat(frame.getRotation()));
    // Without this the next SyncTransforms would take the write for a user's move and teleport the
    // body.
    b->stamp = t->ChangeStamp();
  }
}

}  // namespace eng::detail
