// Icon textures and sprites from the shared painter.
#include "content/ui/painted_icons.h"

#include <algorithm>

#include "eng/render/texture.h"

namespace game {
namespace {

// Icons are at most this many texels on a side.
constexpr int kMaxIconSize = 1024;

// Filter and wrap have to stay the same as those IconTexture passes to ToTexture, or the two ways
// of making an icon would sample differently.
eng::TextureDef IconTextureDef(int width, int height, const std::string& name) {
  return {.width = width,
          .height = height,
          .filter = eng::TextureFilter::Bilinear,
          .wrap = eng::TextureWrap::Clamp,
          .name = name};
}

eng::Sprite SpriteOf(std::shared_ptr<eng::Texture> texture, const std::string& name, eng::Vec4 border,
                     float pixelsPerUnit) {
  eng::Sprite sprite = eng::Sprite::FromTexture(std::move(texture), border);
  sprite.pixelsPerUnit = pixelsPerUnit;
  sprite.name = name;
  return sprite;
}

}  // namespace

std::shared_ptr<eng::Texture> IconTexture(eng::ImagePainter& painter, const std::string& name) {
  // The colours must be spread before ToTexture, which takes the pixels as they stand. This works
  // on the caller's own painter.
  painter.SpreadColourIntoClearPixels();
  return painter.ToTexture(name, eng::TextureFilter::Bilinear, eng::TextureWrap::Clamp);
}

eng::Sprite IconSprite(eng::ImagePainter& painter, const std::string& name, eng::Vec4 border,
                       float pixelsPerUnit) {
  return SpriteOf(IconTexture(painter, name), name, border, pixelsPerUnit);
}

std::shared_ptr<eng::Texture> PaintedIconTexture(int width, int height, const std::string& name,
                                                 IconDraw draw) {
  // A size of 0 becomes 1 and 2000 becomes 1024. The painter then has the clamped size, so a draw
  // that assumes the requested size would no longer fit.
  const int w = std::clamp(width, 1, kMaxIconSize);
  const int h = std::clamp(height, 1, kMaxIconSize);
  // The callback is moved into the closure, because it has to live until the pixels are first
  // needed, which may be long after this call.
  return eng::ImagePainter::Painted(IconTextureDef(w, h, name), eng::Color::Clear(),
                                    [draw = std::move(draw)](eng::ImagePainter& painter) {
                                      // Calling an empty std::function throws, so a missing draw
                                      // gives a fully clear icon instead.
                                      if (draw) draw(painter);
                                      painter.SpreadColourIntoClearPixels();
                                    });
}

eng::Sprite PaintedIconSprite(int width, int height, const std::string& name, IconDraw draw, eng::Vec4 border,
                              float pixelsPerUnit) {
  return SpriteOf(PaintedIconTexture(width, height, name, std::move(draw)), name, border, pixelsPerUnit);
}

}  // namespace game
