// Transform: cached world matrices, re-parenting and hierarchy lookups.
#include "eng/core/transform.h"

#include <atomic>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/scene.h"
#include "eng/core/world.h"

namespace eng {
namespace {
// Stores local position, rotation and scale, and derives world values lazily through the parent
// chain. Setters change local values and mark the subtree dirty; getters rebuild the cached matrix
// or rotation on demand, parents first. World-space setters convert into the parent's space before
// storing. Re-parenting moves the owning pointer between child lists and scene root lists, then
// asks the running world to refresh component states. During a scene walk, re-parenting and
// reordering are queued with the world.
uint64_t NextStamp() {
  static uint64_t stamp = 1;
  return ++stamp;
}
// Raised once per completed SetParent, so an unchanged value means no re-parenting since it was
// read. Sibling reordering leaves it alone.
uint64_t gHierarchyStamp = 1;
}  // namespace

uint64_t Transform::HierarchyStamp() {
  return gHierarchyStamp;
}

Transform::Transform() {
  SetCallbacks(0);
}

void Transform::MarkDirty() {
  // Advanced before the early return, so a change to an already dirty transform still gets a new
  // stamp.
  stamp_ = NextStamp();
  // A dirty transform's descendants are dirty too (a world matrix or rotation is only ever computed after
  // its parent's), so there is nothing below to mark.
  if (dirty_ && rotationDirty_) return;
  // Reached when even one cache was clean: after a Position call alone the matrix is fresh and the
  // rotation is not, and children may have fresh matrices too.
  dirty_ = rotationDirty_ = true;
  for (const auto& child : object_->children_) child->transform_->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  const Transform* parent = Parent();
  const Mat4 local = Trs(localPosition_, localRotation_, localScale_);
  // Asking the parent cleans its ancestors first, which is what lets MarkDirty stop early at a
  // dirty transform.
  localToWorld_ = parent ? parent->LocalToWorld() * local : local;
  dirty_ = false;
}

// Apart from the matrix: drawing reads only matrices, and most transforms are never asked their rotation.
void Transform::UpdateRotation() const {
  if (!rotationDirty_) return;
  const Transform* parent = Parent();
  // Normalising at each level keeps rounding errors from building up down a deep chain.
  worldRotation_ = parent ? glm::normalize(parent->Rotation() * localRotation_) : localRotation_;
  rotationDirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::Position() const {
  UpdateWorld();
  // The fourth column of the matrix holds the translation.
  return Vec3(localToWorld_[3]);
}

Quat Transform::Rotation() const {
  UpdateRotation();
  return worldRotation_;
}

const Mat4& Transform::LocalToWorld() const {
  UpdateWorld();
  return localToWorld_;
}

Mat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  // Multiplies scales axis by axis and ignores rotation, so it is inexact below a rotated child of
  // an unevenly scaled parent.
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const Vec3& p) {
  const Transform* parent = Parent();
  // With an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as
  // (2, 0, 0).
  localPosition_ = parent ? Vec3(glm::inverse(parent->LocalToWorld()) * Vec4(p, 1.0f)) : p;
  MarkDirty();
}

void Transform::SetRotation(const Quat& q) {
  const Transform* parent = Parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
  MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetForward(const Vec3& direction) {
  // A direction shorter than about 1e-6 points nowhere useful, so the rotation is left as it was.
  if (LengthSq(direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, vec3::kUp));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  // A local delta is turned by the world rotation but not scaled, so its length is in world units.
  SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat q = Euler(eulerDegrees);
  if (worldSpace) {
    SetRotation(q * Rotation());
  } else {
    // Multiplying on the right turns about the transform's own axes; the world case multiplies on
    // the left.
    SetLocalRotation(localRotation_ * q);
  }
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 d = worldPoint - Position();
  if (LengthSq(d) < 1e-12f) return;
  SetRotation(LookRotation(d, up));
}

Transform* Transform::Parent() const {
  return object_ && object_->parent_ ? object_->parent_->transform_ : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this, so a transform counts as its own child; SetParent relies on that to refuse
  // parenting to itself.
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  Object* self = object_;
  Object* newParent = parent ? parent->object_ : nullptr;
  if (newParent == self->parent_) return;
  World& world = self->scene_->GetWorld();
  if (world.WalkingScenes()) {
    world.DeferUntilWalkEnds(
        "Transform::SetParent", *self, "collect the objects and re-parent them after ForEachObject",
        [self = Ref<Transform>(this), to = Ref<Transform>(parent), toRoot = parent == nullptr, keepWorld] {
          // Either transform may be gone when the walk ends. toRoot tells a requested null parent
          // from a parent that has since died.
          if (self && (toRoot || to)) self->SetParent(to.Get(), keepWorld);
        });
    return;
  }
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Transform::SetParent: would make {} a child of its own descendant {}", self->Name(),
               newParent->Name());
    return;
  }
  // The world pose must be read before parent_ changes, because afterwards these calls would use
  // the new parent.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();

