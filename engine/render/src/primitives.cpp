// Primitives: the shared unit meshes, built once on first use.
#include "eng/render/primitives.h"

#include "eng/render/mesh_builder.h"

namespace eng {
namespace {

// Builds the shared unit meshes on demand. Each accessor keeps its mesh in a function-local
// static, so the first call runs Make, which hands a fresh MeshBuilder to the shape's lambda, and
// later calls return the same pointer. Callers therefore share one mesh, and a change made through
// it reaches every user.
template <typename Fn>
std::shared_ptr<Mesh> Make(const char* name, Fn fn) {
  MeshBuilder b;
  fn(b);
  return b.Build(name);
}

}  // namespace

const std::shared_ptr<Mesh>& Primitives::Cube() {
  static const auto mesh = Make("Cube", [](MeshBuilder& b) { b.AddBox({0, 0, 0}, {1, 1, 1}); });
  return mesh;
}

const std::shared_ptr<Mesh>& Primitives::Sphere() {
  static const auto mesh = Make("Sphere", [](MeshBuilder& b) { b.AddSphere({0, 0, 0}, 0.5f, 16, 10); });
  return mesh;
}

const std::shared_ptr<Mesh>& Primitives::Capsule() {
  static const auto mesh = Make("Capsule", [](MeshBuilder& b) {
    b.AddCapsule({0, 0, 0}, 0.5f, 2.0f, 16, 4);
  });
  return mesh;
}

const std::shared_ptr<Mesh>& Primitives::Cylinder() {
  static const auto mesh = Make("Cylinder", [](MeshBuilder& b) { b.AddCylinder({0, 0, 0}, 0.5f, 2.0f, 16); });
  return mesh;
}

const std::shared_ptr<Mesh>& Primitives::Cone() {
  static const auto mesh = Make("Cone", [](MeshBuilder& b) { b.AddCone({0, 0, 0}, 0.5f, 1.0f, 16); });
  return mesh;
}

const std::shared_ptr<Mesh>& Primitives::Plane() {
  static const auto mesh = Make("Plane", [](MeshBuilder& b) { b.AddPlane({0, 0, 0}, {10, 10}); });
  return mesh;
}

// Lies in the z = 0 plane, centred, with sides of length 1, so a uniform scale of 0.25 gives a
// 0.25-unit square. ParticleSystem draws with it when no particle mesh is set.
const std::shared_ptr<Mesh>& Primitives::Quad() {
  static const auto mesh = Make("Quad", [](MeshBuilder& b) {
    b.AddQuad({-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0});
  });
  return mesh;
}

const std::shared_ptr<Mesh>& Primitives::Torus() {
  static const auto mesh = Make("Torus", [](MeshBuilder& b) { b.AddTorus({0, 0, 0}, 0.5f, 0.15f, 20, 10); });
  return mesh;
}

}  // namespace eng
