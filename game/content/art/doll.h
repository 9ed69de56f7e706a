// The giant doll at the far end of the red-light field: about seven metres tall, orange pinafore over a
// yellow shirt, a black bob with bunches, a big head that turns on its own pivot, and eye lights.
#pragma once

#include <array>
#include <vector>

#include "eng/core/object.h"
#include "eng/render/light.h"
#include "eng/render/mesh_renderer.h"

namespace game::art {

struct DollRig {
  /// The head pivot (child "Head" of the root, at the neck): turn it about Y to look away or back.
  eng::Transform* head = nullptr;
  /// Point lights at the eyes, off (intensity 0) until the game lights them.
  std::array<eng::Light*, 2> eyeLights{};
  /// The eyes' renderer; it has its own material, so its "_EmissionColor" can glow with the lights.
  eng::MeshRenderer* eyes = nullptr;
  std::vector<eng::MeshRenderer*> renderers;
  /// World height of the top of the head above the root.
  float height = 0;
};

/// Builds the doll under `root`, standing on it and facing +Z.
DollRig BuildDoll(eng::Object& root);

}  // namespace game::art
