// Mesh: vertices, triangle indices and sub-meshes (one per material slot) of a drawable shape.
//
// Winding: a triangle's front is the side from which its corners run clockwise (the face normal is
// cross(b - a, c - a)). Texture coordinate v = 0 is the top row of a texture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "eng/core/bounds.h"
#include "eng/core/math.h"

namespace eng {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0.0f};
  uint32_t color = 0xFFFFFFFFu;  ///< RGBA8, red in the lowest byte; multiplies the material colour
};

/// A range of the index list drawn with one material slot.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;  ///< a multiple of 3
};

/// A shared mesh asset. Main thread only.
class Mesh {
 public:
  /// Makes a mesh. Without sub-meshes one covers every index. Indices past the vertex list, index counts
  /// that are not multiples of 3 and sub-meshes outside the index list are logged ("Mesh::SetData: ...")
  /// and leave the mesh empty.
  static std::shared_ptr<Mesh> Create(std::string name, std::vector<MeshVertex> vertices,
                                      std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  /// Replaces the contents (meshes rebuilt each frame, such as trails, call this). Same rules as Create.
  void SetData(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices,
               std::vector<SubMesh> subMeshes = {});

  const std::string& Name() const { return name_; }
  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
  /// Box around every vertex, in the mesh's own space.
  const Bounds& LocalBounds() const { return bounds_; }

  /// A simpler stand-in drawn into the shadow map instead of this mesh (null: the mesh itself). Keeps
  /// shadow passes cheap for detailed, much-repeated meshes.
  const std::shared_ptr<Mesh>& ShadowMesh() const { return shadowMesh_; }
  void SetShadowMesh(std::shared_ptr<Mesh> proxy) { shadowMesh_ = std::move(proxy); }

  /// Unique for the process; backends key their GPU copies on it.
  uint64_t Id() const { return id_; }
  /// Increases on every SetData.
  uint32_t Version() const { return version_; }

 private:
  explicit Mesh(std::string name);
  std::string name_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  std::shared_ptr<Mesh> shadowMesh_;
  uint64_t id_;
  uint32_t version_ = 0;
};

}  // namespace eng
