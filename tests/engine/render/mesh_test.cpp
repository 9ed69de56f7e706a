// Mesh validation and MeshBuilder shapes: closed shapes face outwards, sizes and sub-meshes hold.
#include "eng/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "eng/core/log.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/primitives.h"

namespace eng {
namespace {

TEST(Mesh, RejectsDataThatWouldReadPastItsArrays) {
  // Three vertices make 0 to 2 the valid indices, so the 3 in the first case is the smallest one
  // out of range.
  const std::vector<MeshVertex> three(3);
  struct Case {
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subs;
    std::string log;
  };
  // The last two cases share a message for different reasons: 0+6 runs past the three indices,
  // while 0+2 fits inside them but is not a whole triangle.
  const Case cases[] = {
      {{0, 1, 3}, {}, "Mesh::SetData: index 3 past 3 vertices in 'm'"},
      {{0, 1}, {}, "Mesh::SetData: 2 indices is not whole triangles in 'm'"},
      {{0, 1, 2}, {{0, 6}}, "Mesh::SetData: sub-mesh 0+6 outside 3 indices in 'm'"},
      {{0, 1, 2}, {{0, 2}}, "Mesh::SetData: sub-mesh 0+2 outside 3 indices in 'm'"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps an earlier case's message from satisfying this one.
    LogCapture log;
    auto mesh = Mesh::Create("m", three, c.indices, c.subs);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.log)) << c.log;
    // Create still returns a mesh when the data is refused, but an empty one: neither the
    // triangles nor the sub-meshes are kept in part.
    EXPECT_EQ(mesh->TriangleCount(), 0);
    EXPECT_EQ(mesh->SubMeshCount(), 0);
  }
  // With no sub-mesh list given, the mesh gets one of its own. The bounds take the minimum and
  // maximum of each axis separately, so their corners need not be vertices.
  auto ok = Mesh::Create("ok", {{{-1, 0, 0}}, {{2, 3, 0}}, {{0, 0, 5}}}, {0, 1, 2});
  EXPECT_EQ(ok->SubMeshCount(), 1);
  EXPECT_EQ(ok->LocalBounds().Min(), Vec3(-1, 0, 0));
  EXPECT_EQ(ok->LocalBounds().Max(), Vec3(2, 3, 5));
  const uint32_t v = ok->Version();
  // Emptying a mesh is a change like any other and must raise the version, or a reader comparing
  // versions would keep the old data.
  ok->SetData({}, {});
  EXPECT_GT(ok->Version(), v);
}

// Every facet of a closed convex shape faces away from its centre, and its stored normal agrees.
void ExpectOutward(const Mesh& mesh, Vec3 center, const std::string& what) {
  // Without this check an empty mesh would pass, since the loop would find nothing wrong. ASSERT
  // leaves only this helper, not the calling test.
  ASSERT_GT(mesh.TriangleCount(), 0) << what;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  int wrong = 0;
  for (size_t i = 0; i < idx.size(); i += 3) {
    const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    // The cross product follows the winding order, so swapping two indices flips its sign. Its
    // length doesn't matter, as only signs are tested below.
    const Vec3 facet = Cross(b - a, c - a);
    const Vec3 mid = (a + b + c) / 3.0f;
    // Comparing with zero inclusively also counts triangles without area, whose cross product is
    // zero. The centre test holds only for convex shapes, which is why the torus has its own loop.
    if (Dot(facet, mid - center) <= 0 || Dot(v[idx[i]].normal, facet) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << what;
}

TEST(MeshBuilder, ClosedShapesFaceOutwardsAndKeepTheirSize) {
  struct Case {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    Vec3 size;
  };
  const Case cases[] = {
      {"box",
       [](MeshBuilder& b) {
         b.AddBox({0, 0, 0}, {1, 2, 3});
       },
       {1, 2, 3}},
      {"rounded box",
       [](MeshBuilder& b) {
         b.AddRoundedBox({0, 0, 0}, {1, 2, 0.5f}, 0.2f, 3);
       },
       {1, 2, 0.5f}},
      {"fully rounded",
       [](MeshBuilder& b) {
         // The rounding equals half of each side, so no flat part is left between the corners.
         // Strips that shrink to zero width here must not leave triangles without area, because
         // ExpectOutward counts those as wrong.
         b.AddRoundedBox({0, 0, 0}, {1, 1, 1}, 0.5f, 2);
       },
       {1, 1, 1}},
      {"chamfered",
       [](MeshBuilder& b) {
         b.AddRoundedBox({0, 0, 0}, {0.4f, 1, 0.6f}, 0.1f, 1);
       },
       {0.4f, 1, 0.6f}},
      {"sphere",
       [](MeshBuilder& b) {
         b.AddSphere({0, 0, 0}, 0.5f, 12, 8);
       },
       {1, 1, 1}},
      {"ellipsoid",
       [](MeshBuilder& b) {
         b.AddEllipsoid({0, 0, 0}, {2, 1, 0.5f}, 12, 8);
       },
       {2, 1, 0.5f}},
      {"capsule",
       [](MeshBuilder& b) {
         // The height of 2 includes both round ends: the expected size is 2 along Y, not 3.
         b.AddCapsule({0, 0, 0}, 0.5f, 2.0f, 12, 3);
       },
       {1, 2, 1}},
      {"cylinder",
       [](MeshBuilder& b) {
         b.AddCylinder({0, 0, 0}, 0.5f, 2.0f, 12);
       },
       {1, 2, 1}},
      {"cone",
       [](MeshBuilder& b) {
         b.AddCone({0, 0, 0}, 0.5f, 1.0f, 12);
       },
       {1, 1, 1}},
      {"frustum",
       [](MeshBuilder& b) {
         // The two ends have different radii, and the expected width of 1 comes from the wider
         // one, 0.5 on each side.
         b.AddFrustum({0, 0, 0}, 0.5f, 0.25f, 1.0f, 8);
       },
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    c.build(b);
    auto mesh = b.Build(c.name);
    ExpectOutward(*mesh, {0, 0, 0}, c.name);
    const Vec3 got = mesh->LocalBounds().Size();
    EXPECT_NEAR(got.x, c.size.x, 0.03f) << c.name;
    EXPECT_NEAR(got.y, c.size.y, 0.03f) << c.name;
    EXPECT_NEAR(got.z, c.size.z, 0.03f) << c.name;
    // Moved, turned and mirrored, it still faces outwards.
    MeshBuilder m;
    // The rightmost factor applies first: turn, mirror in X, then move. The origin therefore ends
    // up at (3, 1, 2), the centre passed below. Mirroring reverses the winding, so the builder has
    // to swap it back for the facets to stay outward.
    m.SetTransform(glm::scale(glm::translate(Mat4(1.0f), Vec3(3, 1, 2)), Vec3(-1, 1, 1)) *
                   glm::mat4_cast(Euler(20, 30, 0)));
    c.build(m);
    ExpectOutward(*m.Build(c.name), {3, 1, 2}, c.name + " mirrored");
  }
  // The torus faces away from the ring running through its tube.
  const Mesh& torus = *Primitives::Torus();
  int wrong = 0;
  for (size_t i = 0; i < torus.Indices().size(); i += 3) {
    const Vec3 a = torus.Vertices()[torus.Indices()[i]].position;
    const Vec3 b = torus.Vertices()[torus.Indices()[i + 1]].position;
    const Vec3 c = torus.Vertices()[torus.Indices()[i + 2]].position;
    const Vec3 mid = (a + b + c) / 3.0f;
    // Projects the facet's middle onto the circle of radius 0.5 in the XZ plane. A middle at (0.4,
    // 0.1, 0) gives (0.5, 0, 0), so outward there is (-0.1, 0.1, 0), towards the hole; a test
    // against the torus centre would call that inward.
    const Vec3 ring = Normalized(Vec3(mid.x, 0, mid.z)) * 0.5f;
    if (Dot(Cross(b - a, c - a), mid - ring) <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(MeshBuilder, QuadsAndPlanesFaceWhereTheirCornersSay) {
  EXPECT_EQ(Primitives::Quad()->Vertices()[0].normal, Vec3(0, 0, -1));
  EXPECT_EQ(Primitives::Plane()->Vertices()[0].normal, Vec3(0, 1, 0));
  // The quad's top-left corner (seen from its front) carries v = 0, u = 0.
  for (const MeshVertex& v : Primitives::Quad()->Vertices()) {
    if (v.position.x < 0 && v.position.y > 0) {
      EXPECT_EQ(v.uv, Vec2(0, 0));
    }
  }
  // Box faces map their rectangles with v = 0 at the top.
  MeshBuilder b;
  BoxUv uv;
  // The rectangle starts at (0.5, 0) and is 0.5 wide and high, so u spans 0.5 to 1 and v spans 0
  // to 0.5 on this face alone.
  uv.faces[4] = Rect{0.5f, 0.0f, 0.5f, 0.5f};  // +Z
  b.AddBox({0, 0, 0}, {1, 1, 1}, uv);
  const auto box = b.Build("b");
  int checked = 0;
  for (const MeshVertex& v : box->Vertices()) {
    if (v.normal != Vec3(0, 0, 1)) continue;
    EXPECT_NEAR(v.uv.y, v.position.y > 0 ? 0.0f : 0.5f, 1e-5f);
    // Seen from +Z, +X is on the left: u runs from 0.5 at x = +0.5 to 1 at x = -0.5.
    EXPECT_NEAR(v.uv.x, v.position.x > 0 ? 0.5f : 1.0f, 1e-5f);
    // Counting the matches shows that the normal filter let the face through; otherwise the checks
    // above could be skipped unnoticed.
    ++checked;
  }
  EXPECT_EQ(checked, 4);  // the face's four corners, shared by its two triangles
}

TEST(MeshBuilder, SubMeshesSplitTheIndexListAndColoursTint) {
  MeshBuilder b;
  b.SetColor(Color::Red());
  b.AddBox({0, 0, 0}, {1, 1, 1});
  b.NextSubMesh();
  b.SetColor(Color::Blue());
  b.AddQuad({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0});
  auto mesh = b.Build("two");
  ASSERT_EQ(mesh->SubMeshCount(), 2);
  // Six faces of two triangles each make 36 indices. The quad's range starts right after them and
  // adds its own 6.
  EXPECT_EQ(mesh->SubMeshes()[0].indexCount, 36u);
  EXPECT_EQ(mesh->SubMeshes()[1].firstIndex, 36u);
  EXPECT_EQ(mesh->SubMeshes()[1].indexCount, 6u);
  // Colours are packed with red in the lowest byte and alpha in the highest, so opaque red is
  // 0xFF0000FF and opaque blue 0xFFFF0000.
  EXPECT_EQ(mesh->Vertices().front().color, 0xFF0000FFu);
  EXPECT_EQ(mesh->Vertices().back().color, 0xFFFF0000u);
  MeshBuilder copy;
  copy.SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
  copy.AddMesh(*mesh);
  // AddMesh multiplies the source's vertex colours by the builder's: red 255 times 0.5 is 127.5,
  // stored as 128 or 0x80, while alpha stays at 255.
  EXPECT_EQ(copy.Build("copy")->Vertices().front().color, 0xFF000080u);
}

}  // namespace
}  // namespace eng
