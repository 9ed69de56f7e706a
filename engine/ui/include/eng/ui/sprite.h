// Sprite: a part of a texture drawn by an image, with an optional nine-slice border.
#pragma once

#include <memory>
#include <string>

#include "eng/core/math.h"
#include "eng/render/rect.h"

namespace eng {

class Texture;

struct Sprite {
  std::shared_ptr<const Texture> texture;
  /// The part of the texture, in texture coordinates (v = 0 is the top row).
  Rect uv = Rect::Unit();
  /// Nine-slice border in texels: left, bottom, right, top. Zero for none.
  Vec4 border{0.0f};
  /// Texels per canvas unit (native size = texel size / pixelsPerUnit), > 0.
  float pixelsPerUnit = 1.0f;
  std::string name;

  /// The whole texture as a sprite (null texture gives an empty sprite).
  static Sprite FromTexture(std::shared_ptr<const Texture> texture, Vec4 border = Vec4{0.0f});
  /// Size of the sprite's part in texels (0 without a texture).
  Vec2 TexelSize() const;
  bool HasBorder() const { return border != Vec4{0.0f}; }
  explicit operator bool() const { return texture != nullptr; }
};

/// Procedural sprites every screen uses: white so that an image's colour tints them.
class UISprites {
 public:
  /// A white rounded rectangle, nine-sliced so corners keep their radius at any size.
  /// @param radius corner radius in texels, 2..64
  static const Sprite& RoundedRect(int radius = 24);
  /// A white disc with a soft edge (joystick base and knob, dots).
  static const Sprite& Circle();
  /// A white ring of the given thickness relative to the radius (0..1).
  static const Sprite& Ring(float thickness = 0.15f);
};

}  // namespace eng
