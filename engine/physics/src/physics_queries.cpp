// PhysicsScene queries: rays, sphere casts, overlaps, controller sweeps, bounds and nearest points.
//
// [SECTION] Helpers
// [SECTION] Rays
// [SECTION] Sweeps
// [SECTION] Overlaps
// [SECTION] Per-collider geometry
#include <algorithm>
#include <cmath>

#include <LinearMath/btAabbUtil2.h>

#include "bt_math.h"
#include "eng/core/log.h"
#include "eng/core/transform.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/rigidbody.h"
#include "physics_scene.h"
#include "shape_queries.h"

namespace eng::detail {

// [SECTION] Helpers

namespace {

// Clips the ray [0, tMax] to the world's bounds (grown a little) so that long or endless rays keep
// their precision. False when the ray misses the world entirely.
bool ClipToWorld(const btBroadphaseInterface& broadphase, const Vec3& o, const Vec3& d, float& tMax) {
  btVector3 lo;
  btVector3 hi;
  broadphase.getBroadphaseAabb(lo, hi);
  // Intersects the ray with the box one axis at a time, narrowing [t0, t1]. With x bounds grown to
  // -11..11, a ray from x = -20 along +x gets ta = 9 and tb = 31, so a tMax of 1000 becomes 31.
  float t0 = 0.0f;
  float t1 = tMax;
  for (int i = 0; i < 3; ++i) {
    const float l = lo[i] - 1.0f;
    const float h = hi[i] + 1.0f;
    // A ray parallel to this pair of planes never crosses them, so it either lies between them for
    // its whole length or misses. This also avoids dividing by almost zero.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < l || o[i] > h) return false;
      continue;
    }
    float ta = (l - o[i]) / d[i];
    float tb = (h - o[i]) / d[i];
    // For a negative direction the upper plane is met first, so the two are put in order.
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  // Only the far end is shortened. The start stays at the origin, so hit distances need no
  // correction.
  tMax = t1;
  return true;
}

// Returns null for an object without a user pointer; the queries skip such objects.
const PhysObject* InfoOf(const btCollisionObject* object) {
  return static_cast<const PhysObject*>(object->getUserPointer());
}

}  // namespace

// The layer test comes first and applies to triggers and solids alike. Solids then pass, while
// triggers depend on the caller's choice or, for UseGlobal, on the scene-wide setting.
bool PhysicsScene::AcceptsQuery(const PhysObject& info, uint32_t mask,
                                QueryTriggerInteraction triggers) const {
  if ((info.layers & mask) == 0) return false;
  if (!info.trigger) return true;
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

// Has to run before a query reads the broadphase. With automatic syncing on, transform changes are
// taken in as well; otherwise only the scene's pending work is flushed.
void PhysicsScene::PrepareQuery() {
  if (autoSync_) {
    SyncTransforms();
  } else {
    Flush();
  }
}

namespace {

// Hands each leaf of a tree walk to a broadphase callback, as the broadphase's own walks do.
template <typename Callback>
struct LeafOffer final : btDbvt::ICollide {
  explicit LeafOffer(Callback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override {
    callback.process(static_cast<btBroadphaseProxy*>(leaf->data));
  }
  Callback& callback;
};

}  // namespace

// Returns the union of the layers of all objects that may sit in the broadphase's moving tree.
// WalkRay and WalkAabb use it to skip that tree when the query's mask shares no layer with it.
uint32_t PhysicsScene::MovingTreeLayers() {
  // The cached union holds until the world changes. If a static object had not settled at the last
  // scan, it holds only for the same step, since that object may have moved to the resting tree
  // since.
  if (movingLayersAt_ == worldChanges_ && (!staticMoving_ || movingLayersStep_ == steps_))
    return movingLayers_;
  uint32_t layers = 0;
  bool staticMoving = false;
  const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* object = objects[i];
    const PhysObject* info = InfoOf(object);
    if (!info) continue;  // never offered to a query
    const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
    // Bullet marks proxies in its fixed tree with STAGECOUNT. The other conditions make sure that
    // the object will also stay there; anything in doubt counts as moving, which costs time but
    // loses no hits.
    const bool resting = info->motion == Motion::Static && object->isStaticObject() && !object->isActive() &&
                         proxy && proxy->stage == btDbvtBroadphase::STAGECOUNT;
    if (resting) continue;
    layers |= info->layers;
    // A static solid not yet at rest is filed there within a pass or two: look again next step.
    if (info->motion == Motion::Static) staticMoving = true;
  }
  movingLayers_ = layers;
  movingLayersAt_ = worldChanges_;
  movingLayersStep_ = steps_;
  staticMoving_ = staticMoving;
  return layers;
}

void PhysicsScene::WalkRay(const btVector3& from, const btVector3& to, uint32_t mask,
                           btBroadphaseRayCallback& callback) {
  // One shared layer is enough to need both trees. With mask 0b0100 and moving layers 0b0011
  // nothing in the moving tree could match, so the resting tree alone is walked.
  if (mask & MovingTreeLayers()) {
    broadphase_.rayTest(from, to, callback);
    return;
  }
  LeafOffer<btBroadphaseRayCallback> tester(callback);
  const btDbvt& resting = broadphase_.m_sets[1];
  // The callback must already hold the inverse direction, signs and maximum length, which RayQuery
  // fills in its constructor. The two zero vectors stand for a ray without thickness, and
  // `walkStack_` is kept between calls as scratch space.
  resting.rayTestInternal(resting.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                          callback.m_lambda_max, btVector3(0, 0, 0), btVector3(0, 0, 0), walkStack_, tester);
}

void PhysicsScene::WalkAabb(const btVector3& lo, const btVector3& hi, uint32_t mask,
                            btBroadphaseAabbCallback& callback) {
  // Same choice as in WalkRay: the full broadphase test if a wanted layer may be moving, otherwise
  // only the resting tree.
  if (mask & MovingTreeLayers()) {
    broadphase_.aabbTest(lo, hi, callback);
    return;
  }
  LeafOffer<btBroadphaseAabbCallback> tester(callback);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
  broadphase_.m_sets[1].collideTV(broadphase_.m_sets[1].m_root, bounds, tester);
}

// Finds which collider of a collision object a world point belongs to. A lone collider is returned
// without measuring; among several, the one whose surface is nearest to the point wins. A body
// without colliders gives null.
Collider* PhysicsScene::ColliderAt(const PhysObject& info, const btVector3& point) const {
  if (info.collider) return info.collider->owner;
  if (!info.body || info.body->children.empty()) return nullptr;
  const auto& children = info.body->children;
  if (children.size() == 1) return children.front()->owner;
  const Vec3 p = ToVec3(point);
  Collider* best = nullptr;
  float bestDist = 1e30f;
  for (const ColliderState* c : children) {
    const auto q = ClosestPointOnShape(*c->shape, ShapePose(*c), p);
    // A shape that offers no nearest point gets a huge distance, so a measured shape beats it. The
    // `!best` test below still makes it the answer if nothing could be measured.
    const float dist = q ? LengthSq(*q - p) : 1e30f;
    if (!best || dist < bestDist) {
      best = c->owner;
      bestDist = dist;
    }
  }
  return best;
}

Vec3 PhysicsScene::VelocityOf(const Collider* c) {
  // A character controller reports its own velocity, so it is asked before the body is looked at.
  // Other colliders without a Bullet body count as standing still.
  if (const auto* cc = dynamic_cast<const CharacterController*>(c)) return cc->Velocity();
  const ColliderState* s = c->State();
  if (s->body && s->body->rb) return ToVec3(s->body->rb->getLinearVelocity());
  return Vec3(0.0f);
}

// [SECTION] Rays

namespace {

// Walks the colliders a ray's broadphase pass offers and hands every accepted hit to `sink`.
template <typename Sink>
struct RayQuery final : btBroadphaseRayCallback {
  RayQuery(const PhysicsScene& s, const Vec3& o, const Vec3& d, float len, uint32_t m,
           QueryTriggerInteraction t, Sink& k)
      : scene(s), origin(o), dir(d), maxDistance(len), mask(m), triggers(t), sink(k) {
    for (int i = 0; i < 3; ++i) {
      // A zero component has no inverse, so Bullet's large constant takes its place, as in
      // Bullet's own ray callbacks.
      m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    // `dir` has unit length, so the tree walk's limit is a plain distance.
    m_lambda_max = len;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysObject* info = InfoOf(object);
    // For a body with several colliders this is a quick rejection of the whole object. Each child
    // is still tested against the mask and trigger rule below.
    if (!info || (info->layers & mask) == 0) return true;
    if (info->collider) {
      if (scene.AcceptsQuery(info->collider->info, mask, triggers)) {
        Test(*info->collider, object->getWorldTransform(), object);
      }
    } else if (info->body && info->body->compound) {
      for (const ColliderState* c : info->body->children) {
        if (scene.AcceptsQuery(c->info, mask, triggers)) Test(*c, scene.ShapePose(*c), object);
      }
    }
    return true;
  }
  void Test(const ColliderState& c, const btTransform& pose, const btCollisionObject* object) {
    // The sink's limit shortens the ray as hits come in: once a hit at distance 3 is the best,
    // later shapes are tested only up to 3.
    const auto hit = RayShape(*c.shape, pose, origin, dir, std::min(maxDistance, sink.Limit()), object);
    if (!hit) return;
    sink.Offer(RaycastHit{c.owner, origin + dir * hit->distance, hit->normal, hit->distance});
  }
  const PhysicsScene& scene;
  Vec3 origin;
  Vec3 dir;
  float maxDistance;
  uint32_t mask;
  QueryTriggerInteraction triggers;
  Sink& sink;
};

// Keeps the single closest hit. At equal distance the earlier hit stays, so ties depend on the
// order of the tree walk.
struct NearestSink {
  RaycastHit best;
  bool found = false;
  float Limit() const { return found ? best.distance : 1e30f; }
  void Offer(const RaycastHit& h) {
    if (found && h.distance >= best.distance) return;
    best = h;
    found = true;
  }
};

// Keeps the nearest `capacity` hits in order, in the caller's buffer (or every hit in a vector).
struct SortedSink {
  RaycastHit* results = nullptr;
  int capacity = 0;
  int count = 0;
  std::vector<RaycastHit>* all = nullptr;
  // While there is room, or when everything goes to the vector, any distance is welcome. A full
  // buffer only wants hits nearer than its last one, and a buffer of no capacity yields a negative
  // limit.
  float Limit() const {
    if (all || count < capacity) return 1e30f;
    return capacity > 0 ? results[capacity - 1].distance : -1.0f;
  }
  // Inserts by distance and drops the farthest hit when full. With capacity 3 and distances 1, 4,
  // 6, an offer of 2 shifts 4 into the last slot over 6 and leaves 1, 2, 4.
  void Offer(const RaycastHit& h) {
    if (all) {
      all->push_back(h);
      return;
    }
    if (capacity <= 0) return;
    int i = 0;
    if (count < capacity) {
      i = count++;
    } else {
      if (results[capacity - 1].distance <= h.distance) return;
      i = capacity - 1;
    }
    while (i > 0 && results[i - 1].distance > h.distance) {
      results[i] = results[i - 1];
      --i;
    }
    results[i] = h;
  }
};

}  // namespace

bool PhysicsScene::RaycastFirst(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                                QueryTriggerInteraction triggers, RaycastHit* hit) {
  PrepareQuery();
  const float len = Length(direction);
  // The negated tests turn away a zero direction, a distance of zero or less, and NaN in either.
  if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
  const Vec3 d = direction / len;
  float reach = maxDistance;
  // From here `reach` replaces `maxDistance`, so an endless ray becomes a finite segment before
  // its end point is computed.
  if (!ClipToWorld(broadphase_, origin, d, reach)) return false;
  NearestSink sink;
  RayQuery<NearestSink> query(*this, origin, d, reach, mask, triggers, sink);
  WalkRay(ToBt(origin), ToBt(origin + d * reach), mask, query);
  if (sink.found && hit) *hit = sink.best;
  return sink.found;
}

// Works in one of two modes. With `all` set, every hit is collected and sorted at the end;
// otherwise `results` is kept sorted during the walk and limited to `capacity`.
int PhysicsScene::RaycastMany(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                              QueryTriggerInteraction triggers, RaycastHit* results, int capacity,
                              std::vector<RaycastHit>* all) {
  PrepareQuery();
  const float len = Length(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0.0f)) return 0;
  const Vec3 d = direction / len;
  float reach = maxDistance;
  if (!ClipToWorld(broadphase_, origin, d, reach)) return 0;
  SortedSink sink;
  sink.results = results;
  // A negative capacity is treated as zero, so the sink never writes to the buffer.
  sink.capacity = std::max(0, capacity);
  sink.all = all;
  RayQuery<SortedSink> query(*this, origin, d, reach, mask, triggers, sink);
  WalkRay(ToBt(origin), ToBt(origin + d * reach), mask, query);
  if (all) {
    // The sort and the returned size cover the whole vector, so the caller should pass it in
    // empty, as RaycastAll does.
    std::stable_sort(all->begin(), all->end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(all->size());
  }
  return sink.count;
}

// Tests one shape directly, without the broadphase walk, a layer mask or the trigger rule, so a
// trigger collider can be hit here too.
bool PhysicsScene::RaycastCollider(const ColliderState& c, const Vec3& origin, const Vec3& direction,
                                   float maxDistance, RaycastHit* hit) {
  Flush();
  const float len = Length(direction);
  if (!c.shape || c.scene != this || !(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
  const Vec3 d = direction / len;
  float reach = maxDistance;
  if (!ClipToWorld(broadphase_, origin, d, reach)) return false;
  // The collision object is the collider's own if it has one, otherwise that of its body; it may
  // be null.
  const btCollisionObject* owner = c.object ? c.object.get() : (c.body ? c.body->rb.get() : nullptr);
  const auto h = RayShape(*c.shape, ShapePose(c), origin, d, reach, owner);
  if (!h) return false;
  if (hit) *hit = RaycastHit{c.owner, origin + d * h->distance, h->normal, h->distance};
  return true;
}

// [SECTION] Sweeps

namespace {

// Nearest hit of a convex sweep, skipping surfaces the sweep moves away from. With `self` set it
// filters as a controller would (what blocks it); otherwise by mask and trigger rule.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const PhysicsScene& s, const btVector3& d) : scene(s), dir(d) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysObject* other = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!other) return false;
    return self ? scene.Blocks(*self, *other) : scene.AcceptsQuery(*other, mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The normal faces against the motion for a surface being approached. Returning the current
    // fraction unchanged tells Bullet to carry on as if this hit had not occurred.
    if (n.dot(dir) >= 0.0f) return m_closestHitFraction;
    if (skipStartOverlap && r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    // Once a hit is held, only a strictly nearer one replaces it. The `found` part lets the first
    // hit through even when its fraction equals the starting limit.
    if (r.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = n.normalized();
    // Despite its name, Bullet fills this field with a world-space point.
    point = r.m_hitPointLocal;
    info = InfoOf(r.m_hitCollisionObject);
    found = true;
    return r.m_hitFraction;
  }
  const PhysicsScene& scene;
  btVector3 dir;
  const PhysObject* self = nullptr;
  uint32_t mask = LayerMask::kEverything;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
  bool skipStartOverlap = false;
  bool found = false;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  const PhysObject* info = nullptr;
};

}  // namespace

// Fills `blockers_` with every shape that could stop the controller within `reach` of `center`.
// SweepController and RecoverOverlap read only this list, so it must be gathered first and the
// movement must stay inside that range.
void PhysicsScene::GatherBlockers(const ColliderState& c, const Vec3& center, float reach) {
  blockers_.clear();
  if (!c.shape || !c.object) return;
  btVector3 lo;
  btVector3 hi;
  c.shape->getAabb(btTransform(btQuaternion::getIdentity(), ToBt(center)), lo, hi);
  const btVector3 grow(reach, reach, reach);
  struct Gather final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      const PhysObject* other = InfoOf(object);
      // Blocks decides before any shape is added, so later passes over the list need no further
      // filtering.
      if (!other || !scene->Blocks(*self, *other)) return true;
      const auto add = [&](const ColliderState* collider, const btTransform& pose) {
        SweepTarget& t =
            out->emplace_back(SweepTarget{collider, object, pose, btVector3(0, 0, 0), btVector3(0, 0, 0)});
        // The world bounds are stored with the pose so that each sweep can reject a target with a
        // cheap box test.
        collider->shape->getAabb(pose, t.lo, t.hi);
      };
      if (other->collider) {
        add(other->collider, object->getWorldTransform());
      } else if (other->body && other->body->compound) {
        for (const ColliderState* child : other->body->children) add(child, scene->ShapePose(*child));
      }
      return true;
    }
    const PhysicsScene* scene = nullptr;
    const PhysObject* self = nullptr;
    std::vector<SweepTarget>* out = nullptr;
  } gather;
  gather.scene = this;
  gather.self = &c.info;
  gather.out = &blockers_;
  // The controller's `collides` mask serves as the query mask, so the moving tree is skipped when
  // it holds none of the layers the controller collides with.
  WalkAabb(lo - grow, hi + grow, c.info.collides, gather);
}

std::optional<QueryHit> PhysicsScene::SweepController(const ColliderState& c, const Vec3& from,
                                                      const Vec3& dir, float length) {
  if (!c.shape || !c.object || !(length > 0.0f)) return std::nullopt;
  // The cast relies on the controller's shape being a capsule; there is no check at run time.
  const auto* capsule = static_cast<const btCapsuleShape*>(c.shape.get());
  // Bounds of the whole sweep, to pass over gathered targets it cannot reach.
  const btVector3 reach(capsule->getRadius(), capsule->getRadius() + capsule->getHalfHeight(),
                        capsule->getRadius());
  const btVector3 a = ToBt(from);
  const btVector3 b = ToBt(from + dir * length);
  btVector3 lo = a;
  btVector3 hi = a;
  // Taking the minimum and maximum of both end points and then growing by the capsule's extents
  // gives one box around the whole sweep.
  lo.setMin(b);
  hi.setMax(b);
  lo -= reach;
  hi += reach;
  std::optional<QueryHit> best;
  const auto offer = [&](const SweepTarget& target, float distance, const Vec3& normal, const Vec3& point) {
    if (Dot(normal, dir) >= 0.0f) return;  // touching but moving away
    if (best && distance >= best->distance) return;
    best = QueryHit{target.collider->owner, point, normal, distance};
  };
  for (const SweepTarget& target : blockers_) {
    if (!TestAabbAgainstAabb2(lo, hi, target.lo, target.hi)) continue;
    const btCollisionShape& shape = *target.collider->shape;
    const SweepResult exact = SweepUprightCapsule(from, capsule->getHalfHeight(), capsule->getRadius(), dir,
                                                  length, shape, target.pose);
    // `handled` means the closed form could answer for this shape, including with a clear miss.
    // Only unhandled shapes go on to Bullet's slower sweep.
    if (exact.handled) {
      if (exact.hit) offer(target, exact.distance, exact.normal, exact.point);
      continue;
    }
    // No closed form for this pair: Bullet's own convex sweep against the one shape.
    SweepCallback cb(*this, ToBt(dir));
    // Bullet measures in fractions of the sweep. With a best hit at 0.5 on a length of 2, the
    // search starts limited to 0.25.
    if (best) cb.m_closestHitFraction = best->distance / length;
    btCollisionWorld::objectQuerySingle(capsule, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                                        btTransform(btQuaternion::getIdentity(), ToBt(from + dir * length)),
                                        const_cast<btCollisionObject*>(target.object), &shape, target.pose,
                                        cb, 0.0f);
    // The fraction is turned back into a distance so that `offer` can compare it with the
    // closed-form results.
    if (cb.found) offer(target, cb.m_closestHitFraction * length, ToVec3(cb.normal), ToVec3(cb.point));
  }
  return best;
}

bool PhysicsScene::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              uint32_t mask, QueryTriggerInteraction triggers, RaycastHit* hit) {
  PrepareQuery();
  const float len = Length(direction);
  if (!(radius > 0.0f) || !(len > 1e-12f) || !(maxDistance > 0.0f)) return false;
  const Vec3 d = direction / len;
  float reach = maxDistance;
  if (!ClipToWorld(broadphase_, origin, d, reach)) return false;
  // The sweep is lengthened by the radius, and hits beyond the caller's range are dropped below.
  // With maxDistance 10 and radius 0.5 the sweep is 10.5 long if nothing was clipped; a hit at
  // fraction 0.98 lies at 10.29 and is rejected.
  reach += radius;
  btSphereShape sphere(radius);
  SweepCallback cb(*this, ToBt(d));
  cb.mask = mask;
  cb.triggers = triggers;
  // Shapes the sphere already overlaps at its start are passed over, so the cast reports what it
  // meets on the way.
  cb.skipStartOverlap = true;
  world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                          btTransform(btQuaternion::getIdentity(), ToBt(origin + d * reach)), cb, 0.0f);
  if (!cb.found || !cb.info) return false;
  const float distance = cb.m_closestHitFraction * reach;
  if (distance > maxDistance) return false;
  // Bullet reports the collision object; the hit point then settles which of its colliders was
  // struck.
  if (hit) *hit = RaycastHit{ColliderAt(*cb.info, cb.point), ToVec3(cb.point), ToVec3(cb.normal), distance};
  return true;
}

// Pushes the controller out of the deepest overlap, up to three times, because leaving one shape
// may press it into another. The result is a new centre only; nothing in the scene is moved.
Vec3 PhysicsScene::RecoverOverlap(const ColliderState& c, const Vec3& center) {
  if (!c.shape || !c.object) return center;
  const auto& shape = static_cast<const btConvexShape&>(*c.shape);
  Vec3 pos = center;
  for (int iteration = 0; iteration < 3; ++iteration) {
    const btTransform at(btQuaternion::getIdentity(), ToBt(pos));
    btVector3 lo;
    btVector3 hi;
    shape.getAabb(at, lo, hi);
    // Starting from 1e-4 rather than zero makes overlaps shallower than that count as mere
    // contact.
    float depth = 1e-4f;
    btVector3 normal(0, 0, 0);
    for (const SweepTarget& target : blockers_) {
      // Only convex shapes take part, since ConvexDistance needs a convex shape on both sides.
      if (!target.collider->shape->isConvex() || !TestAabbAgainstAabb2(lo, hi, target.lo, target.hi))
        continue;
      btVector3 n;
      const float dist = ConvexDistance(shape, at, static_cast<const btConvexShape&>(*target.collider->shape),
                                        target.pose, &n);
      if (dist < -depth) {
        depth = -dist;
        normal = n;
      }
    }
    if (normal.length2() < 1e-12f) break;
    // The extra 1e-4 leaves a small gap. A depth of 0.03 moves the centre by 0.0301.
    pos += ToVec3(normal.normalized()) * (depth + 1e-4f);
  }
  return pos;
}

// Places the controller's collision object at `center`, refreshes its broadphase box so that
// queries find it there, and records the transform's change stamp as the state the object now
// matches.
void PhysicsScene::ControllerMoved(ColliderState& c, const Vec3& center) {
  if (!c.object) return;
  c.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  world_->updateSingleAabb(c.object.get());
  c.stamp = c.owner->GetTransform()->ChangeStamp();
}

// [SECTION] Overlaps

namespace {

// Collects the colliders a query shape touches; sphere queries take the exact nearest-point path.
struct OverlapQuery final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysObject* info = InfoOf(object);
    if (!info || (info->layers & mask) == 0) return true;
    if (info->collider) {
      const ColliderState& c = *info->collider;
      // Touches is the costly part, so the mask and trigger rule are applied first.
      if (scene->AcceptsQuery(c.info, mask, triggers) && Touches(c, object->getWorldTransform(), object))
        Emit(c.owner);
    } else if (info->body && info->body->compound) {
      for (const ColliderState* c : info->body->children) {
        if (scene->AcceptsQuery(c->info, mask, triggers) && Touches(*c, scene->ShapePose(*c), object))
          Emit(c->owner);
      }
    }
    return true;
  }
  bool Touches(const ColliderState& c, const btTransform& pose, const btCollisionObject* object) const {
    if (c.shape->isConvex()) {
      // A radius of zero or more marks a sphere query; other shapes leave it at -1 and use the
      // general convex test. Merely touching counts as overlap, and squared lengths save a root.
      if (sphereRadius >= 0.0f) {
        const auto q = ClosestPointOnShape(*c.shape, pose, sphereCenter);
        return q && LengthSq(*q - sphereCenter) <= sphereRadius * sphereRadius;
      }
      return ConvexOverlap(*shape, at, static_cast<const btConvexShape&>(*c.shape), pose);
    }
    // Triangle meshes: Bullet's own pair test against a stand-in object holding the query shape.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(shape));
    probe.setWorldTransform(at);
    struct AnyPoint final : btCollisionWorld::ContactResultCallback {
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        // Bullet may also report points that are close but still apart, so only a distance of zero
        // or less counts.
        if (cp.getDistance() <= 0.0f) hit = true;
        return 0;
      }
      bool hit = false;
    } any;
    world->contactPairTest(&probe, const_cast<btCollisionObject*>(object), any);
    return any.hit;
  }
  void Emit(Collider* c) {
    if (all) {
      // Once the buffer is full, further colliders are dropped and not counted.
      all->push_back(c);
    } else if (count < capacity) {
      results[count] = c;
      ++count;
    }
  }
  const PhysicsScene* scene = nullptr;
  btCollisionWorld* world = nullptr;
  const btConvexShape* shape = nullptr;
  btTransform at;
  Vec3 sphereCenter{0.0f};
  float sphereRadius = -1.0f;
  uint32_t mask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  Collider** results = nullptr;
  int capacity = 0;
  int count = 0;
  std::vector<Collider*>* all = nullptr;
};

}  // namespace

