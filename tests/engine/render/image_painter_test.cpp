// ImagePainter coverage and blending, and the texture arrays behind instanced textures.
#include "eng/render/image_painter.h"

#include <gtest/gtest.h>

#include "texture_arrays.h"

namespace eng {
namespace {

TEST(ImagePainter, ShapesCoverTheirInsideWithASoftEdge) {
  ImagePainter p(40, 40);
  p.FillCircle({20, 20}, 10, Color::Red());
  EXPECT_EQ(p.GetImage().At(20, 20), Color::Red());
  EXPECT_EQ(p.GetImage().At(20, 5).a, 0.0f);
  const float edge = p.GetImage().At(29, 20).a;  // pixel centre 9.5 from the middle: mostly inside
  EXPECT_GT(edge, 0.5f);
  EXPECT_LT(p.GetImage().At(30, 20).a, 0.6f);
  // Either winding fills a polygon.
  ImagePainter a(20, 20), b(20, 20);
  const std::vector<Vec2> cw = {{2, 2}, {18, 2}, {18, 18}, {2, 18}};
  const std::vector<Vec2> ccw(cw.rbegin(), cw.rend());
  a.FillPolygon(cw, Color::Blue());
  b.FillPolygon(ccw, Color::Blue());
  EXPECT_EQ(a.GetImage().rgba, b.GetImage().rgba);
  EXPECT_EQ(a.GetImage().At(10, 10), Color::Blue());
  EXPECT_EQ(a.GetImage().At(0, 0).a, 0.0f);
}

TEST(ImagePainter, BlendsStraightAlphaOver) {
  ImagePainter p(4, 4, Color::White());
  p.FillRect({0, 0, 4, 4}, Color(0, 0, 1, 0.5f));
  const Color c = p.GetImage().At(1, 1);
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 1.0f, 0.01f);
  EXPECT_EQ(c.a, 1.0f);
  // Over a clear pixel the colour keeps its own value and alpha.
  ImagePainter q(4, 4);
  q.FillRect({0, 0, 4, 4}, Color(0, 0, 1, 0.5f));
  EXPECT_NEAR(q.GetImage().At(1, 1).b, 1.0f, 0.01f);
  EXPECT_NEAR(q.GetImage().At(1, 1).a, 0.5f, 0.01f);
}

TEST(TextureArrays, SortsBySizeAndSamplingAndReusesFreedLayers) {
  detail::TextureArrays arrays;
  auto a = Texture::CreateSolid(Color::Red(), 8);
  auto b = Texture::CreateSolid(Color::Blue(), 8);
  auto big = Texture::CreateSolid(Color::Blue(), 16);
  const detail::TextureSlot sa = arrays.Resolve(*a), sb = arrays.Resolve(*b), sbig = arrays.Resolve(*big);
  EXPECT_EQ(sa.bucket, sb.bucket);
  EXPECT_NE(sa.layer, sb.layer);
  EXPECT_NE(sbig.bucket, sa.bucket);
  EXPECT_EQ(arrays.TakeUploads().size(), 3u);
  EXPECT_EQ(arrays.Resolve(*a).layer, sa.layer);
  EXPECT_TRUE(arrays.TakeUploads().empty());  // unchanged: nothing to upload
  a->MarkChanged();
  arrays.Resolve(*a);
  EXPECT_EQ(arrays.TakeUploads().size(), 1u);
  // A freed layer goes to the next texture of the same kind.
  arrays.Release(a->Id());
  auto c = Texture::CreateSolid(Color::Green(), 8);
  EXPECT_EQ(arrays.Resolve(*c).layer, sa.layer);
  EXPECT_EQ(arrays.TextureCount(), 3);
  EXPECT_GE(arrays.Buckets()[static_cast<size_t>(sa.bucket)].capacity, 2);
}

}  // namespace
}  // namespace eng
