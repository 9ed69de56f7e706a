// Render quality: parsing the setting and recognising CPU rasterisers by their GL_RENDERER text.
#include "eng/render/render_quality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "eng/core/log.h"

namespace eng {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

RenderQuality ParseRenderQuality(std::string_view text) {
  const std::string name = Lower(text);
  if (name == "auto") return RenderQuality::Auto;
  if (name == "full") return RenderQuality::Full;
  if (name == "light") return RenderQuality::Light;
  Log::Error("RenderQuality: unknown quality \"{}\" (auto, full or light); using auto", text);
  return RenderQuality::Auto;
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 5> kNames = {"llvmpipe", "softpipe", "swiftshader", "swrast",
                                                             "software rasterizer"};
  const std::string name = Lower(glRenderer);
  return std::any_of(kNames.begin(), kNames.end(),
                     [&name](std::string_view n) { return name.find(n) != std::string::npos; });
}

RendererDef ChooseRendererDef(RenderQuality quality, std::string_view glRenderer) {
  const bool light =
      quality == RenderQuality::Light || (quality == RenderQuality::Auto && IsSoftwareRasterizer(glRenderer));
  if (!light) return RendererDef{};
  // A CPU rasteriser spends nearly all its time shading pixels: half the pixels each way (a quarter of
  // the work, stretched when shown), one shadow lookup a pixel on a quarter of the shadow map's texels.
  return RendererDef{.msaaSamples = 0, .shadowMapSize = 512, .softShadows = false, .renderScale = 0.5f};
}

}  // namespace eng
