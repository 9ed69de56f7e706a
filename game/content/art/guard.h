// Masked guards: dark pink hooded coveralls with black gloves and boots, and a black mask showing their
// rank's symbol (circle, triangle or square). They share the contestants' rig and part meshes.
#pragma once

#include <vector>

#include "eng/anim/humanoid_rig.h"
#include "eng/core/object.h"
#include "eng/render/mesh_renderer.h"

namespace game::art {

enum class GuardRank { Circle, Triangle, Square };

struct GuardRig {
  eng::BoneTransforms bones{};
  std::vector<eng::MeshRenderer*> renderers;
  eng::MeshRenderer* mask = nullptr;
  /// Child "hand_r/grip" where a weapon is held.
  eng::Transform* grip = nullptr;
};

/// Builds the skeleton under `root` (facing +Z, feet at the root) and dresses it as a guard.
GuardRig BuildGuard(eng::Object& root, GuardRank rank);

}  // namespace game::art