  // Take ownership out of the old container.
  std::unique_ptr<Object> owned;
  auto& from = self->parent_ ? self->parent_->children_ : self->scene_->roots_;
  for (auto it = from.begin(); it != from.end(); ++it) {
    if (it->get() == self) {
      // Holding the pointer here keeps the object alive while it is in neither list.
      owned = std::move(*it);
      from.erase(it);
      break;
    }
  }
  if (!owned) {
    Log::Error("Transform::SetParent: {} is not in its container", self->Name());
    return;
  }
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
    self->parent_ = newParent;
    // Only a move under a parent can change the scene; a move to the root stays in the current
    // one.
    if (newParent->scene_ != self->scene_) self->SetSceneRecursive(newParent->scene_);
  } else {
    self->scene_->roots_.push_back(std::move(owned));
    self->parent_ = nullptr;
  }
  ++gHierarchyStamp;
  if (keepWorld) {
    if (parent) {
      localPosition_ = Vec3(glm::inverse(parent->LocalToWorld()) * Vec4(worldPos, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
      const Vec3 ps = parent->LossyScale();
      // World scale 6 under a parent scale of 2 stores 3. A zero parent scale cannot be divided
      // out, so that axis stores 0.
      localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                         ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  MarkDirty();
  // New ancestors may switch components on or off. This comes last because those callbacks may
  // destroy this object.
  if (World* w = World::Current()) w->RefreshHierarchy(self);
}

int Transform::ChildCount() const {
  return static_cast<int>(object_->children_.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Log::Error("Transform::GetChild: index out of range ({} of {} on {})", index, ChildCount(),
               object_->Name());
    return nullptr;
  }
  return object_->children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
  const Object* current = object_;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skipping empty parts makes "/a//b" resolve like "a/b"; an empty path returns this transform.
    if (part.empty()) continue;
    current = current->FindChild(part);
    if (!current) return nullptr;
  }
  return current->transform_;
}

Transform* Transform::Root() const {
  const Object* o = object_;
  while (o->parent_) o = o->parent_;
  return o->transform_;
}

int Transform::GetSiblingIndex() const {
  const auto& list = object_->parent_ ? object_->parent_->children_ : object_->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == object_) return static_cast<int>(i);
  }
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  World& world = object_->scene_->GetWorld();
  if (world.WalkingScenes()) {
    world.DeferUntilWalkEnds("Transform::SetSiblingIndex", *object_,
                             "collect the objects and reorder them after ForEachObject",
                             [self = Ref<Transform>(this), index] {
                               if (self) self->SetSiblingIndex(index);
                             });
    return;
  }
  auto& list = object_->parent_ ? object_->parent_->children_ : object_->scene_->roots_;
  const int current = GetSiblingIndex();
  if (current < 0) return;
  // The list holds at least this object here, so the upper bound is never negative.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == current) return;
  auto owned = std::move(list[static_cast<size_t>(current)]);
  list.erase(list.begin() + current);
  // The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
  const auto& list = object_->parent_ ? object_->parent_->children_ : object_->scene_->roots_;
  // Computed at the time of the call; if a walk defers the move, SetSiblingIndex clamps it again
  // against the list as it is then.
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

}  // namespace eng
