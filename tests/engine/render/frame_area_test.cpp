// The frame area: a picture of one shape centred in any window between bars, drawn at a render scale,
// and shown by the GL backend with the bars around it.
#include "eng/render/frame_area.h"

#include <gtest/gtest.h>

#include "eng/render/canvas2d.h"
#include "gl_fixture.h"

namespace eng {
namespace {

constexpr float kPortrait = 1080.0f / 1920.0f;

TEST(FrameArea, APortraitPictureFitsEveryWindowBetweenBars) {
  struct Case {
    IVec2 window;
    float aspect;
    float scale;
    Rect shown;
    IVec2 size;
  };
  const Case cases[] = {
      {{540, 960}, kPortrait, 1.0f, {0, 0, 540, 960}, {540, 960}},
      {{720, 1280}, kPortrait, 1.0f, {0, 0, 720, 1280}, {720, 1280}},
      {{1080, 1920}, kPortrait, 1.0f, {0, 0, 1080, 1920}, {1080, 1920}},
      {{910, 540}, kPortrait, 1.0f, {303, 0, 304, 540}, {304, 540}},   // bars left and right
      {{540, 1200}, kPortrait, 1.0f, {0, 120, 540, 960}, {540, 960}},  // a taller phone: bars above and below
      {{910, 540}, 0.0f, 1.0f, {0, 0, 910, 540}, {910, 540}},          // no shape: the whole window
      {{540, 960}, kPortrait, 0.5f, {0, 0, 540, 960}, {270, 480}},     // drawn at half the pixels
      {{540, 960}, kPortrait, 0.0f, {0, 0, 540, 960}, {135, 240}},     // scale clamped to a quarter
  };
  for (const Case& c : cases) {
    const FrameArea a = ComputeFrameArea(c.window, c.aspect, c.scale);
    EXPECT_EQ(a.shown, c.shown) << c.window.x << "x" << c.window.y << " scale " << c.scale;
    EXPECT_EQ(a.size, c.size) << c.window.x << "x" << c.window.y << " scale " << c.scale;
    EXPECT_EQ(a.FillsWindow(),
              c.shown == Rect(0, 0, float(c.window.x), float(c.window.y)) && c.size == c.window);
    // Window and picture pixels map both ways, corner to corner.
    const Vec2 corner = a.FrameToWindow(Vec2(a.size));
    EXPECT_NEAR(corner.x, c.shown.x + c.shown.width, 1e-3f);
    EXPECT_NEAR(corner.y, c.shown.y + c.shown.height, 1e-3f);
    const Vec2 back = a.WindowToFrame(a.FrameToWindow({10.0f, 20.0f}));
    EXPECT_NEAR(back.x, 10.0f, 1e-3f);
    EXPECT_NEAR(back.y, 20.0f, 1e-3f);
  }
}

class GlFrameArea : public testing::GlTest {};

TEST_F(GlFrameArea, TheShownFrameHasBarsAndThePictureStretchedBetweenThem) {
  // The 160x120 window holds a 68x120 portrait picture from x 46; at half scale it is drawn 34x60.
  for (const float scale : {1.0f, 0.5f}) {
    Renderer& renderer = system_->GetRenderer();
    renderer.SetFrameShape(kPortrait, scale);
    const IVec2 size = renderer.Size();
    EXPECT_EQ(size, scale == 1.0f ? IVec2(68, 120) : IVec2(34, 60));
    Canvas2D& c = system_->Canvas();
    c.DrawQuad({0, 0, float(size.x), float(size.y)}, Color::Red());
    c.DrawQuad({0, 0, float(size.x) * 0.5f, float(size.y) * 0.5f}, Color::Green());  // top-left quarter
    const Image img = Draw();
    ASSERT_EQ(img.width, 160) << "the window, bars included";
    ASSERT_EQ(img.height, 120);
    EXPECT_TRUE(testing::Near(img.At(20, 60), Color::Black())) << "left bar";
    EXPECT_TRUE(testing::Near(img.At(140, 60), Color::Black())) << "right bar";
    EXPECT_TRUE(testing::Near(img.At(100, 100), Color::Red())) << "scale " << scale;
    EXPECT_TRUE(testing::Near(img.At(56, 15), Color::Green())) << "the picture's top-left is the frame's";
  }
}

}  // namespace
}  // namespace eng
