// Raw image: draws any texture (a video frame, a downloaded picture) with a texture-coordinate rect.
#pragma once

#include <memory>
#include <string>

#include "eng/ui/graphic.h"

namespace eng {

class Texture;

class RawImage final : public Graphic {
 public:
  std::string TypeName() const override { return "RawImage"; }
  const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
  /// Null draws the plain colour.
  void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
  const Rect& UvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv) { uvRect_ = uv; }
  void Draw(UIDrawContext& ctx) override;

 private:
  std::shared_ptr<const Texture> texture_;
  Rect uvRect_ = Rect::Unit();
};

}  // namespace eng
