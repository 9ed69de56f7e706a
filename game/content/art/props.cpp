// Props: arena pieces, the games' objects, obstacles and furniture, built from vertex-coloured shapes.
//
// [SECTION] Helpers
// [SECTION] Arena
// [SECTION] The games' objects
// [SECTION] Candy slabs
// [SECTION] Obstacles
// [SECTION] Furniture
#include "content/art/props.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/art_materials.h"
#include "content/art/art_shapes.h"
#include "content/art/palette.h"
#include "eng/core/random.h"
#include "eng/render/mesh_builder.h"

namespace game::art {
namespace {

using eng::Mat4;
using eng::MeshBuilder;
using eng::Vec2;
using eng::Vec3;

// [SECTION] Helpers

// Builds a mesh once per call site (each lambda has its own type, so its own static).
template <typename Fn>
const std::shared_ptr<eng::Mesh>& Once(const char* name, Fn fn) {
  // Only the first call runs `fn` and uses `name`; later calls return the same mesh. The static
  // belongs to the type Fn, so two callers passing plain function pointers of one signature would
  // both get the first one's mesh. Pass a lambda written at the call site.
  static const std::shared_ptr<eng::Mesh> mesh = [&] {
    MeshBuilder b;
    fn(b);
    return b.Build(name);
  }();
  return mesh;
}

// Scales the colour and leaves alpha alone. Nothing is clamped, so a k above 1 can push a channel
// past 1.
Color Shade(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// Makes a child of `parent` at a local position. A null material falls back to the shared paint,
// which shows the vertex colours the meshes here are built with. The shadow test checks the mesh
// first, so a null mesh skips it.
eng::MeshRenderer* AddProp(eng::Object& parent, const std::string& name,
                           const std::shared_ptr<eng::Mesh>& mesh, const Vec3& position,
                           const std::shared_ptr<eng::Material>& material) {
  eng::Object* o = eng::CreateObject(name, &parent);
  o->GetTransform()->SetLocalPosition(position);
  eng::MeshRenderer* r = o->AddComponent<eng::MeshRenderer>(mesh, material ? material : PaintMaterial());
  // Flat things lie on what would catch their shadow.
  if (mesh && mesh->LocalBounds().Size().y < 0.05f) r->SetCastShadows(false);
  return r;
}

// [SECTION] Arena

std::shared_ptr<eng::Mesh> MakeGroundMesh(Vec2 size, float tile) {
  MeshBuilder b;
  // Keeps a zero or negative tile size from dividing by zero or flipping the texture. With a tile
  // of 2, a ground 10 wide repeats it 5 times.
  tile = std::max(0.1f, tile);
  b.AddPlane({0, 0, 0}, size, {0, 0, size.x / tile, size.y / tile});
  return b.Build("ground");
}

std::shared_ptr<eng::Mesh> MakeWallMesh(Vec3 size) {
  MeshBuilder b;
  // The mural repeats along the wall's length at its own aspect (2:1).
  const float repeat = std::max(1.0f, std::round(std::max(size.x, size.z) / (size.y * 2.0f)));
  // The count is a whole number, so the mural is not cut off at the wall's end. A wall 24 long and
  // 3 high gives 24 / 6 = 4 repeats; one 2 long rounds to 0 and is raised to 1. The height must
  // not be zero, as it is the divisor.
  const eng::Rect along{0, 0, repeat, 1};
  eng::BoxUv uv = eng::BoxUv::All(along);
  uv.faces[2] = uv.faces[3] = {0, 0.98f, 0.01f, 0.01f};  // top and bottom: the mural's horizon colour
  // Raised by half its height, so the wall stands on y = 0.
  b.AddBox({0, size.y * 0.5f, 0}, size, uv);
  return b.Build("wall");
}

std::shared_ptr<eng::Mesh> MakeFinishLineMesh(float width) {
  MeshBuilder b;
  // The check count is cut to a whole number and the width then divided by it, so the checks fill
  // the line exactly: a width of 5 gives 12 checks of about 0.417 rather than 12.5 of 0.4. At
  // least two are made, however narrow the line.
  const int checks = std::max(2, static_cast<int>(width / 0.4f));
  const float w = width / checks;
  for (int i = 0; i < checks; ++i) {
    for (int row = 0; row < 2; ++row) {
      b.SetColor((i + row) % 2 ? Color::White() : palette::kDanger);
      // Lifted 0.005 so it does not flicker against the ground. The rows are centred at z -0.1 and
      // 0.1, making a band 0.4 deep.
      b.AddPlane({-width * 0.5f + w * (i + 0.5f), 0.005f, (row - 0.5f) * 0.2f}, {w, 0.2f});
    }
  }
  return b.Build("finish line");
}

// [SECTION] The games' objects

std::shared_ptr<eng::Mesh> MakeRopeMesh(float length, float radius) {
  MeshBuilder b;
  // Three twisted strands read as a braid from any angle.
  const int steps = std::max(8, static_cast<int>(length / 0.08f));
  const Color strand[] = {Color::FromHex(0xD8B06A), Color::FromHex(0xC49A55), Color::FromHex(0xE6C585)};
  for (int s = 0; s < 3; ++s) {
    b.SetColor(strand[s]);
    for (int i = 0; i < steps; ++i) {
      // The middle of segment i, with the rope centred on the origin and running along Z.
      const float z = -length * 0.5f + length * (i + 0.5f) / steps;
      // 2.0944 is a third of a turn, which spaces the strands evenly. The angle follows z rather
      // than i, so the twist is equally tight at any length: one turn per 2 * pi / 14, about 0.45.
      const float a = z * 14.0f + s * 2.0944f;
      // Cylinders are built along Y, so a quarter turn about X lays them along the rope. A strand
      // reaches 0.45 + 0.6 = 1.05 times the radius from the axis.
      b.SetTransform(At({std::cos(a) * radius * 0.45f, std::sin(a) * radius * 0.45f, z}, {90, 0, 0}));
      // Each piece is 15% longer than its step, so neighbours overlap and the bends show no gaps.
      b.AddCylinder({0, 0, 0}, radius * 0.6f, length / steps * 1.15f, 6, false);
    }
  }
  b.ResetTransform();
  return b.Build("rope");
}

const std::shared_ptr<eng::Mesh>& TinBoxMesh() {
  return Once("tin box", [](MeshBuilder& b) {
    const Color tin = palette::kMetal, rim = palette::kMetalDark;
    b.SetColor(tin);
    // An open tray: a floor and four walls, with the rim bars laid over the walls' top edges.
    b.AddBox({0, 0.005f, 0}, {0.6f, 0.01f, 0.45f});
    for (float s : {-1.0f, 1.0f}) {
      b.AddBox({s * 0.295f, 0.09f, 0}, {0.01f, 0.18f, 0.45f});
      b.AddBox({0, 0.09f, s * 0.22f}, {0.6f, 0.18f, 0.01f});
    }
    b.SetColor(rim);
    for (float s : {-1.0f, 1.0f}) {
      // The bars are longer than the walls, so they meet at the corners: both pairs reach x = 0.31
      // and z = 0.235.
      b.AddBox({s * 0.3f, 0.18f, 0}, {0.02f, 0.02f, 0.47f});
      b.AddBox({0, 0.18f, s * 0.225f}, {0.62f, 0.02f, 0.02f});
    }
  });
}

const std::shared_ptr<eng::Mesh>& TinLidMesh() {
  return Once("tin lid", [](MeshBuilder& b) {
    // Hinged along its back edge (z = 0); the lid reaches forwards to +Z.
    b.SetColor(palette::kMetal);
    b.AddRoundedBox({0, 0.015f, 0.23f}, {0.63f, 0.03f, 0.47f}, 0.012f, 1);
    b.SetColor(palette::kDanger);
    // The badge spans y 0.029 to 0.035 and the lid's top is at 0.03, so it is sunk slightly
    // instead of sharing a plane.
    b.AddCylinder({0, 0.032f, 0.23f}, 0.13f, 0.006f, 18);
    b.SetColor(palette::kCoin);
    b.AddTorus({0, 0.036f, 0.23f}, 0.15f, 0.008f, 20, 4);
  });
}

const std::shared_ptr<eng::Mesh>& NeedleMesh() {
  return Once("needle", [](MeshBuilder& b) {
    b.SetColor(palette::kSteelBlade);
    b.SetSmooth(true);
    b.AddCone({0, 0.03f, 0}, 0.006f, 0.06f, 8);
    b.SetTransform(At({0, 0, 0}, {180, 0, 0}));
    b.AddCone({0, -0.03f, 0}, 0.006f, 0.06f, 8);
    b.ResetTransform();
    // The shaft runs from y 0.06 to 0.34, and the ball at 0.35 hides its upper end. The needle as
    // a whole starts at y = 0.
    b.AddCylinder({0, 0.2f, 0}, 0.006f, 0.28f, 8);
    b.SetColor(palette::kDanger);
    b.AddSphere({0, 0.35f, 0}, 0.02f, 8, 5);
  });
}

const std::shared_ptr<eng::Mesh>& MarbleMesh() {
  return Once("marble", [](MeshBuilder& b) {
    b.SetSmooth(true);
    // The ball is one unit across, so an object's scale equals the marble's diameter.
    b.AddSphere({0, 0, 0}, 0.5f, 16, 10);
    // A pale swirl band, tinted along with the rest.
    b.SetColor(Color(1.6f, 1.6f, 1.6f));
    b.SetTransform(At({0, 0, 0}, {20, 0, 30}));
    // The ring reaches 0.47 + 0.06 = 0.53 from the centre, so it shows 0.03 above the ball's
    // surface.
    b.AddTorus({0, 0, 0}, 0.47f, 0.06f, 20, 5);
    b.ResetTransform();
  });
}

const std::shared_ptr<eng::Mesh>& GlassPanelMesh() {
  // The box hangs below its origin with the top face at y = 0, so the object's height is the
  // height one stands at.
  return Once("glass panel", [](MeshBuilder& b) { b.AddBox({0, -0.025f, 0}, {1.2f, 0.05f, 1.2f}); });
}

const std::vector<std::shared_ptr<eng::Mesh>>& GlassShardMeshes() {
  static const std::vector<std::shared_ptr<eng::Mesh>> shards = [] {
    std::vector<std::shared_ptr<eng::Mesh>> out;
    // A fixed seed gives the same eight shards on each run. The draws sit in braced lists, which
    // C++ evaluates from left to right, so their order is fixed too; adding a draw changes the
    // shards after it.
    eng::Random r(41);
    for (int i = 0; i < 8; ++i) {
      MeshBuilder b;
      const Vec3 p[3] = {{r.Range(-0.3f, 0.0f), 0, r.Range(-0.3f, 0.0f)},
                         {r.Range(0.05f, 0.3f), 0, r.Range(-0.2f, 0.1f)},
                         {r.Range(-0.15f, 0.15f), 0, r.Range(0.1f, 0.3f)}};
      // Half the thickness, making shards as thick as GlassPanelMesh's panel, 0.05.
      const Vec3 up(0, 0.025f, 0);
      // Top and bottom list the corners in opposite orders, so that each faces outwards. The loop
      // below closes the three sides.
      b.AddTriangle(p[0] + up, p[2] + up, p[1] + up);
      b.AddTriangle(p[0] - up, p[1] - up, p[2] - up);
      for (int k = 0; k < 3; ++k) {
        const Vec3 a = p[k], c = p[(k + 1) % 3];
        b.AddQuad(a + up, c + up, c - up, a - up);
      }
      out.push_back(b.Build("glass shard"));
    }
    return out;
  }();
  return shards;
}

const std::shared_ptr<eng::Mesh>& GlassBridgeFrameMesh() {
  return Once("bridge frame", [](MeshBuilder& b) {
    b.SetColor(palette::kMetalDark);
    // The crossbars leave two bays, each 1.5 - 0.12 = 1.38 wide, so a 1.2 panel fits in either
    // with its centre at x = -0.75 or 0.75.
    for (float x : {-1.5f, 0.0f, 1.5f}) b.AddBox({x, -0.1f, 0}, {0.12f, 0.16f, 1.5f});
    b.SetColor(palette::kMetal);
    // The rails' tops are at -0.07, below the underside of a panel at -0.05, and they run outside
    // its edges at z = 0.6 and -0.6.
    for (float z : {-0.7f, 0.7f}) b.AddBox({0, -0.12f, z}, {3.1f, 0.1f, 0.1f});
  });
}

const std::shared_ptr<eng::Mesh>& PaperTileMesh() {
  return Once("paper tile", [](MeshBuilder& b) {
    // Two folded halves that meet in a cross, the way a paper tile is folded.
    b.SetColor(Color::White());
    // Built in white and near-white shades, so a tint sets the tile's colour while the creases
    // stay darker and the flap lighter.
    b.AddBox({0, 0.01f, 0}, {0.3f, 0.02f, 0.3f});
    b.SetColor(Color(0.82f, 0.82f, 0.82f));
    b.SetTransform(At({0, 0.021f, 0}, {0, 45, 0}));
    // The creases lie along the diagonals, about 0.424 long from corner to corner, so at 0.40 they
    // end just inside the tile.
    b.AddBox({0, 0, 0}, {0.40f, 0.004f, 0.012f});
    b.AddBox({0, 0, 0}, {0.012f, 0.004f, 0.40f});
    b.ResetTransform();
    b.SetColor(Color(1.1f, 1.1f, 1.1f));
    // At 0.022 the flap lies above the tile's top at 0.02 and below the creases' top at 0.023, so
    // the folds stay visible across it.
    b.AddTriangle({-0.15f, 0.022f, 0.15f}, {0.15f, 0.022f, 0.15f}, {0, 0.022f, 0});
  });
}

const std::shared_ptr<eng::Mesh>& KnifeMesh() {
  return Once("knife", [](MeshBuilder& b) {
    b.SetColor(palette::kInk);
    b.AddRoundedBox({0, 0.05f, 0}, {0.035f, 0.12f, 0.025f}, 0.01f, 1);
    b.SetColor(palette::kMetalDark);
    b.AddBox({0, 0.115f, 0}, {0.06f, 0.012f, 0.03f});
    b.SetColor(palette::kSteelBlade);
    // The blade's two faces, sloping from 0.3 on one edge to 0.26 on the other to form the point.
    // They are wound in opposite ways to be seen from either side, and the thinner box between
    // them gives the blade its body up to 0.26.
    b.AddQuad({-0.018f, 0.3f, 0.004f}, {0.018f, 0.26f, 0.004f}, {0.018f, 0.12f, 0.004f},
              {-0.018f, 0.12f, 0.004f});
    b.AddQuad({0.018f, 0.26f, -0.004f}, {-0.018f, 0.3f, -0.004f}, {-0.018f, 0.12f, -0.004f},
              {0.018f, 0.12f, -0.004f});
    b.AddBox({0, 0.19f, 0}, {0.034f, 0.14f, 0.006f});
  });
}

const std::shared_ptr<eng::Mesh>& SwordMesh() {
  return Once("sword", [](MeshBuilder& b) {
    b.SetColor(Color::FromHex(0x6B3F22));
    b.AddCylinder({0, 0.08f, 0}, 0.02f, 0.16f, 8);
    b.SetColor(palette::kCoin);
    b.AddBox({0, 0.17f, 0}, {0.18f, 0.03f, 0.04f});
    b.AddSphere({0, -0.01f, 0}, 0.03f, 8, 5);
    b.SetColor(palette::kSteelBlade);
    b.AddBox({0, 0.55f, 0}, {0.06f, 0.72f, 0.012f});
    // Four sides make the cone a pyramid whose square base is 0.043 * 1.414, about 0.061 across,
    // matching the blade's 0.06. It starts at y = 0.91, where the blade ends.
    b.AddCone({0, 0.96f, 0}, 0.043f, 0.1f, 4);
  });
}

const std::shared_ptr<eng::Mesh>& ShieldMesh() {
  return Once("shield", [](MeshBuilder& b) {
    b.SetColor(palette::kAccentBlue);
    // Turns the disc's +Y face to +Z. The trim and boss are stacked along +Y before the turn, so
    // they end up on the shield's front.
    b.SetTransform(At({0, 0, 0}, {90, 0, 0}));
    b.AddCylinder({0, 0, 0}, 0.35f, 0.06f, 16);
    b.SetColor(palette::kCoin);
    b.AddTorus({0, 0.03f, 0}, 0.33f, 0.025f, 18, 5);
    b.AddCone({0, 0.06f, 0}, 0.08f, 0.08f, 10);
    b.ResetTransform();
  });
}

const std::shared_ptr<eng::Mesh>& CoffinMesh() {
  return Once("coffin", [](MeshBuilder& b) {
    b.SetColor(palette::kInk);
    // The plan in x and z. It is convex and contains the origin, which lets the lid and the floor
    // be fanned out from a centre point; a new outline has to keep that.
    const std::array<Vec2, 6> outline = {Vec2(-0.22f, -1.0f), Vec2(0.22f, -1.0f), Vec2(0.35f, 0.45f),
                                         Vec2(0.25f, 1.0f),   Vec2(-0.25f, 1.0f), Vec2(-0.35f, 0.45f)};
    for (size_t i = 0; i < outline.size(); ++i) {
      // The modulo joins the last corner to the first. Each pass adds one wall, a slice of the lid
      // and a slice of the floor, the last two wound opposite ways.
      const Vec2 a = outline[i], c = outline[(i + 1) % outline.size()];
      b.AddQuad({a.x, 0.5f, a.y}, {c.x, 0.5f, c.y}, {c.x, 0, c.y}, {a.x, 0, a.y});
      b.AddTriangle({0, 0.5f, 0}, {c.x, 0.5f, c.y}, {a.x, 0.5f, a.y});
      b.AddTriangle({0, 0, 0}, {a.x, 0, a.y}, {c.x, 0, c.y});
    }
    b.SetColor(palette::kGuardPink);
    // The ribbons span y 0.499 to 0.511, starting just under the lid's 0.5 so the surfaces do not
    // coincide.
    b.AddBox({0, 0.505f, 0.2f}, {0.72f, 0.012f, 0.09f});
    b.AddBox({0, 0.505f, 0.2f}, {0.09f, 0.012f, 2.0f});
    b.AddEllipsoid({-0.08f, 0.53f, 0.2f}, {0.14f, 0.06f, 0.1f}, 8, 4);
    b.AddEllipsoid({0.08f, 0.53f, 0.2f}, {0.14f, 0.06f, 0.1f}, 8, 4);
  });
}

// [SECTION] Candy slabs

namespace {

// The rim has to stay outside each shape, or the wedges turn inside out. The farthest point of the
// present outlines is a star's tip, at 0.31.
constexpr float kSlabRadius = 0.5f;
constexpr float kSlabThick = 0.05f;
constexpr int kWedges = 8;
// Points round the inner piece, one per 2 degrees. Each wedge gets kSamples / kWedges steps in
// whole numbers: 180 / 8 = 22.
constexpr int kSamples = 180;

}  // namespace

// Returns a counter-clockwise outline whose last point joins the first. The origin must lie inside
// it, because CandyOutlineRadius measures from there. Count gives an empty outline.
std::vector<Vec2> CandyShapeOutline(CandyShape shape) {
  std::vector<Vec2> pts;
  switch (shape) {
    case CandyShape::Circle:
      for (int i = 0; i < 48; ++i) {
        const float a = 2.0f * eng::kPi * i / 48;
        pts.push_back(Vec2(std::cos(a), std::sin(a)) * 0.22f);
      }
      break;
    case CandyShape::Triangle:
      for (int i = 0; i < 3; ++i) {
        const float a = eng::kPi * 0.5f + 2.0f * eng::kPi * i / 3;
        // Lowered by 0.03, so the top corner is at y = 0.25 and the lower edge at -0.17; the
        // origin stays inside.
        pts.push_back(Vec2(std::cos(a), std::sin(a)) * 0.28f - Vec2(0, 0.03f));
      }
      break;
    case CandyShape::Star:
      for (int i = 0; i < 10; ++i) {
        const float a = eng::kPi * 0.5f + eng::kPi * i / 5;
        // Even points are the tips and odd ones the notches. Point 0 is at 90 degrees, so one tip
        // faces up.
        pts.push_back(Vec2(std::cos(a), std::sin(a)) * (i % 2 ? 0.13f : 0.31f));
      }
      break;
    case CandyShape::Umbrella: {
      // Counter-clockwise: the canopy over the top, then the scalloped rim from left to right with the
      // stem hanging from its middle.
      for (int i = 0; i <= 24; ++i) {
        // Runs from the right end (0.3, 0.02) over the top to the left end (-0.3, 0.02).
        const float a = eng::kPi * i / 24;
        pts.push_back(Vec2(std::cos(a) * 0.3f, 0.02f + std::sin(a) * 0.24f));
      }
      const auto rim = [](float x) {
        // t goes from 0 to 1 in each 0.2 of width, which makes three scallops over 0.6. At x =
        // -0.2, t is 0.5 and the rim dips to 0.02 - 0.04 = -0.02.
        const float t = std::fmod(x + 0.3f, 0.2f) / 0.2f;
        return 0.02f - std::sin(eng::kPi * t) * 0.04f;
      };
      // Starts at 1 and stops at 23 because the canopy has already added both ends.
      for (int i = 1; i < 24; ++i) {
        const float x = -0.3f + 0.6f * i / 24;
        // Samples are 0.025 apart, so this drops -0.025, 0 and 0.025, where the stem goes.
        if (x > -0.03f && x < 0.03f) continue;
        // True once, at the first sample right of the stem: x is 0.05 while the last point added
        // is at -0.05. The four stem corners go in before that sample, down the left side and up
        // the right, which keeps the outline in order.
        if (x > 0.0f && pts.back().x < 0.0f) {
          pts.push_back({-0.025f, rim(-0.025f)});
          pts.push_back({-0.025f, -0.26f});
          pts.push_back({0.025f, -0.26f});
          pts.push_back({0.025f, rim(0.025f)});
        }
        pts.push_back({x, rim(x)});
      }
      break;
    }
    case CandyShape::Count:
      break;
  }
  return pts;
}

// The distance from the origin to the outline in one direction, found by crossing a ray with each
// edge. Where the ray crosses several times the farthest hit wins, so there is one radius per
// angle and dents hidden behind another part are filled. Returns 0 for an empty outline or when
// nothing is hit.
float CandyOutlineRadius(const std::vector<Vec2>& pts, float angle) {
  const Vec2 d(std::cos(angle), std::sin(angle));
  float best = 0;
  // j trails i and starts at the last point, so the first edge tested is the one that closes the
  // outline.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vec2 a = pts[j], e = pts[i] - pts[j];
    // Solves t * d = a + u * e with 2D cross products. den is zero when the edge is parallel to
    // the ray; such edges are skipped, and their neighbours still supply the shared corners.
    const float den = d.x * e.y - d.y * e.x;
    if (std::abs(den) < 1e-9f) continue;
    const float t = (a.x * e.y - a.y * e.x) / den;  // along the ray
    const float u = (a.x * d.y - a.y * d.x) / den;  // along the edge
    if (t > 0 && u >= 0 && u <= 1) best = std::max(best, t);
  }
  return best;
}

namespace {

// Slab-space point: the outline's 2D up runs along +Z, so the shape reads upright to a camera looking
// along +Z (a half turn of the plane keeps the outlines' winding).
Vec3 P(Vec2 p, float y) {
  return {-p.x, y, p.y};
}

// Walls round a closed outline that runs counter-clockwise seen from above.
void Walls(MeshBuilder& b, const std::vector<Vec2>& ring, float top, const Color& color) {
  b.SetColor(color);
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec2 a = ring[i], c = ring[(i + 1) % ring.size()];
    // The order of the corners turns the wall outwards for a counter-clockwise ring. Reversing the
    // ring would turn the walls inwards.
    b.AddQuad(P(c, top), P(a, top), P(a, 0), P(c, 0));
  }
}

// A solid whose top and bottom fan out from `center` (the outline is star-shaped from there).
void Prism(MeshBuilder& b, const std::vector<Vec2>& ring, Vec2 center, float top, const Color& topColor,
           const Color& sideColor) {
  b.SetColor(topColor);
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec2 a = ring[i], c = ring[(i + 1) % ring.size()];
    // `center` must see the whole ring in a straight line, or slices would overlap. The bottom
    // slice swaps two corners to face down.
    b.AddTriangle(P(center, top), P(a, top), P(c, top));
    b.AddTriangle(P(center, 0), P(c, 0), P(a, 0));
  }
  Walls(b, ring, top, sideColor);
}

// A solid between two curves met at the same angles: `outer` and `inner` both run counter-clockwise.
void Band(MeshBuilder& b, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, float top,
          const Color& topColor, const Color& sideColor) {
  b.SetColor(topColor);
  // Points are paired by index, so both curves need the same number of points. Writing k + 1 <
  // size avoids the wrap-around that size - 1 would have on an empty list.
  for (size_t k = 0; k + 1 < outer.size(); ++k) {
    b.AddTriangle(P(outer[k], top), P(outer[k + 1], top), P(inner[k + 1], top));
    b.AddTriangle(P(outer[k], top), P(inner[k + 1], top), P(inner[k], top));
    b.AddTriangle(P(outer[k], 0), P(inner[k + 1], 0), P(outer[k + 1], 0));
    b.AddTriangle(P(outer[k], 0), P(inner[k], 0), P(inner[k + 1], 0));
  }
  std::vector<Vec2> ring = outer;
  // Out along the outer curve and back along the inner one makes a single counter-clockwise loop,
  // so Walls also closes the wedge's two straight ends.
  ring.insert(ring.end(), inner.rbegin(), inner.rend());
  Walls(b, ring, top, sideColor);
}

// Returns the inner shape first, then kWedges outer pieces. All are modelled in slab space, so
// they fit together at one shared origin; the point stored with each piece tells where its middle
// is.
std::vector<CandyPiece> BuildSlab(CandyShape shape) {
  const std::vector<Vec2> outline = CandyShapeOutline(shape);
  std::vector<CandyPiece> pieces;
  // Inside: the shape, slightly pressed down and lighter, with a groove round it.
  {
    std::vector<Vec2> ring;
    for (int i = 0; i < kSamples; ++i) {
      const float a = 2.0f * eng::kPi * i / kSamples;
      // Shrinks the shape by 1.5% while the wedges start 0.004 outside the outline. For the circle
      // that is 0.2167 against 0.224, a groove of about 0.007.
      ring.push_back(Vec2(std::cos(a), std::sin(a)) * CandyOutlineRadius(outline, a) * 0.985f);
    }
    MeshBuilder b;
    Prism(b, ring, {0, 0}, kSlabThick * 0.9f, Color::FromHex(0xE8B95A), palette::kCandyDark);
    pieces.push_back({b.Build("candy inside"), true, {0, kSlabThick * 0.5f, 0}});
  }
  // Outside: wedges between the shape and the rim, with hairline cracks between them.
  for (int w = 0; w < kWedges; ++w) {
    // 0.004 radians come off both sides of a wedge, so neighbours are 0.008 apart, which is 0.004
    // units at the rim.
    const float a0 = 2.0f * eng::kPi * w / kWedges + 0.004f;
    const float a1 = 2.0f * eng::kPi * (w + 1) / kWedges - 0.004f;
    const int steps = kSamples / kWedges;
    std::vector<Vec2> outer, inner;
    // Includes both ends, giving 23 points for 22 steps. Filling both lists in the same loop
    // provides the equal lengths and matching angles Band needs.
    for (int i = 0; i <= steps; ++i) {
      const float a = a0 + (a1 - a0) * i / steps;
      const Vec2 dir(std::cos(a), std::sin(a));
      outer.push_back(dir * kSlabRadius);
      inner.push_back(dir * (CandyOutlineRadius(outline, a) + 0.004f));
    }
    const float mid = (a0 + a1) * 0.5f;
    // On the wedge's middle angle, halfway between shape and rim: for the circle, (0.22 + 0.5) / 2
    // = 0.36 from the slab's centre.
    const Vec2 c =
        Vec2(std::cos(mid), std::sin(mid)) * ((CandyOutlineRadius(outline, mid) + kSlabRadius) * 0.5f);
    MeshBuilder b;
    Band(b, outer, inner, kSlabThick, palette::kCandy, palette::kCandyDark);
    pieces.push_back({b.Build("candy outside"), false, P(c, kSlabThick * 0.5f)});
  }
  return pieces;
}

}  // namespace