int PhysicsScene::OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                QueryTriggerInteraction triggers, Collider** results, int capacity,
                                std::vector<Collider*>* all) {
  PrepareQuery();
  if (!(radius >= 0.0f)) return 0;
  // Bullet's sphere gets a tiny minimum radius, while `sphereRadius` below keeps the exact value.
  // A radius of 0 therefore works as a point query on convex shapes.
  btSphereShape sphere(std::max(radius, 1e-6f));
  OverlapQuery query;
  query.scene = this;
  query.world = world_.get();
  query.shape = &sphere;
  query.at = btTransform(btQuaternion::getIdentity(), ToBt(center));
  query.sphereCenter = center;
  query.sphereRadius = radius;
  query.mask = mask;
  query.triggers = triggers;
  query.results = results;
  query.capacity = std::max(0, capacity);
  query.all = all;
  const btVector3 r(radius, radius, radius);
  WalkAabb(ToBt(center) - r, ToBt(center) + r, mask, query);
  // In vector mode the count is the vector's whole size, so it is meant to be passed in empty.
  return all ? static_cast<int>(all->size()) : query.count;
}

int PhysicsScene::OverlapCapsule(const Vec3& p0, const Vec3& p1, float radius, uint32_t mask,
                                 QueryTriggerInteraction triggers, Collider** results, int capacity) {
  PrepareQuery();
  if (!(radius > 0.0f)) return 0;
  const Vec3 axis = p1 - p0;
  const float len = Length(axis);
  // Bullet's capsule stands along Y and its height is the distance between the two end centres.
  // Points (0,0,0) and (0,2,0) with radius 0.5 give a height of 2, a centre at (0,1,0) and a total
  // length of 3.
  btCapsuleShape capsule(radius, len);
  // Turns the upright capsule onto the line between the points. When they coincide there is no
  // direction to use, so the rotation stays identity and the shape is in effect a sphere.
  const Quat rot = len > 1e-6f ? FromToRotation(vec3::kUp, axis / len) : Quat(1, 0, 0, 0);
  OverlapQuery query;
  query.scene = this;
  query.world = world_.get();
  query.shape = &capsule;
  query.at = ToBt((p0 + p1) * 0.5f, rot);
  query.mask = mask;
  query.triggers = triggers;
  query.results = results;
  query.capacity = std::max(0, capacity);
  btVector3 lo;
  btVector3 hi;
  capsule.getAabb(query.at, lo, hi);
  WalkAabb(lo, hi, mask, query);
  return query.count;
}

