// Shop icons: a painted jacket per colourway and a small flat-shading rasteriser for meshes.
#include "content/characters/item_icons.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "eng/render/image_painter.h"

namespace game {
namespace {

// Makes shop icons whose pixels are painted later, by a callback stored with the texture.
// SkinIcon's callback draws a jacket from simple shapes, while MeshIcon copies a mesh's data and
// leaves it to DrawMesh, which projects, shades and fills the triangles on the CPU. Because the
// painting is put off, each callback owns what it reads and holds no reference to the caller's
// arguments. Both first bring the requested side into 16..1024 here, so 0 becomes 16.
int IconSize(int size) {
  return std::clamp(size, 16, 1024);
}

// Red sits in the lowest byte and alpha in the highest: 0xFF0000FF gives red 1, green 0, blue 0
// and alpha 1.
eng::Color Unpack(uint32_t rgba) {
  return {static_cast<float>(rgba & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
          static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 24) & 0xFF) / 255.0f};
}

/// A clear icon texture that `draw` paints when it is first drawn.
eng::Sprite PaintedIcon(int side, std::string name, std::function<void(eng::ImagePainter&)> draw) {
  return eng::Sprite::FromTexture(eng::ImagePainter::Painted(
      {side, side, eng::TextureFilter::Trilinear, eng::TextureWrap::Clamp, std::move(name)},
      eng::Color::Clear(), std::move(draw)));
}

/// The parts of a mesh the rasteriser reads, copied so that the icon can be painted later, anywhere.
struct MeshShape {
  // Positions, normals and colours run in parallel, one entry per vertex, and must stay equally
  // long: DrawMesh checks an index against the positions only and then uses it for all three.
  std::vector<eng::Vec3> positions;
  std::vector<eng::Vec3> normals;
  std::vector<uint32_t> colors;
  std::vector<uint32_t> indices;
};

// Turns the mesh into view space, fits it to the canvas, shades each front face in one colour,
// paints the faces from back to front into an enlarged buffer and averages that down into the
// icon. There is no depth buffer, so the sort alone decides what hides what.
void DrawMesh(eng::ImagePainter& p, const MeshShape& mesh) {
  const int side = p.Width();
  const auto& vertices = mesh.positions;
  const auto& indices = mesh.indices;
  if (vertices.empty() || indices.size() < 3) return;

  // Drawn at twice the size, nearer faces over farther ones, then averaged down for smooth edges.
  constexpr int kSuper = 2;
  const int big = side * kSuper;
  // View space: x right, y up, z towards the viewer.
  const eng::Quat view = eng::Euler(18.0f, -28.0f, 0.0f);
  std::vector<eng::Vec3> at(vertices.size());
  // The bounds start inside out, so the first vertex sets both of them.
  eng::Vec3 lo(1e30f), hi(-1e30f);
  for (size_t i = 0; i < vertices.size(); ++i) {
    at[i] = view * vertices[i];
    lo = glm::min(lo, at[i]);
    hi = glm::max(hi, at[i]);
  }
  // The larger of width and height sets the scale, which keeps the proportions. The small minimum
  // avoids a division by zero when all the points fall on one spot.
  const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
  // The longer side fills 84% of the canvas, leaving 8% free at either end. A 128 pixel icon has a
  // 256 sample canvas, so the mesh spans about 215 samples.
  const float scale = static_cast<float>(big) * 0.84f / extent;
  const eng::Vec2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
  // Centres the mesh's bounds on the canvas. Y is subtracted because image rows run downwards
  // while view space points up.
  const auto pixel = [&](const eng::Vec3& v) {
    return eng::Vec2{static_cast<float>(big) * 0.5f + (v.x - mid.x) * scale,
                     static_cast<float>(big) * 0.5f - (v.y - mid.y) * scale};
  };

  struct Face {
    float depth;
    std::array<eng::Vec2, 3> points;
    eng::Color color;
  };
  std::vector<Face> faces;
  // The light is given in view space, from the upper left in front, so it stays put relative to
  // the viewer.
  const eng::Vec3 light = eng::Normalized({-0.4f, 0.75f, 0.55f});
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // A triangle with an index past the last vertex is dropped; the loop's bound likewise drops
    // one or two leftover indices at the end.
    if (a >= at.size() || b >= at.size() || c >= at.size()) continue;
    // The facing comes from the vertex normals rather than the order of the corners, so winding
    // has no say in which faces are culled.
    const eng::Vec3 normal = eng::Normalized(view * (mesh.normals[a] + mesh.normals[b] + mesh.normals[c]));
    if (normal.z <= 0.0f) continue;  // facing away
    const eng::Color base = Unpack(mesh.colors[a]);
    // Brightness runs from 0.5 for faces turned away from the light to 1.05 for those facing it
    // squarely, hence the clamp to 1 below.
    const float shade = 0.5f + 0.55f * std::max(0.0f, eng::Dot(normal, light));
    eng::Color color{std::min(base.r * shade, 1.0f), std::min(base.g * shade, 1.0f),
                     std::min(base.b * shade, 1.0f), 1};
    faces.push_back(
        {(at[a].z + at[b].z + at[c].z) / 3.0f, {pixel(at[a]), pixel(at[b]), pixel(at[c])}, color});
  }
  // Z grows towards the viewer, so ascending depth puts the farthest faces first and lets nearer
  // ones overwrite them.
  std::sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.depth < y.depth; });

  std::vector<eng::Color> samples(static_cast<size_t>(big) * static_cast<size_t>(big), eng::Color::Clear());
  const auto edge = [](eng::Vec2 a, eng::Vec2 b, eng::Vec2 q) {
    return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
  };
  for (const Face& f : faces) {
    const auto& [a, b, c] = f.points;
    const float area = edge(a, b, c);
    // A triangle seen edge-on covers nothing, and its near-zero area would be a divisor below.
    if (std::abs(area) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const eng::Vec2 q{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Dividing by the signed area makes all three weights non-negative inside the triangle for
        // either winding. Samples exactly on an edge count as inside, so neighbouring faces leave
        // no gap between them.
        const float w0 = edge(b, c, q) / area, w1 = edge(c, a, q) / area, w2 = edge(a, b, q) / area;
        if (w0 >= 0 && w1 >= 0 && w2 >= 0)
          samples[static_cast<size_t>(y) * static_cast<size_t>(big) + static_cast<size_t>(x)] = f.color;
      }
    }
  }
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      eng::Color sum = eng::Color::Clear();
      int covered = 0;
      for (int sy = 0; sy < kSuper; ++sy) {
        for (int sx = 0; sx < kSuper; ++sx) {
          const eng::Color& s = samples[static_cast<size_t>(y * kSuper + sy) * static_cast<size_t>(big) +
                                        static_cast<size_t>(x * kSuper + sx)];
          // Uncovered samples stay out of the colour sum; otherwise their clear colour would
          // darken the outline.
          if (s.a <= 0) continue;
          sum = sum + s;
          ++covered;
        }
      }
      if (covered == 0) continue;
      // The colour is the mean of the covered samples and the coverage becomes the opacity: 3
      // covered samples out of 4 blend their average at 0.75.
      p.Blend(x, y, sum * (1.0f / static_cast<float>(covered)),
              static_cast<float>(covered) / (kSuper * kSuper));
    }
  }
}

}  // namespace