const std::vector<CandyPiece>& CandyPieces(CandyShape shape) {
  static std::array<std::vector<CandyPiece>, static_cast<size_t>(CandyShape::Count)> cache;
  // A value outside the shapes, Count included, is clamped to the last shape instead of reading
  // past the cache.
  const size_t i = std::min(static_cast<size_t>(shape), cache.size() - 1);
  // Each shape is built when first asked for. The array is static and a filled entry is not
  // replaced, so returned references stay valid.
  if (cache[i].empty()) cache[i] = BuildSlab(static_cast<CandyShape>(i));
  return cache[i];
}

// [SECTION] Obstacles

const std::shared_ptr<eng::Mesh>& SawBladeMesh() {
  return Once("saw blade", [](MeshBuilder& b) {
    // Stands the disc up in the XY plane, with its axle along Z.
    b.SetTransform(At({0, 0, 0}, {90, 0, 0}));
    b.SetColor(palette::kSteelBlade);
    b.AddCylinder({0, 0, 0}, 0.52f, 0.03f, 24);
    b.SetColor(palette::kMetalDark);
    b.AddCylinder({0, 0, 0}, 0.12f, 0.06f, 12);
    b.SetColor(palette::kSteelBlade);
    for (int i = 0; i < 16; ++i) {
      const float a = 2.0f * eng::kPi * i / 16;
      // SetTransform replaces the previous matrix, so the quarter turn is repeated for each tooth.
      // The right-hand part places the tooth on the flat disc, and turning it by -a about Y points
      // its long side outwards.
      b.SetTransform(At({0, 0, 0}, {90, 0, 0}) *
                     At({std::cos(a) * 0.55f, 0, std::sin(a) * 0.55f}, {0, -a * eng::kRad2Deg, 0}));
      // A tooth covers radii 0.505 to 0.595, so its root is buried in the 0.52 disc.
      b.AddBox({0, 0, 0}, {0.09f, 0.02f, 0.06f});
    }
    b.ResetTransform();
  });
}

