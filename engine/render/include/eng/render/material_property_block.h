// MaterialPropertyBlock: per-renderer overrides of material properties, so one shared material can show
// different colours and textures on different renderers without being changed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "eng/core/color.h"
#include "eng/core/math.h"

namespace eng {

class Texture;

/// Takes the same property names as Material ("_BaseMap", "_BaseColor", "_EmissionColor",
/// "_MainTex_ST" and their aliases). A value set here wins over the material's.
class MaterialPropertyBlock {
 public:
  void SetColor(std::string_view name, const Color& c);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  /// Sets the scale and offset vector (x, y scale; z, w offset) of a texture property.
  void SetVector(std::string_view name, const Vec4& v);
  void SetFloat(std::string_view name, float value);
  /// Offset of a texture property ("_MainTex", "_BaseMap"), keeping its scale.
  void SetTextureOffset(std::string_view name, Vec2 offset);

  /// The colour, or black when the block does not hold it.
  Color GetColor(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  bool IsEmpty() const;
  void Clear();

  // The built-ins the renderer reads every frame.
  const std::optional<Color>& BaseColor() const { return baseColor_; }
  const std::optional<std::shared_ptr<Texture>>& BaseMap() const { return baseMap_; }
  const std::optional<Color>& EmissionColor() const { return emission_; }
  const std::optional<Vec4>& BaseMapST() const { return st_; }

 private:
  std::optional<Color> baseColor_;
  std::optional<std::shared_ptr<Texture>> baseMap_;
  std::optional<Color> emission_;
  std::optional<Vec4> st_;
  std::unordered_map<std::string, Vec4> vectors_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
