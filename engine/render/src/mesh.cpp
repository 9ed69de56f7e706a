// Mesh: validation of vertex, index and sub-mesh data, bounds, and the release notice for GPU copies.
#include "eng/render/mesh.h"

#include "eng/core/log.h"
#include "gpu_assets.h"

namespace eng {

// Holds triangle data that has passed its checks. SetData tests the incoming arrays first and then
// either takes them all and recomputes the bounds, or logs the reason and leaves the mesh empty.
// The destructor reports the id given here, so that GPU copies can be released.
Mesh::Mesh(std::string name) : name_(std::move(name)), id_(detail::NextAssetId()) {}
Mesh::~Mesh() {
  detail::NotifyAssetReleased(detail::AssetKind::Mesh, id_);
}

std::shared_ptr<Mesh> Mesh::Create(std::string name, std::vector<MeshVertex> vertices,
                                   std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
  auto mesh = std::shared_ptr<Mesh>(new Mesh(std::move(name)));
  mesh->SetData(std::move(vertices), std::move(indices), std::move(subMeshes));
  return mesh;
}

void Mesh::SetData(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
                   std::vector<SubMesh> subMeshes) {
  // Raised before the checks, because rejected data empties the mesh and that is a change too.
  ++version_;
  const auto reject = [&](const std::string& why) {
    Log::Error("Mesh::SetData: {} in '{}'", why, name_);
    vertices_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = {};
  };
  if (indices.size() % 3 != 0)
    return reject(fmt::format("{} indices is not whole triangles", indices.size()));
  for (uint32_t i : indices) {
    if (i >= vertices.size()) return reject(fmt::format("index {} past {} vertices", i, vertices.size()));
  }
  if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  for (const SubMesh& s : subMeshes) {
    // The sum is taken in 64 bits: 4294967295 + 3 would wrap to 2 in 32 bits and pass the test.
    if (s.indexCount % 3 != 0 || uint64_t{s.firstIndex} + s.indexCount > indices.size()) {
      return reject(
          fmt::format("sub-mesh {}+{} outside {} indices", s.firstIndex, s.indexCount, indices.size()));
    }
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  subMeshes_ = std::move(subMeshes);
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, hence the return above for an empty mesh. Vertices that no index
  // uses still widen the bounds.
  Vec3 lo = vertices_[0].position, hi = lo;
  for (const MeshVertex& v : vertices_) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace eng