const std::shared_ptr<eng::Mesh>& SawBaseMesh() {
  return Once("saw base", [](MeshBuilder& b) {
    b.SetColor(palette::kCoin);
    b.AddRoundedBox({0, 0.15f, 0}, {1.5f, 0.3f, 0.4f}, 0.06f, 2);
    b.SetColor(palette::kInk);
    // The stripes are 0.01 thick with their backs on the base's +Z face at 0.2, so they show on
    // that side.
    for (int i = 0; i < 5; ++i) b.AddBox({-0.6f + i * 0.3f, 0.15f, 0.205f}, {0.12f, 0.3f, 0.01f});
  });
}

const std::shared_ptr<eng::Mesh>& SpikesMesh() {
  return Once("spikes", [](MeshBuilder& b) {
    b.SetColor(palette::kMetalDark);
    b.AddBox({0, 0.03f, 0}, {1.0f, 0.06f, 1.0f});
    b.SetColor(palette::kSteelBlade);
    // A grid at 0.25 spacing, centred on the plate from -0.375 to 0.375. The cones span y 0.06 to
    // 0.36, starting on the plate's top.
    for (int x = 0; x < 4; ++x) {
      for (int z = 0; z < 4; ++z)
        b.AddCone({-0.375f + x * 0.25f, 0.21f, -0.375f + z * 0.25f}, 0.07f, 0.3f, 4);
    }
  });
}

