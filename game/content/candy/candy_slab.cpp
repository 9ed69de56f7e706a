// Candy slabs: the polar cut, the pieces' meshes and colliders, and the candy templates.
#include "content/candy/candy_slab.h"
#include "data/game_layers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "modes/candy/candy_piece.h"

namespace game::candy {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr float kGap = 0.0022f;       // half the hairline crack between neighbours
constexpr float kInsideDip = 0.004f;  // the stamped shape sits a little lower
constexpr float kGroove = 0.014f;     // the dark line pressed round the shape
constexpr int kArcSteps = 3;          // points along each arc of a piece

const Color kInsideTop = Color::FromHex(0xF7D27C);
const Color kGrooveColor = Color::FromHex(0x9A5A1E);
// A piece's cut walls: its top's colour a shade darker.
Color Wall(const Color& top) {
  constexpr float kShade = 0.82f;
  return {top.r * kShade, top.g * kShade, top.b * kShade, top.a};
}

// Slab-space point of a polar position: the outline's 2D up runs along +Z (x mirrored, as the art does).
Vec3 At(float angle, float radius, float y) {
  return {-std::cos(angle) * radius, y, std::sin(angle) * radius};
}

// A radial band [r0(a), r1(a)] over [a0, a1]: its top, bottom and walls as triangles.
struct Band {
  float a0, a1;
  std::array<float, kArcSteps + 1> inner, outer;
  float top;
};

template <typename Fn>
void ForEachTriangle(const Band& b, Fn&& fn) {
  const auto angle = [&](int i) { return b.a0 + (b.a1 - b.a0) * static_cast<float>(i) / kArcSteps; };
  for (int i = 0; i < kArcSteps; ++i) {
    const float a = angle(i), c = angle(i + 1);
    const Vec3 ti = At(a, b.inner[i], b.top), to = At(a, b.outer[i], b.top);
    const Vec3 ci = At(c, b.inner[i + 1], b.top), co = At(c, b.outer[i + 1], b.top);
    const Vec3 bi = At(a, b.inner[i], 0), bo = At(a, b.outer[i], 0);
    const Vec3 di = At(c, b.inner[i + 1], 0), dO = At(c, b.outer[i + 1], 0);
    // Top (facing +Y), bottom, outer wall, inner wall.
    fn(ti, co, to, true);
    fn(ti, ci, co, true);
    fn(bi, bo, dO, false);
    fn(bi, dO, di, false);
    fn(to, co, dO, false);
    fn(to, dO, bo, false);
    if (b.inner[i] > 1e-4f || b.inner[i + 1] > 1e-4f) {
      fn(ti, bi, di, false);
      fn(ti, di, ci, false);
    }
  }
  // The two radial walls.
  const float first = angle(0), last = angle(kArcSteps);
  fn(At(first, b.inner[0], b.top), At(first, b.outer[0], b.top), At(first, b.outer[0], 0), false);
  fn(At(first, b.inner[0], b.top), At(first, b.outer[0], 0), At(first, b.inner[0], 0), false);
  fn(At(last, b.outer[kArcSteps], b.top), At(last, b.inner[kArcSteps], b.top),
     At(last, b.inner[kArcSteps], 0), false);
  fn(At(last, b.outer[kArcSteps], b.top), At(last, b.inner[kArcSteps], 0), At(last, b.outer[kArcSteps], 0),
     false);
}

Vec3 Centre(const Band& b) {
  const float mid = (b.a0 + b.a1) * 0.5f;
  const float r = (b.inner[kArcSteps / 2] + b.outer[kArcSteps / 2]) * 0.5f;
  return At(mid, r, b.top * 0.5f);
}

// One piece from its bands (a piece may be two bands: the shape's rim carries the groove): its coloured
// mesh, its plain-sugar twin for once it has cracked, its collider and the box it falls as. The piece's
// frame faces out along its sector, so that box fits it closely whatever its angle.
SlabPiece MakePiece(const std::vector<std::pair<Band, Color>>& bands, bool inside, const std::string& name) {
  SlabPiece piece;
  piece.inside = inside;
  piece.center = Centre(bands.front().first);
  piece.color = bands.front().second;
  const Band& first = bands.front().first;
  // Local +X runs out along the sector's middle (At's direction for that angle).
  piece.rotation = eng::AngleAxis(glm::degrees((first.a0 + first.a1) * 0.5f) + 180.0f, Vec3(0, 1, 0));
  const eng::Quat toLocal = glm::inverse(piece.rotation);
  const auto local = [&](const Vec3& v) { return toLocal * (v - piece.center); };
  eng::MeshBuilder mesh;
  eng::MeshBuilder plain;
  auto data = std::make_shared<eng::MeshData>();
  Vec3 lo(1e30f);
  Vec3 hi(-1e30f);
  for (const auto& bandAndColor : bands) {
    const Color& topColor = bandAndColor.second;
    ForEachTriangle(bandAndColor.first, [&](const Vec3& a, const Vec3& b, const Vec3& c, bool top) {
      // The cut walls are the same sugar a shade darker, so the hairline cracks read as lines.
      mesh.SetColor(top ? topColor : Wall(topColor));
      plain.SetColor(top ? Color::White() : Wall(Color::White()));
      // The slab's x is mirrored (see At), which turns every triangle over: wind them back.
      const Vec3 la = local(a), lb = local(b), lc = local(c);
      mesh.AddTriangle(la, lc, lb);
      plain.AddTriangle(la, lc, lb);
      const uint32_t base = static_cast<uint32_t>(data->vertices.size());
      for (const Vec3& v : {la, lc, lb}) {
        data->vertices.push_back(v);
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      data->indices.insert(data->indices.end(), {base, base + 1, base + 2});
    });
  }
  piece.mesh = mesh.Build(name);
  piece.plainMesh = plain.Build(name + " cracked");
  piece.collider = std::move(data);
  piece.boxCenter = (lo + hi) * 0.5f;
  piece.boxSize = hi - lo;
  return piece;
}

// A band over [a0, a1] between two radius functions, shrunk by the crack gap on every side.
template <typename Inner, typename Outer>
Band MakeBand(float a0, float a1, Inner&& inner, Outer&& outer, float top) {
  Band b{};
  const float arcGap = kGap / std::max(0.05f, outer((a0 + a1) * 0.5f));
  b.a0 = a0 + arcGap;
  b.a1 = a1 - arcGap;
  b.top = top;
  for (int i = 0; i <= kArcSteps; ++i) {
    const float a = b.a0 + (b.a1 - b.a0) * static_cast<float>(i) / kArcSteps;
    const float r0 = inner(a), r1 = outer(a);
    b.inner[static_cast<size_t>(i)] = r0 > 1e-4f ? r0 + kGap : 0.0f;
    b.outer[static_cast<size_t>(i)] = std::max(b.inner[static_cast<size_t>(i)] + 0.002f, r1 - kGap);
  }
  return b;
}

const char* ShapeName(art::CandyShape shape) {
  switch (shape) {
    case art::CandyShape::Circle:
      return "Circle";
    case art::CandyShape::Triangle:
      return "Triangle";
    case art::CandyShape::Star:
      return "Star";
    case art::CandyShape::Umbrella:
      return "Umbrella";
    case art::CandyShape::Count:
      break;
  }
  return "Candy";
}

// [SECTION] The template
void BuildCandy(eng::Object& root, art::CandyShape shape) {
  const Slab& slab = SlabFor(shape);
  root.GetTransform()->SetLocalPosition({0, 0.03f, 0});
  root.GetTransform()->SetLocalScale(Vec3(kCandyScale));
  auto* candy = root.AddComponent<Candy>();
  for (size_t i = 0; i < slab.pieces.size(); ++i) {
    const SlabPiece& p = slab.pieces[i];
    eng::Object* o = eng::CreateObject(p.inside ? "Inside" : "Outside", &root);
    o->SetLayer(layers::kObjects);
    o->GetTransform()->SetLocalPosition(p.center);
    o->GetTransform()->SetLocalRotation(p.rotation);
    o->AddComponent<eng::MeshRenderer>(p.mesh, art::PaintMaterial());
    auto* body = o->AddComponent<eng::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(0.05f);
    body->SetAngularDrag(0.3f);
    o->AddComponent<eng::MeshCollider>()->SetMesh(p.collider);
    auto* loose = o->AddComponent<eng::BoxCollider>();
    loose->SetCenter(p.boxCenter);
    loose->SetSize(p.boxSize);
    loose->SetEnabled(false);
    auto* piece = o->AddComponent<CandyPiece>();
    piece->looseCollider = loose;
    piece->isInside = p.inside;
    piece->crackedMesh = p.plainMesh;
    piece->crackedFrom = p.color;
    candy->candyPieces.emplace_back(piece);
  }
  // The needle's target plane, just over the candy.
  eng::Object* water = eng::CreateObject("WaterPlane", &root);
  water->SetLayer(eng::layers::kWater);
  auto* plane = water->AddComponent<eng::BoxCollider>();
  plane->SetIsTrigger(true);
  plane->SetSize({3.0f, 0.002f, 3.0f});
  plane->SetCenter({0, kSlabTop, 0});
}

}  // namespace

Slab BuildSlab(art::CandyShape shape, const SlabCut& cut) {
  const std::vector<Vec2> outline = art::CandyShapeOutline(shape);
  const auto edge = [&outline](float a) { return art::CandyOutlineRadius(outline, a); };
  const float twoPi = 2.0f * eng::kPi;
  Slab slab;
  const int sectors = std::max(8, cut.sectors);
  // The shape: a middle of quarter sectors, a ring of half sectors, then its rim with the groove.
  const std::array<std::pair<float, int>, 3> insideRings{
      {{0.45f, sectors / 4}, {0.78f, sectors / 2}, {1.0f, sectors}}};
  float from = 0.0f;
  for (const auto& [to, count] : insideRings) {
    for (int k = 0; k < count; ++k) {
      const float a0 = twoPi * static_cast<float>(k) / static_cast<float>(count);
      const float a1 = twoPi * static_cast<float>(k + 1) / static_cast<float>(count);
      const float top = kSlabTop - kInsideDip;
      const auto r0 = [&, f = from](float a) { return edge(a) * f; };
      if (to < 1.0f) {
        const auto r1 = [&, t = to](float a) { return edge(a) * t; };
        slab.pieces.push_back(MakePiece({{MakeBand(a0, a1, r0, r1, top), kInsideTop}}, true, "candy inside"));
      } else {
        const auto mid = [&](float a) { return edge(a) - kGroove; };
        Band body = MakeBand(a0, a1, r0, mid, top);
        Band groove = MakeBand(a0, a1, mid, edge, top);
        // The groove continues the body without a crack between them.
        for (int i = 0; i <= kArcSteps; ++i)
          groove.inner[static_cast<size_t>(i)] = body.outer[static_cast<size_t>(i)];
        slab.pieces.push_back(MakePiece({{body, kInsideTop}, {groove, kGrooveColor}}, true, "candy inside"));
      }
    }
    from = to;
  }
  slab.insideCount = static_cast<int>(slab.pieces.size());
  // The rest of the slab, ring by ring out to the rim.
  float share = 0.0f;
  for (float next : cut.outsideRings) {
    for (int k = 0; k < sectors; ++k) {
      const float a0 = twoPi * static_cast<float>(k) / static_cast<float>(sectors);
      const float a1 = twoPi * static_cast<float>(k + 1) / static_cast<float>(sectors);
      const auto r0 = [&, s = share](float a) { return edge(a) + (kSlabRadius - edge(a)) * s; };
      const auto r1 = [&, s = next](float a) { return edge(a) + (kSlabRadius - edge(a)) * s; };
      slab.pieces.push_back(
          MakePiece({{MakeBand(a0, a1, r0, r1, kSlabTop), art::palette::kCandy}}, false, "candy outside"));
    }
    share = next;
  }
  for (const SlabPiece& p : slab.pieces)
    slab.model.pieces.push_back({p.center, p.rotation, layers::kObjects});
  return slab;
}

const Slab& SlabFor(art::CandyShape shape) {
  static std::array<std::unique_ptr<Slab>, static_cast<size_t>(art::CandyShape::Count)> slabs;
  auto& slot = slabs[static_cast<size_t>(shape)];
  if (!slot) slot = std::make_unique<Slab>(BuildSlab(shape, SlabCut{}));
  return *slot;
}

const std::vector<CandyTemplate>& CandyTemplates() {
  static const std::vector<eng::Template> templates = [] {
    std::vector<eng::Template> list;
    for (int s = 0; s < static_cast<int>(art::CandyShape::Count); ++s) {
      const auto shape = static_cast<art::CandyShape>(s);
      list.push_back({std::string("Candy/") + ShapeName(shape),
                      [shape](eng::Object& root) { BuildCandy(root, shape); }});
    }
    return list;
  }();
  static const std::vector<CandyTemplate> shapes = [] {
    std::vector<CandyTemplate> list;
    for (size_t s = 0; s < templates.size(); ++s) {
      eng::Templates::Register(templates[s].path, templates[s].build);
      list.push_back({&templates[s], &SlabFor(static_cast<art::CandyShape>(s)).model});
    }
    return list;
  }();
  return shapes;
}

}  // namespace game::candy
