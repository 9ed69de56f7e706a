// MeshRenderer: draws a mesh at its object's transform, sub-mesh i with material slot i.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "eng/render/mesh.h"
#include "eng/render/render_component.h"

namespace eng {

class MeshRenderer final : public RenderComponent {
 public:
  MeshRenderer();
  /// A renderer for `mesh` with `material` in slot 0 (the default material when null).
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);
  std::string TypeName() const override { return "MeshRenderer"; }

  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  /// The mesh's box carried through the transform (an empty box at the object when there is no mesh).
  Bounds WorldBounds() const override;
  void Collect(detail::DrawCollector& out) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  /// The draw groups this renderer's sub-meshes went to last frame, then its shadow caster's.
  std::vector<uint32_t> drawGroups_;
};

/// The box around `local` carried through `transform`.
Bounds TransformBounds(const Bounds& local, const Mat4& transform);

}  // namespace eng