// [SECTION] Per-collider geometry

Bounds PhysicsScene::ColliderBounds(const ColliderState& c) const {
  // Also covers a collider that belongs to another scene, whose pose must not be read through this
  // one.
  if (!c.shape || c.scene != this) return Bounds{c.owner->GetTransform()->Position(), Vec3(0.0f)};
  btVector3 lo;
  btVector3 hi;
  c.shape->getAabb(ShapePose(c), lo, hi);
  return Bounds::FromMinMax(ToVec3(lo), ToVec3(hi));
}

Vec3 PhysicsScene::ClosestPoint(const ColliderState& c, const Vec3& position) const {
  if (!c.shape || c.scene != this) return c.owner->GetTransform()->Position();
  // When the shape has no exact nearest point to offer, the nearest point of its bounding box
  // stands in, which may lie off the real surface.
  if (auto q = ClosestPointOnShape(*c.shape, ShapePose(c), position)) return *q;
  return ColliderBounds(c).ClosestPoint(position);
}

// Takes the nearest result over all of the body's colliders, measured on the shapes if `exact` is
// set and on their boxes otherwise. A body without colliders answers with its centre of mass, or
// with its transform's position if there is no Bullet body.
Vec3 PhysicsScene::BodyClosestPoint(const BodyState& b, const Vec3& position, bool exact) const {
  if (b.children.empty()) {
    return b.rb ? ToVec3(b.rb->getCenterOfMassPosition()) : b.owner->GetTransform()->Position();
  }
  Vec3 best(0.0f);
  float bestDist = -1.0f;
  for (const ColliderState* c : b.children) {
    const Vec3 q = exact ? ClosestPoint(*c, position) : ColliderBounds(*c).ClosestPoint(position);
    const float dist = LengthSq(q - position);
    // A negative `bestDist` means nothing has been measured yet, so the first collider is accepted
    // at any distance.
    if (bestDist < 0.0f || dist < bestDist) {
      best = q;
      bestDist = dist;
    }
  }
  return best;
}

}  // namespace eng::detail
