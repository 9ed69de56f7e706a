// MeshRenderer: world bounds and one draw per sub-mesh with its material slot.
#include "eng/render/mesh_renderer.h"

#include <cmath>

#include "draw_list.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"

namespace eng {

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  // Written out (it runs for every renderer every frame), summed in the order the matrix products use.
  const Vec3& c = local.center;
  const Vec3& e = local.extents;
  Bounds out;
  for (int k = 0; k < 3; ++k) {
    out.center[k] = (m[0][k] * c.x + m[1][k] * c.y) + (m[2][k] * c.z + m[3][k]);
    out.extents[k] = std::abs(m[0][k]) * e.x + std::abs(m[1][k]) * e.y + std::abs(m[2][k]) * e.z;
  }
  return out;
}

MeshRenderer::MeshRenderer() = default;

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
  SetSharedMaterial(0, std::move(material));
}

Bounds MeshRenderer::WorldBounds() const {
  const Mat4& m = GetObject()->GetTransform()->LocalToWorld();
  if (!mesh_) return {Vec3(m[3]), Vec3(0.0f)};
  return TransformBounds(mesh_->LocalBounds(), m);
}

void MeshRenderer::Collect(detail::DrawCollector& out) {
  if (!mesh_) return;
  const Mat4& model = GetObject()->GetTransform()->LocalToWorld();
  detail::Surface surface;
  bool casts = false, doubleSided = false;
  uint32_t instance = detail::DrawCollector::kNoInstance;  // one with this model, for the caster
  const int count = mesh_->SubMeshCount();
  if (drawGroups_.size() != static_cast<size_t>(count) + 1)
    drawGroups_.assign(static_cast<size_t>(count) + 1, detail::DrawCollector::kNoGroup);
  for (int i = 0; i < count; ++i) {
    if (!out.Resolve(*this, i, surface)) continue;
    const uint32_t added = out.Add(*mesh_, i, model, surface, detail::DrawCollector::kPlainExtra, false,
                                   &drawGroups_[static_cast<size_t>(i)]);
    if (instance == detail::DrawCollector::kNoInstance) instance = added;
    // Any solid slot makes the whole mesh a caster (see-through slots cast nothing on their own).
    if (surface.blend == BlendMode::Opaque || surface.blend == BlendMode::Cutout) {
      casts = true;
      doubleSided = doubleSided || surface.doubleSided;
    }
  }
  if (casts) {
    out.AddCaster(mesh_->ShadowMesh() ? *mesh_->ShadowMesh() : *mesh_, model, doubleSided,
                  &drawGroups_[static_cast<size_t>(count)], instance);
  }
}

}  // namespace eng