const std::shared_ptr<eng::Mesh>& CrateMesh() {
  return Once("crate", [](MeshBuilder& b) {
    b.SetColor(palette::kWoodLight);
    // The core's sides are at 0.47 and the frame's outer faces at 0.505, so the frame stands out
    // all round.
    b.AddBox({0, 0.5f, 0}, {0.94f, 0.94f, 0.94f});
    b.SetColor(palette::kWoodDark);
    // A frame round every edge and a cross brace on each side.
    for (float a : {-1.0f, 1.0f}) {
      for (float c : {-1.0f, 1.0f}) {
        b.AddBox({a * 0.46f, 0.5f, c * 0.46f}, {0.09f, 1.0f, 0.09f});
        b.AddBox({a * 0.46f, 0.5f + c * 0.46f, 0}, {0.09f, 0.09f, 1.0f});
        b.AddBox({0, 0.5f + c * 0.46f, a * 0.46f}, {1.0f, 0.09f, 0.09f});
      }
    }
    for (int side = 0; side < 4; ++side) {
      // Read from the right: the brace is tilted 45 degrees and pushed out to 0.475, then swung
      // about the crate's middle to its side. Its face at 0.49 stays behind the frame's.
      b.SetTransform(At({0, 0.5f, 0}, {0, side * 90.0f, 0}) * At({0, 0, 0.475f}, {0, 0, 45}));
      b.AddBox({0, 0, 0}, {1.15f, 0.08f, 0.03f});
    }
    b.ResetTransform();
  });
}

