// Transform: position, rotation and scale of an object relative to its parent, with cached world values.
#pragma once

#include <string_view>

#include "eng/core/component.h"
#include "eng/core/math.h"

namespace eng {

class Transform final : public Component {
 public:
  Transform();
  std::string TypeName() const override { return "Transform"; }

  // [SECTION] Local placement
  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  /// Local Euler angles in degrees.
  Vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

  // [SECTION] World placement
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return ToEuler(Rotation()); }
  /// Product of the scales up the chain (exact only without rotated, non-uniform parents).
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;

  Vec3 Forward() const { return Rotation() * vec3::kForward; }
  Vec3 Right() const { return Rotation() * vec3::kRight; }
  Vec3 Up() const { return Rotation() * vec3::kUp; }
  /// Turns so that +Z faces `direction` (ignored when zero).
  void SetForward(const Vec3& direction);

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

  void Translate(const Vec3& delta, bool worldSpace = false);
  /// Rotates by Euler degrees about local axes (or world axes when `worldSpace`).
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& worldPoint, const Vec3& up = vec3::kUp);

  // [SECTION] Hierarchy
  Transform* Parent() const;
  /// Re-parents (nullptr = scene root). With `keepWorld` the world placement is unchanged. A parent in
  /// another scene moves the object to that scene; a cycle is refused with a log line.
  void SetParent(Transform* parent, bool keepWorld = true);
  int ChildCount() const;
  /// Child by sibling index; nullptr (and a log line) when out of range.
  Transform* GetChild(int index) const;
  /// Descendant by slash path of child names, e.g. "Armature/body_d/body_u/neck/head".
  Transform* Find(std::string_view path) const;
  Transform* Root() const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

  /// Increases whenever the world placement may have changed (own or an ancestor's change).
  uint64_t ChangeStamp() const { return stamp_; }
  /// Increases whenever any transform, in any world, is given another parent (so caches of who is under
  /// which root know to look again).
  static uint64_t HierarchyStamp();

 private:
  friend class Object;
  void MarkDirty();
  void UpdateWorld() const;
  void UpdateRotation() const;

  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;          ///< localToWorld_ is stale
  mutable bool rotationDirty_ = true;  ///< worldRotation_ is stale
  uint64_t stamp_ = 1;
};

}  // namespace eng
