// Image geometry: fills cover the right share of the rectangle, slices keep their borders.
#include "eng/ui/ui_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eng/render/texture.h"
#include "ui_rig.h"

namespace {

using eng::FillMethod;
using eng::UIImage;
using eng::Vec2;
using eng::Vertex2D;

// Checks image meshes numerically, without a renderer: BuildMesh fills a triangle list, three
// vertices per triangle, and the tests measure it. Area gives the total surface and Covers tells
// whether a point is inside, so together they show how much is filled and on which side. Mesh
// positions are in element space with y down.
float Area(const std::vector<Vertex2D>& v) {
  float a = 0.0f;
  // Adding 2 to the index, rather than subtracting from the unsigned size, keeps an empty mesh
  // from wrapping round.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    // Half the cross product of two edges is the triangle's area; the absolute value makes winding
    // irrelevant. Corners (0,0), (100,0), (0,100) give 10000 / 2 = 5000.
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

/// Does any triangle of the mesh contain the point (draw space, y down)?
bool Covers(const std::vector<Vertex2D>& v, Vec2 pt) {
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    // The sign tells on which side of the line from a to b the point c lies; zero means on the
    // line.
    const auto side = [](Vec2 a, Vec2 b, Vec2 c) {
      return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    };
    const float d1 = side(v[i].position, v[i + 1].position, pt);
    const float d2 = side(v[i + 1].position, v[i + 2].position, pt);
    const float d3 = side(v[i + 2].position, v[i].position, pt);
    // Inside means on the same side of all three edges. Both signs are accepted because triangles
    // may wind either way, and points on an edge count as covered.
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

TEST(ImageFill, FilledShareAndWhereItStartsFrom) {
  struct Row {
    const char* what;
    FillMethod method;
    // The meaning depends on the method: for Horizontal 0 is left and 1 right, for Vertical 0 is
    // bottom and 1 top, for Radial360 0 is bottom and 2 top.
    int origin;
    bool clockwise;
    float amount;
    Vec2 inside;   // draw-space point (100x100 image, y down) that must be covered
    Vec2 outside;  // and one that must not
  };
  // A 0.3 bar from the left covers x 0 to 30, so x 10 is in and x 50 is out. The full clock leaves
  // no uncovered point within the image, so its outside point lies beyond it.
  const Row rows[] = {
      {"bar from the left", FillMethod::Horizontal, 0, true, 0.3f, {10, 50}, {50, 50}},
      {"bar from the right", FillMethod::Horizontal, 1, true, 0.3f, {90, 50}, {50, 50}},
      {"column from the bottom", FillMethod::Vertical, 0, true, 0.25f, {50, 90}, {50, 50}},
      {"column from the top", FillMethod::Vertical, 1, true, 0.25f, {50, 10}, {50, 90}},
      {"clock from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {75, 25}, {25, 25}},
      {"clock from the top, counter-clockwise", FillMethod::Radial360, 2, false, 0.25f, {25, 25}, {75, 25}},
      {"clock from the bottom, half", FillMethod::Radial360, 0, true, 0.5f, {25, 50}, {75, 50}},
      {"clock full", FillMethod::Radial360, 0, true, 1.0f, {99, 1}, {200, 200}},
      {"half dial from the bottom edge", FillMethod::Radial180, 0, true, 0.5f, {10, 10}, {90, 10}},
      {"quarter fan from the bottom-left corner", FillMethod::Radial90, 0, true, 0.5f, {10, 10}, {90, 50}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    eng::testing::UIRig rig;
    UIImage* img = eng::UIFactory::CreateImage("i", rig.canvasObject);
    img->SetType(eng::ImageType::Filled);
    img->SetFillMethod(r.method);
    img->SetFillOrigin(r.origin);
    img->SetFillClockwise(r.clockwise);
    img->SetFillAmount(r.amount);
    std::vector<Vertex2D> mesh;
    img->BuildMesh({100, 100}, mesh);
    // The image is 100x100, so 0.3 must give 3000. Overlapping triangles would raise the sum,
    // which the point checks alone would not notice.
    EXPECT_NEAR(Area(mesh), r.amount * 10000.0f, 1.0f);
    EXPECT_TRUE(Covers(mesh, r.inside));
    EXPECT_FALSE(Covers(mesh, r.outside));
  }
}

TEST(ImageFill, ZeroEmptyAndBadAmountsAreClamped) {
  eng::testing::UIRig rig;
  UIImage* img = eng::UIFactory::CreateImage("i", rig.canvasObject);
  img->SetType(eng::ImageType::Filled);
  // NaN fails every ordered comparison, so a clamp built on comparisons can let it through; the
  // setter has to store 0 instead.
  img->SetFillAmount(std::nanf(""));
  EXPECT_EQ(img->FillAmount(), 0.0f);
  std::vector<Vertex2D> mesh;
  img->BuildMesh({100, 100}, mesh);
  // Nothing filled means no triangles at all, not triangles of zero size.
  EXPECT_TRUE(mesh.empty());
  img->SetFillAmount(7.0f);
  EXPECT_EQ(img->FillAmount(), 1.0f);
}

TEST(ImageSlices, BordersKeepTheirSizeAndShrinkTogetherWhenTooBig) {
  eng::testing::UIRig rig;
  UIImage* img = eng::UIFactory::CreateImage("i", rig.canvasObject);
  auto tex = eng::Texture::CreateSolid(eng::Color::White(), 40);
  // Borders of 10 on a 40 pixel texture put the inner cuts at 0.25 and 0.75 in texture
  // coordinates.
  img->SetSprite(eng::Sprite::FromTexture(tex, {10, 10, 10, 10}));
  img->SetType(eng::ImageType::Sliced);
  std::vector<Vertex2D> mesh;
  img->BuildMesh({200, 100}, mesh);
  // Three by three quads of two triangles each. Index 2 is the corner of the first quad diagonally
  // opposite its start, which is why the checks below read it.
  ASSERT_EQ(mesh.size(), 9u * 6u);
  // The top-left corner quad: 10x10 canvas units showing texels 0..10 (a quarter of the texture).
  EXPECT_EQ(mesh[2].position, Vec2(10, 10));
  EXPECT_EQ(mesh[2].uv, Vec2(0.25f, 0.25f));
  // The bottom-right corner quad ends at the element's corner.
  EXPECT_EQ(mesh.back().position, Vec2(190, 100));
  // Borders of 10 + 10 do not fit into 10, so both are scaled by 10 / 20 and become 5 wide.
  img->BuildMesh({10, 100}, mesh);
  EXPECT_NEAR(mesh[2].position.x, 5.0f, 1e-4f) << "left and right borders share a too-narrow width";
  img->SetFillCenter(false);
  // BuildMesh replaces what the vector held, so the count is that of this mesh alone: the eight
  // border quads without the centre.
  img->BuildMesh({200, 100}, mesh);
  EXPECT_EQ(mesh.size(), 8u * 6u);
}

TEST(ImageSize, NativeSizeAndPreservedAspect) {
  eng::testing::UIRig rig;
  UIImage* img = eng::UIFactory::CreateImage("i", rig.canvasObject);
  // Four bytes per pixel, all 255: opaque white.
  std::vector<uint8_t> px(64 * 32 * 4, 255);
  img->SetSprite(eng::Sprite::FromTexture(eng::Texture::Create({64, 32}, px)));
  img->SetNativeSize();
  // One texture pixel becomes one canvas unit.
  EXPECT_EQ(img->GetRectTransform()->SizeDelta(), Vec2(64, 32));
  img->SetPreserveAspect(true);
  std::vector<Vertex2D> mesh;
  // The smaller of 100 / 64 and 100 / 32 decides the scale, 1.5625. The height is then 50, leaving
  // (100 - 50) / 2 = 25 above and below.
  img->BuildMesh({100, 100}, mesh);
  // A 2:1 sprite fitted into a square, centred by the pivot: 100 wide, 50 tall, from y 25.
  EXPECT_EQ(mesh[0].position, Vec2(0, 25));
  EXPECT_EQ(mesh[2].position, Vec2(100, 75));
}

}  // namespace