const std::vector<std::shared_ptr<eng::Mesh>>& CratePlankMeshes() {
  static const std::vector<std::shared_ptr<eng::Mesh>> planks = [] {
    std::vector<std::shared_ptr<eng::Mesh>> out;
    for (int i = 0; i < 6; ++i) {
      MeshBuilder b;
      b.SetColor(i % 2 ? palette::kWoodDark : palette::kWoodLight);
      // Lengths fall from 0.9 to 0.5 over the six planks. Each is centred on its own origin, so it
      // turns about its middle.
      b.AddBox({0, 0, 0}, {0.9f - i * 0.08f, 0.08f, 0.2f});
      out.push_back(b.Build("crate plank"));
    }
    return out;
  }();
  return planks;
}

// Shared with MineMesh, so anything placed at the lamp follows it if it moves.
eng::Vec3 MineLampPosition() {
  return {0, 0.11f, 0};
}

const std::shared_ptr<eng::Mesh>& MineMesh() {
  return Once("mine", [](MeshBuilder& b) {
    // A red warning rim under an ink outline, so a dark body reads on light sand from the far end.
    b.SetColor(palette::kDanger);
    b.AddFrustum({0, 0.008f, 0}, 0.36f, 0.36f, 0.016f, 18);
    b.SetColor(palette::kInk);
    // Each layer is narrower and ends higher than the one before (tops at 0.016, 0.024, 0.08 and
    // 0.1), which leaves a ring of each colour visible from above.
    b.AddFrustum({0, 0.014f, 0}, 0.30f, 0.30f, 0.02f, 16);
    b.SetColor(Color::FromHex(0x2F3A26));
    b.AddFrustum({0, 0.04f, 0}, 0.26f, 0.22f, 0.08f, 14);
    b.SetColor(palette::kMetalDark);
    b.AddCylinder({0, 0.085f, 0}, 0.08f, 0.03f, 10);
    b.SetColor(palette::kDanger);
    b.AddSphere(MineLampPosition(), 0.035f, 8, 5);
  });
}