eng::Sprite SkinIcon(const art::Colorway& c, int size) {
  const int side = IconSize(size);
  return PaintedIcon(side, std::string("icon ") + std::string(c.name), [c, side](eng::ImagePainter& p) {
    // The drawing is laid out on a 128 by 128 grid and scaled to the real side, so at 256 pixels
    // every coordinate and line width doubles.
    const float s = static_cast<float>(side) / 128.0f;
    const auto at = [s](float x, float y) { return eng::Vec2{x * s, y * s}; };
    // Sleeves first, then the body over them.
    const std::array<eng::Vec2, 4> left = {at(34, 30), at(14, 92), at(30, 98), at(46, 50)};
    const std::array<eng::Vec2, 4> right = {at(94, 30), at(114, 92), at(98, 98), at(82, 50)};
    p.FillPolygon(left, c.base);
    p.FillPolygon(right, c.base);
    p.Line(at(30, 40), at(18, 90), 4 * s, c.trim);
    p.Line(at(98, 40), at(110, 90), 4 * s, c.trim);
    p.FillRoundedRect({32 * s, 24 * s, 64 * s, 86 * s}, 10 * s, c.base);
    p.FillRect({32 * s, 100 * s, 64 * s, 10 * s}, c.shade);
    p.FillEllipse(at(64, 26), eng::Vec2{16 * s, 7 * s}, c.trim);
    p.Line(at(64, 30), at(64, 100), 2.5f * s, c.shade);
    p.FillRect({40 * s, 54 * s, 16 * s, 9 * s}, eng::Color::White());
  });
}

eng::Sprite MeshIcon(const eng::Mesh& mesh, const std::string& name, int size) {
  // Copies of the callback share this one set of arrays through the pointer, and the caller's mesh
  // may change or go away before the icon is painted.
  auto shape = std::make_shared<MeshShape>();
  for (const eng::MeshVertex& v : mesh.Vertices()) {
    shape->positions.push_back(v.position);
    shape->normals.push_back(v.normal);
    shape->colors.push_back(v.color);
  }
  shape->indices = mesh.Indices();
  return PaintedIcon(IconSize(size), name, [shape](eng::ImagePainter& p) { DrawMesh(p, *shape); });
}

}  // namespace game
