// RenderSystem on the null backend: frame phases, 2D counts, the fade and overlay passes, no pixels.
#include "eng/render/render_system.h"

#include <gtest/gtest.h>

#include "eng/render/canvas2d.h"
#include "eng/render/texture.h"

namespace eng {
namespace {

TEST(RenderSystemNull, DrawsTheCanvasOncePerFrameAndClearsIt) {
  World world;
  RenderSystem& rs = RenderSystem::Install(world);
  EXPECT_EQ(RenderSystem::Current(), &rs);
  Renderer& r = rs.GetRenderer();
  EXPECT_TRUE(r.IsHeadless());
  EXPECT_EQ(r.Size(), IVec2(540, 960));

  rs.Canvas().DrawQuad({0, 0, 10, 10}, Color::Red());
  rs.Canvas().DrawQuad({0, 0, 10, 10}, Rect::Unit(), Texture::CreateSolid(Color::Blue()), Color::White());
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(r.Stats().canvasDrawCalls, 2);
  EXPECT_EQ(r.Stats().drawCalls, 2);
  EXPECT_EQ(rs.Canvas().QuadCount(), 0);

  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(r.Stats().drawCalls, 0);
  EXPECT_GT(r.Stats().frameMs, 0.0);

  r.SetFade(Color(0, 0, 0, 0.5f));
  r.ToggleDebugOverlay();
  world.Frame(1.0f / 60.0f);
  // The fade and the overlay's panel share one untextured batch; the overlay's text is another.
  EXPECT_EQ(r.Stats().canvasDrawCalls, 2);
  r.SetFade(Color::Clear());
  r.ToggleDebugOverlay();
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(r.Stats().canvasDrawCalls, 0);
}

TEST(RenderSystemNull, HasNoPixelsToSave) {
  World world;
  RenderSystem& rs = RenderSystem::Install(world);
  world.Frame(0.016f);
  auto pixels = rs.GetRenderer().ReadPixels();
  ASSERT_FALSE(pixels.Ok());
  EXPECT_EQ(pixels.ErrorText(), "Renderer::ReadPixels: the null renderer has no pixels");
  EXPECT_FALSE(rs.GetRenderer().SaveScreenshot(::testing::TempDir() + "/none.png").Ok());
  rs.GetRenderer().SetHeadlessSize({100, 50});
  EXPECT_EQ(rs.GetRenderer().Size(), IVec2(100, 50));
}

}  // namespace
}  // namespace eng