const std::shared_ptr<eng::Mesh>& ConveyorMesh() {
  return Once("conveyor", [](MeshBuilder& b) {
    b.SetColor(palette::kCoin);
    for (float s : {-1.0f, 1.0f}) b.AddBox({s * 1.05f, 0.15f, 0}, {0.1f, 0.3f, 6.0f});
    // The submesh order is what the renderer's materials must follow: side rails, rollers, then
    // the belt.
    b.NextSubMesh();
    b.SetColor(palette::kMetalDark);
    for (int i = 0; i < 12; ++i) {
      // The turn about Z lays a roller across the belt. Twelve of them, 0.5 apart, run from z =
      // -2.75 to 2.75.
      b.SetTransform(At({0, 0.12f, -2.75f + i * 0.5f}, {0, 0, 90}));
      b.AddCylinder({0, 0, 0}, 0.07f, 2.0f, 8);
    }
    b.ResetTransform();
    b.NextSubMesh();
    // The belt lies at 0.2, just over the rollers' tops at 0.19. Its texture repeats 6 times over
    // 6 units, so moving the texture offset by 1 shifts the picture one unit.
    b.AddPlane({0, 0.2f, 0}, {2.0f, 6.0f}, {0, 0, 1, 6});
  });
}

const std::shared_ptr<eng::Mesh>& SpinnerPostMesh() {
  return Once("spinner post", [](MeshBuilder& b) {
    b.SetColor(palette::kMetalDark);
    b.AddCylinder({0, 0.05f, 0}, 0.4f, 0.1f, 14);
    b.SetColor(palette::kDanger);
    // The column starts at y = 0.05, inside the base, and ends at 1.15.
    b.AddCylinder({0, 0.6f, 0}, 0.12f, 1.1f, 10);
  });
}

