// The shared humanoid skeleton: bone names, hierarchy and rest pose of every contestant-like figure.
//
// A figure's root sits on the ground between its feet, facing +Z. Its bones hang under a child
// "Armature"; the head is reached by the path "Armature/body_d/body_u/neck/head". Bodies are rigid parts
// attached to bones (no skinning); clips animate the bones' local rotations (and the hips' position).
#pragma once

#include <array>
#include <string_view>

#include "eng/core/math.h"

namespace eng {

class Object;
class Transform;

enum class Bone : int {
  Hips,       ///< "body_d"
  Chest,      ///< "body_u"
  Neck,       ///< "neck"
  Head,       ///< "head"
  UpperArmL,  ///< "arm_l"
  LowerArmL,  ///< "forearm_l"
  HandL,      ///< "hand_l"
  UpperArmR,  ///< "arm_r"
  LowerArmR,  ///< "forearm_r"
  HandR,      ///< "hand_r"
  UpperLegL,  ///< "thigh_l"
  LowerLegL,  ///< "shin_l"
  FootL,      ///< "foot_l"
  UpperLegR,  ///< "thigh_r"
  LowerLegR,  ///< "shin_r"
  FootR,      ///< "foot_r"
  Count
};

inline constexpr int kBoneCount = static_cast<int>(Bone::Count);

struct BoneInfo {
  std::string_view name;
  Bone parent;        ///< Bone::Count for the hips (child of "Armature")
  Vec3 restPosition;  ///< local position under the parent at rest, metres
  Vec3 partSize;      ///< size of the rigid part hanging from the bone (for meshes and ragdoll bodies)
  Vec3 partOffset;    ///< centre of that part in the bone's local space
};

/// Rest-pose table, indexed by Bone. Chunky toy proportions: about 1.8 m tall with a big head.
const std::array<BoneInfo, kBoneCount>& HumanoidBones();
inline const BoneInfo& GetBoneInfo(Bone b) {
  return HumanoidBones()[static_cast<size_t>(b)];
}

/// Path of the bone below the figure root, e.g. "Armature/body_d/body_u/neck/head".
std::string_view BonePath(Bone b);

/// The bones of one built figure, in Bone order.
using BoneTransforms = std::array<Transform*, kBoneCount>;

/// Creates "Armature" and every bone under `root` in the rest pose and returns the bone transforms.
BoneTransforms BuildHumanoidSkeleton(Object& root);
/// Finds the bones of a figure built by BuildHumanoidSkeleton (nullptr entries when missing).
BoneTransforms FindHumanoidBones(Object& root);

}  // namespace eng
