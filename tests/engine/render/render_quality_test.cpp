/*
 * Checks how a graphics driver's name and a quality setting together pick the renderer's options.
 * The name is first classed as software or hardware; Auto follows that class, while Full and Light
 * override it. Text settings are parsed separately, with Auto as the fallback.
 */
#include "eng/render/render_quality.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(RenderQualityTest, SoftwareRasterisersAreRecognisedByName) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.7, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Mesa DRI swrast", true},
      {"Microsoft Basic Render Driver software rasterizer", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7)", false},
      {"Mali-G78", false},
      {"", false},
  };
  // The Radeon name contains LLVM too, so that word alone must not mark a software rasteriser. An
  // empty name counts as hardware.
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.name), c.software) << c.name;
}

TEST(RenderQualityTest, AutoIsLightOnlyOnSoftwareAndTheSettingWins) {
  // A default definition serves as the yardstick, so these checks keep holding when the defaults
  // are tuned, as long as light stays below them.
  const RendererDef full;
  const char* cpu = "llvmpipe (LLVM 15.0.7, 256 bits)";
  const char* gpu = "Mali-G78";
  EXPECT_EQ(ChooseRendererDef(RenderQuality::Auto, gpu).msaaSamples, full.msaaSamples);
  EXPECT_EQ(ChooseRendererDef(RenderQuality::Auto, gpu).shadowMapSize, full.shadowMapSize);
  EXPECT_EQ(ChooseRendererDef(RenderQuality::Auto, cpu).msaaSamples, 0);
  EXPECT_LT(ChooseRendererDef(RenderQuality::Auto, cpu).shadowMapSize, full.shadowMapSize);
  EXPECT_EQ(ChooseRendererDef(RenderQuality::Full, cpu).msaaSamples, full.msaaSamples);
  EXPECT_EQ(ChooseRendererDef(RenderQuality::Full, cpu).shadowMapSize, full.shadowMapSize);
  EXPECT_EQ(ChooseRendererDef(RenderQuality::Light, gpu).msaaSamples, 0);
  EXPECT_LT(ChooseRendererDef(RenderQuality::Auto, cpu).renderScale, 1.0f);
  EXPECT_FALSE(ChooseRendererDef(RenderQuality::Auto, cpu).softShadows);
  EXPECT_EQ(ChooseRendererDef(RenderQuality::Auto, gpu).renderScale, 1.0f);
  EXPECT_TRUE(ChooseRendererDef(RenderQuality::Full, cpu).softShadows);
}

TEST(RenderQualityTest, UnknownQualityFallsBackToAuto) {
  // Both a capitalised and a lower-case spelling are accepted.
  EXPECT_EQ(ParseRenderQuality("Light"), RenderQuality::Light);
  EXPECT_EQ(ParseRenderQuality("full"), RenderQuality::Full);
  EXPECT_EQ(ParseRenderQuality("ultra"), RenderQuality::Auto);
  EXPECT_EQ(ParseRenderQuality(""), RenderQuality::Auto);
}

}  // namespace
}  // namespace eng
