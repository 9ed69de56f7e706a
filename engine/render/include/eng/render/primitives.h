// Primitives: shared unit meshes (cube, sphere, capsule, cylinder, cone, plane, quad, torus).
#pragma once

#include <memory>

#include "eng/render/mesh.h"

namespace eng {

/// Each mesh is built once per process and shared. Sizes follow the usual authoring conventions.
class Primitives {
 public:
  /// 1 x 1 x 1, centred.
  static const std::shared_ptr<Mesh>& Cube();
  /// Diameter 1, centred, faceted.
  static const std::shared_ptr<Mesh>& Sphere();
  /// Radius 0.5, height 2 along Y, centred.
  static const std::shared_ptr<Mesh>& Capsule();
  /// Diameter 1, height 2 along Y, centred.
  static const std::shared_ptr<Mesh>& Cylinder();
  /// Base diameter 1 at y = -0.5, tip at y = 0.5.
  static const std::shared_ptr<Mesh>& Cone();
  /// 10 x 10 in XZ, facing up.
  static const std::shared_ptr<Mesh>& Plane();
  /// 1 x 1 in XY, facing -Z (towards a camera that looks along +Z); v = 0 at the top.
  static const std::shared_ptr<Mesh>& Quad();
  /// Major radius 0.5, minor radius 0.15, in XZ.
  static const std::shared_ptr<Mesh>& Torus();
};

}  // namespace eng