const std::shared_ptr<eng::Mesh>& SpinnerBarMesh() {
  return Once("spinner bar", [](MeshBuilder& b) {
    for (int i = 0; i < 10; ++i) {
      b.SetColor(i % 2 ? Color::White() : palette::kDanger);
      // Ten pieces of 0.5 cover x from -2.5 to 2.5, so the bar is centred on its origin and spins
      // about its middle.
      b.AddBox({-2.25f + i * 0.5f, 0, 0}, {0.5f, 0.2f, 0.2f});
    }
  });
}

const std::shared_ptr<eng::Mesh>& PuddleMesh() {
  return Once("puddle", [](MeshBuilder& b) {
    // Squashes the discs into ovals. Centres are scaled too, so the small one lands at z = 0.21
    // rather than 0.3.
    b.SetTransform(glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, 0.7f)));
    b.AddDisc({0, 0.01f, 0}, 0.8f, 14);
    b.AddDisc({0.6f, 0.01f, 0.3f}, 0.4f, 10);
    b.ResetTransform();
  });
}

const std::shared_ptr<eng::Mesh>& MoneyStackMesh() {
  return Once("money", [](MeshBuilder& b) {
    for (int i = 0; i < 4; ++i) {
      b.SetColor(i % 2 ? palette::kMoneyGreen : Shade(palette::kMoneyGreen, 0.9f));
      b.AddBox({0, 0.02f + i * 0.04f, 0}, {0.32f, 0.04f, 0.16f});
    }
    b.SetColor(Color::White());
    // The paper band is larger than the stack in height and depth, 0.18 against 0.16 and 0.165
    // against 0.16, so it shows on the top and on the long sides.
    b.AddBox({0, 0.09f, 0}, {0.05f, 0.18f, 0.165f});
  });
}

const std::shared_ptr<eng::Mesh>& CoinMesh() {
  return Once("coin", [](MeshBuilder& b) {
    b.SetTransform(At({0, 0, 0}, {90, 0, 0}));
    b.SetColor(palette::kCoin);
    b.AddCylinder({0, 0, 0}, 0.2f, 0.05f, 16);
    b.SetColor(Color::FromHex(0xF2A900));
    // The ring lies on the disc's +Y side, which the transform turns to +Z, so that is the coin's
    // front.
    b.AddTorus({0, 0.026f, 0}, 0.14f, 0.015f, 16, 4);
    b.ResetTransform();
  });
}

