// The UI icons and sprites the game paints by code: shapes filled on an eng::ImagePainter, made into
// bilinear, clamped textures whose clear pixels carry their neighbours' colour (no dark fringe).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "eng/render/image_painter.h"
#include "eng/render/shape.h"
#include "eng/ui/sprite.h"

namespace game {

using eng::Shape;

/// What paints one icon.
using IconDraw = std::function<void(eng::ImagePainter&)>;

/// The painter's pixels as an icon texture (it spreads colour into the clear pixels first).
std::shared_ptr<eng::Texture> IconTexture(eng::ImagePainter& painter, const std::string& name);
/// The whole icon texture as a sprite with a nine-slice `border` (texels: left, bottom, right, top).
eng::Sprite IconSprite(eng::ImagePainter& painter, const std::string& name,
                       eng::Vec4 border = eng::Vec4{0.0f}, float pixelsPerUnit = 1.0f);

/// An icon texture that `draw` paints on a fresh, clear `width` x `height` painter the first time its
/// pixels are read, with exactly the pixels IconTexture would give. `draw` may only use what it owns or
/// captured (it may run on a worker thread; see eng::Texture::CreatePainted).
std::shared_ptr<eng::Texture> PaintedIconTexture(int width, int height, const std::string& name,
                                                 IconDraw draw);
/// The same texture as a sprite, as IconSprite makes it.
eng::Sprite PaintedIconSprite(int width, int height, const std::string& name, IconDraw draw,
                              eng::Vec4 border = eng::Vec4{0.0f}, float pixelsPerUnit = 1.0f);

}  // namespace game
