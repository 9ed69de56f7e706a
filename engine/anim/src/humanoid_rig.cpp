// Rest pose of the humanoid skeleton and its construction under a figure root.
#include "eng/anim/humanoid_rig.h"

#include <string>

#include "eng/core/object.h"

namespace eng {

// Holds the figure's bone table and derives from it both the scene objects and the paths that look
// them up again. An entry's index is its Bone value, and a parent of Bone::Count marks the bone
// that hangs directly under the Armature object. BuildHumanoidSkeleton creates the objects from
// the table, and FindHumanoidBones recovers their transforms later through BonePath, so reordering
// or renaming entries affects both.
const std::array<BoneInfo, kBoneCount>& HumanoidBones() {
  // Positions are local to the parent bone. Parts: x width, y height, z depth.
  static const std::array<BoneInfo, kBoneCount> bones = {{
      {"body_d", Bone::Count, {0, 0.78f, 0}, {0.42f, 0.22f, 0.26f}, {0, 0.06f, 0}},
      {"body_u", Bone::Hips, {0, 0.16f, 0}, {0.48f, 0.40f, 0.28f}, {0, 0.18f, 0}},
      {"neck", Bone::Chest, {0, 0.40f, 0}, {0.14f, 0.08f, 0.14f}, {0, 0.03f, 0}},
      {"head", Bone::Neck, {0, 0.07f, 0}, {0.46f, 0.46f, 0.44f}, {0, 0.22f, 0.01f}},
      {"arm_l", Bone::Chest, {-0.30f, 0.34f, 0}, {0.13f, 0.26f, 0.13f}, {0, -0.12f, 0}},
      {"forearm_l", Bone::UpperArmL, {0, -0.26f, 0}, {0.12f, 0.22f, 0.12f}, {0, -0.11f, 0}},
      {"hand_l", Bone::LowerArmL, {0, -0.23f, 0}, {0.13f, 0.12f, 0.13f}, {0, -0.05f, 0}},
      {"arm_r", Bone::Chest, {0.30f, 0.34f, 0}, {0.13f, 0.26f, 0.13f}, {0, -0.12f, 0}},
      {"forearm_r", Bone::UpperArmR, {0, -0.26f, 0}, {0.12f, 0.22f, 0.12f}, {0, -0.11f, 0}},
      {"hand_r", Bone::LowerArmR, {0, -0.23f, 0}, {0.13f, 0.12f, 0.13f}, {0, -0.05f, 0}},
      {"thigh_l", Bone::Hips, {-0.12f, 0, 0}, {0.17f, 0.36f, 0.18f}, {0, -0.17f, 0}},
      {"shin_l", Bone::UpperLegL, {0, -0.36f, 0}, {0.15f, 0.32f, 0.15f}, {0, -0.15f, 0}},
      {"foot_l", Bone::LowerLegL, {0, -0.34f, 0}, {0.16f, 0.08f, 0.26f}, {0, -0.04f, 0.05f}},
      {"thigh_r", Bone::Hips, {0.12f, 0, 0}, {0.17f, 0.36f, 0.18f}, {0, -0.17f, 0}},
      {"shin_r", Bone::UpperLegR, {0, -0.36f, 0}, {0.15f, 0.32f, 0.15f}, {0, -0.15f, 0}},
      {"foot_r", Bone::LowerLegR, {0, -0.34f, 0}, {0.16f, 0.08f, 0.26f}, {0, -0.04f, 0.05f}},
  }};
  return bones;
}

std::string_view BonePath(Bone b) {
  // Built once on the first call and kept until the program ends, so the returned views stay
  // valid. Bone::Count has no entry and must not be passed.
  static const std::array<std::string, kBoneCount> paths = [] {
    std::array<std::string, kBoneCount> out;
    for (int i = 0; i < kBoneCount; ++i) {
      std::string path;
      // Climbs from the bone to the top, putting each name in front: forearm_l becomes
      // arm_l/forearm_l, then body_u/arm_l/forearm_l, and ends as
      // Armature/body_d/body_u/arm_l/forearm_l.
      for (Bone cur = static_cast<Bone>(i); cur != Bone::Count; cur = GetBoneInfo(cur).parent) {
        path = std::string(GetBoneInfo(cur).name) + (path.empty() ? "" : "/" + path);
      }
      out[static_cast<size_t>(i)] = "Armature/" + path;
    }
    return out;
  }();
  return paths[static_cast<size_t>(b)];
}

BoneTransforms BuildHumanoidSkeleton(Object& root) {
  BoneTransforms bones{};
  Object* armature = CreateObject("Armature", &root);
  // The table lists every parent before its children.
  for (int i = 0; i < kBoneCount; ++i) {
    const BoneInfo& info = HumanoidBones()[static_cast<size_t>(i)];
    // The parent's slot is dereferenced here, so an earlier pass must have filled it; body_d takes
    // the armature instead.
    Object* parent =
        info.parent == Bone::Count ? armature : bones[static_cast<size_t>(info.parent)]->GetObject();
    Object* bone = CreateObject(std::string(info.name), parent);
    bone->GetTransform()->SetLocalPosition(info.restPosition);
    bones[static_cast<size_t>(i)] = bone->GetTransform();
  }
  return bones;
}

// Expects the Armature child and bone names that BuildHumanoidSkeleton creates under the root, and
// returns the transforms at the same Bone indices.
BoneTransforms FindHumanoidBones(Object& root) {
  BoneTransforms bones{};
  for (int i = 0; i < kBoneCount; ++i) {
    bones[static_cast<size_t>(i)] = root.GetTransform()->Find(BonePath(static_cast<Bone>(i)));
  }
  return bones;
}

}  // namespace eng