const std::shared_ptr<eng::Mesh>& SpottedBlockMesh() {
  return Once("spotted block", [](MeshBuilder& b) {
    b.SetColor(palette::kPastelLilac);
    b.AddRoundedBox({0, 1.0f, 0}, {2.0f, 2.0f, 2.0f}, 0.15f, 2);
    b.SetColor(palette::kPastelYellow);
    eng::Random r(5);
    for (int i = 0; i < 14; ++i) {
      const Vec3 n = r.OnUnitSphere();
      // Leaves out spots that would fall low on the block, so there may be fewer than 14. The
      // direction is drawn before the test, so changing the limit does not move the other spots.
      if (n.y < -0.2f) continue;
      // Pushes the direction out and clamps it to the block's sides: (0.8, 0.6, 0) becomes (1.28,
      // 0.96, 0) and then (1, 0.96, 0). Towards a corner it can stop at about 0.92, which the
      // spot's 0.18 radius still brings to the surface.
      const Vec3 box = glm::clamp(n * 1.6f, Vec3(-1.0f), Vec3(1.0f));
      b.AddSphere(box + Vec3(0, 1.0f, 0), 0.18f, 8, 5);
    }
  });
}

// [SECTION] Furniture

const std::shared_ptr<eng::Mesh>& BunkBedMesh() {
  return Once("bunk bed", [](MeshBuilder& b) {
    const Color frame = Color::FromHex(0x7C8791);
    b.SetColor(frame);
    for (float x : {-0.45f, 0.45f}) {
      for (float z : {-0.95f, 0.95f}) b.AddBox({x, 0.9f, z}, {0.06f, 1.8f, 0.06f});
    }
    for (float y : {0.45f, 1.4f}) {
      // Set inside the loop because the first bunk leaves the pillow's colour behind.
      b.SetColor(frame);
      b.AddBox({0, y, 0}, {0.96f, 0.08f, 1.96f});
      b.SetColor(Color::FromHex(0xF0EEE6));
      b.AddRoundedBox({0, y + 0.1f, 0}, {0.86f, 0.14f, 1.86f}, 0.05f, 2);
      b.SetColor(palette::kPastelBlue);
      // Pillows are at the -Z end, away from the ladder rungs at z = 0.7.
      b.AddRoundedBox({0, y + 0.19f, -0.72f}, {0.6f, 0.08f, 0.3f}, 0.04f, 2);
    }
    b.SetColor(frame);
    for (int i = 0; i < 4; ++i) b.AddBox({0.48f, 0.4f + i * 0.3f, 0.7f}, {0.03f, 0.03f, 0.3f});
  });
}

const std::shared_ptr<eng::Mesh>& TableMesh() {
  return Once("table", [](MeshBuilder& b) {
    b.SetColor(palette::kWoodLight);
    b.AddBox({0, 0.74f, 0}, {1.6f, 0.06f, 0.8f});
    b.SetColor(palette::kWoodDark);
    for (float x : {-0.72f, 0.72f}) {
      // The legs end at 0.72 and the top's underside is at 0.71, so they join without a gap.
      for (float z : {-0.32f, 0.32f}) b.AddBox({x, 0.36f, z}, {0.07f, 0.72f, 0.07f});
    }
  });
}

const std::shared_ptr<eng::Mesh>& ChairMesh() {
  return Once("chair", [](MeshBuilder& b) {
    b.SetColor(palette::kAccentBlue);
    b.AddBox({0, 0.45f, 0}, {0.44f, 0.05f, 0.44f});
    // The backrest is on the -Z side, so someone seated faces +Z.
    b.AddBox({0, 0.72f, -0.2f}, {0.44f, 0.5f, 0.04f});
    b.SetColor(palette::kMetalDark);
    for (float x : {-0.19f, 0.19f}) {
      for (float z : {-0.19f, 0.19f}) b.AddBox({x, 0.22f, z}, {0.04f, 0.44f, 0.04f});
    }
  });
}

const std::shared_ptr<eng::Mesh>& LockerMesh() {
  return Once("locker", [](MeshBuilder& b) {
    b.SetColor(Color::FromHex(0x5C8A9E));
    b.AddBox({0, 0.9f, 0}, {0.5f, 1.8f, 0.5f});
    b.SetColor(Color::FromHex(0x4A7283));
    // The vents reach z = 0.257 and the body ends at 0.25; they and the handle mark +Z as the door
    // side.
    for (int i = 0; i < 3; ++i) b.AddBox({0, 1.5f + i * 0.06f, 0.252f}, {0.3f, 0.02f, 0.01f});
    b.SetColor(palette::kMetal);
    b.AddBox({0.18f, 0.95f, 0.26f}, {0.03f, 0.12f, 0.02f});
  });
}

const std::shared_ptr<eng::Mesh>& PodiumMesh() {
  return Once("podium", [](MeshBuilder& b) {
    // Indexed together with `colors` from -X to +X, so the gold step is the tallest and in the
    // middle.
    const float heights[] = {0.6f, 0.9f, 0.4f};
    const Color colors[] = {palette::kMetal, palette::kCoin, Color::FromHex(0xCD7F32)};
    for (int i = 0; i < 3; ++i) {
      b.SetColor(colors[i]);
      // Centred at half its own height, so each step stands on y = 0. A width of 0.98 at a spacing
      // of 1 leaves a thin gap between steps.
      b.AddRoundedBox({-1.0f + i * 1.0f, heights[i] * 0.5f, 0}, {0.98f, heights[i], 0.9f}, 0.05f, 1);
    }
  });
}

}  // namespace game::art
