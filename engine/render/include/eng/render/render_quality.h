// Render quality: the full look, or a lighter one for GL drivers that rasterise on the CPU.
#pragma once

#include <string_view>

#include "eng/render/renderer.h"

namespace eng {

/// Which set of GL options the game draws with; Auto picks Light on a software rasteriser.
enum class RenderQuality { Auto, Full, Light };

/// "auto", "full" or "light"; anything else logs an error line and gives Auto.
RenderQuality ParseRenderQuality(std::string_view text);
/// True when `glRenderer` (the GL_RENDERER text) names a CPU rasteriser such as llvmpipe.
bool IsSoftwareRasterizer(std::string_view glRenderer);
/// The options `quality` stands for on the GL named `glRenderer`: Light (no anti-aliasing, a 512 shadow
/// map with one lookup a pixel, half the render scale) for Light, and for Auto on a software rasteriser;
/// the full defaults otherwise.
RendererDef ChooseRendererDef(RenderQuality quality, std::string_view glRenderer);

}  // namespace eng
