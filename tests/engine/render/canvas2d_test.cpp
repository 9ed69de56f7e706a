// Canvas2D: batching by texture and clip, clip rejection, transforms and text passes.
#include "eng/render/canvas2d.h"

#include <gtest/gtest.h>

#include "eng/render/texture.h"

namespace eng {
namespace {

TEST(Canvas2D, BatchesRunsOfTheSameTextureAndClipInSubmissionOrder) {
  Canvas2D canvas;
  std::shared_ptr<const Texture> a = Texture::CreateSolid(Color::Red());
  std::shared_ptr<const Texture> b = Texture::CreateSolid(Color::Blue());
  const Rect r{0, 0, 10, 10};
  const Rect clip{0, 0, 50, 50};
  canvas.DrawQuad(r, Rect::Unit(), a, Color::White());
  canvas.DrawQuad(r, Rect::Unit(), a, Color::White());
  canvas.DrawQuad(r, Rect::Unit(), b, Color::White());
  canvas.DrawQuad(r, Rect::Unit(), a, Color::White());        // back to a: a new batch keeps the order
  canvas.DrawQuad(r, Rect::Unit(), a, Color::White(), clip);  // same texture, new clip
  canvas.DrawQuad(r, Color::Green());
  canvas.DrawQuad(r, Rect::Unit(), Texture::White(), Color::Green());  // white texture = untextured
  const auto& batches = canvas.Batches();
  ASSERT_EQ(batches.size(), 5u);
  EXPECT_EQ(batches[0].indexCount, 12u);
  EXPECT_EQ(batches[1].texture, b);
  EXPECT_EQ(batches[2].firstIndex, 18u);
  EXPECT_EQ(batches[3].clip, clip);
  EXPECT_EQ(batches[4].texture, nullptr);
  EXPECT_EQ(batches[4].indexCount, 12u);
  EXPECT_EQ(canvas.QuadCount(), 7);
  canvas.Clear();
  EXPECT_TRUE(canvas.Batches().empty());
  EXPECT_EQ(canvas.QuadCount(), 0);
}

TEST(Canvas2D, DropsInvisibleAndFullyClippedQuads) {
  Canvas2D canvas;
  canvas.DrawQuad({0, 0, 10, 10}, Color(1, 1, 1, 0));                   // transparent
  canvas.DrawQuad({0, 0, 0, 10}, Color::White());                       // empty
  canvas.DrawQuad({0, 0, 10, 10}, Color::White(), Rect{20, 20, 5, 5});  // outside its clip
  EXPECT_EQ(canvas.QuadCount(), 0);
  canvas.DrawQuad({0, 0, 10, 10}, Color::White(), Rect{5, 5, 50, 50});  // partly inside: kept whole
  EXPECT_EQ(canvas.QuadCount(), 1);
  std::vector<Vertex2D> tri(4, Vertex2D{{0, 0}, {0, 0}, Color::White()});
  canvas.DrawTriangles(tri, nullptr);  // the fourth vertex is dropped
  EXPECT_EQ(canvas.Indices().size(), 6u + 3u);
}

TEST(Canvas2D, TransformMovesRotatesAndScalesAboutThePivot) {
  Canvas2D canvas;
  canvas.SetTransform(Canvas2D::MakeTransform({100, 0}, 90.0f, {2, 2}, {5, 5}));
  canvas.DrawQuad({0, 0, 10, 10}, Color::White());
  const auto& v = canvas.Vertices();
  ASSERT_EQ(v.size(), 4u);
  // Top-left corner (0,0): 5 px up-left of the pivot, doubled, turned a quarter clockwise.
  EXPECT_NEAR(v[0].position.x, 115.0f, 1e-4f);
  EXPECT_NEAR(v[0].position.y, -5.0f, 1e-4f);
  // Bottom-right (10,10) goes to the opposite side of the pivot.
  EXPECT_NEAR(v[2].position.x, 95.0f, 1e-4f);
  EXPECT_NEAR(v[2].position.y, 15.0f, 1e-4f);
  canvas.ResetTransform();
  canvas.DrawQuad({0, 0, 10, 10}, Color::White());
  EXPECT_EQ(canvas.Vertices()[4].position, Vec2(0.0f));
}

TEST(Canvas2D, TextDrawsGlyphsThenAShadowPassUnderThem) {
  auto font = Font::Default(Font::Weight::Bold);
  ASSERT_TRUE(font);
  Canvas2D canvas;
  const Vec2 size = canvas.DrawText(*font, "GO!", {10, 10}, 40, Color::White());
  EXPECT_EQ(canvas.QuadCount(), 3);
  EXPECT_EQ(size, font->MeasureText("GO!", 40));
  EXPECT_EQ(canvas.Batches().back().texture, font->Atlas());
  // Plain text: fill edge only (no outline), crisp.
  EXPECT_EQ(canvas.Vertices()[0].text, Vec2(1.0f, 0.5f));

  canvas.Clear();
  canvas.DrawText(*font, "GO!", {10, 10}, 40, Color::White(), TextStyle::Outlined(3));
  ASSERT_EQ(canvas.QuadCount(), 6);
  const CanvasVertex& shadow = canvas.Vertices()[0];
  const CanvasVertex& fill = canvas.Vertices()[12];
  EXPECT_LT(fill.text.y, 0.5f);                   // the outline reaches outside the glyph edge
  EXPECT_GT(shadow.position.y, fill.position.y);  // shadow sits lower
  EXPECT_EQ(fill.color, PackColor(Color::White()));
  EXPECT_EQ(fill.outlineColor, PackColor(TextStyle{}.outlineColor));
  // A wider outline reaches further out, up to what the field holds.
  canvas.Clear();
  canvas.DrawText(*font, "G", {0, 0}, 40, Color::White(), TextStyle::Outlined(1));
  const float thin = canvas.Vertices().back().text.y;
  canvas.Clear();
  canvas.DrawText(*font, "G", {0, 0}, 40, Color::White(), TextStyle::Outlined(200));
  EXPECT_LT(canvas.Vertices().back().text.y, thin);
  EXPECT_GT(canvas.Vertices().back().text.y, 0.0f);
}

TEST(Canvas2D, TextInBoxIsCentred) {
  auto font = Font::Default();
  ASSERT_TRUE(font);
  Canvas2D a, b;
  const Rect box{0, 0, 200, 100};
  a.DrawTextInBox(*font, "mid", box, 30, Color::White());
  const Vec2 m = font->MeasureText("mid", 30);
  b.DrawText(*font, "mid", {100, (100 - m.y) * 0.5f}, 30, Color::White(), {}, TextAlign::Center);
  ASSERT_EQ(a.Vertices().size(), b.Vertices().size());
  EXPECT_EQ(a.Vertices()[0].position, b.Vertices()[0].position);
}

}  // namespace
}  // namespace eng
