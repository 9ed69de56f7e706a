// The GL backend's 2D pass: quad colour and placement, clipping, blending and text pixels.
#include <gtest/gtest.h>

#include "eng/render/canvas2d.h"
#include "eng/render/texture.h"
#include "gl_fixture.h"

namespace eng {
namespace {

using testing::Near;

class GlCanvas : public testing::GlTest {};

TEST_F(GlCanvas, QuadsLandOnTheirPixelsWithClipAndBlend) {
  Canvas2D& c = system_->Canvas();
  c.DrawQuad({10, 10, 40, 30}, Color::Red());
  c.DrawQuad({60, 10, 40, 30}, Color::Red(), Rect{60, 10, 20, 30});  // right half clipped away
  c.DrawQuad({10, 60, 40, 30}, Color::White());
  c.DrawQuad({10, 60, 40, 30}, Color(0, 0, 1, 0.5f));                  // half blue over white
  const std::vector<uint8_t> px = {0, 255, 0, 255, 255, 255, 0, 255};  // green | yellow
  c.DrawQuad({110, 60, 40, 20}, Rect::Unit(), Texture::Create({2, 1, TextureFilter::Point}, px),
             Color::White());
  const Image img = Draw();
  ASSERT_EQ(img.width, 160);
  EXPECT_TRUE(Near(img.At(30, 25), Color::Red()));
  EXPECT_TRUE(Near(img.At(5, 5), Color::Black()));    // clear colour around
  EXPECT_TRUE(Near(img.At(70, 25), Color::Red()));    // inside the clip
  EXPECT_TRUE(Near(img.At(90, 25), Color::Black()));  // clipped
  EXPECT_TRUE(Near(img.At(30, 75), Color(0.5f, 0.5f, 1.0f)));
  EXPECT_TRUE(Near(img.At(115, 70), Color::Green()));
  EXPECT_TRUE(Near(img.At(145, 70), Color::Yellow(), 0.1f));
}

TEST_F(GlCanvas, TextLightsPixelsInsideItsBoxWithAnOutline) {
  auto font = Font::Default(Font::Weight::Bold);
  ASSERT_TRUE(font);
  const Vec2 size =
      system_->Canvas().DrawText(*font, "H", {20, 20}, 80, Color::White(), TextStyle{.outlineWidth = 4});
  const Image img = Draw();
  int white = 0, dark = 0, outside = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const Color p = img.At(x, y);
      const bool inBox = x >= 14 && x < 26 + size.x && y >= 14 && y < 26 + size.y;
      if (Near(p, Color::White(), 0.1f)) (inBox ? white : outside)++;
      if (!inBox && !Near(p, Color::Black(), 0.02f)) outside++;
      if (inBox && p.r > 0.02f && p.r < 0.2f) dark++;  // outline colour (dark, not the black clear)
    }
  }
  EXPECT_GT(white, 400);  // the H's strokes
  EXPECT_GT(dark, 100);   // its outline
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace eng
