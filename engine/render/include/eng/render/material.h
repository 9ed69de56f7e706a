// Material: a shared surface description (colours, base texture, lighting and blending), addressed by
// property names as well as by typed accessors.
//
// Built-in property names: "_BaseColor" (alias "_Color"), "_BaseMap" (alias "_MainTex"),
// "_EmissionColor", and the texture's scale and offset "_BaseMap_ST" / "_MainTex_ST" (x, y scale; z, w
// offset). Other names are stored and read back but do not change how the surface is drawn.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "eng/core/color.h"
#include "eng/core/math.h"

namespace eng {

class Texture;

enum class BlendMode {
  Opaque,
  Cutout,    ///< opaque, but texels with alpha below 0.5 are not drawn (faces, printed numbers, leaves)
  Alpha,     ///< see-through, drawn after opaque surfaces from back to front
  Additive,  ///< adds light (sparks, glows)
};

/// Which built-in a property name stands for.
enum class MaterialProperty { None, BaseColor, BaseMap, BaseMapST, EmissionColor };
MaterialProperty BuiltInProperty(std::string_view name);

class Material {
 public:
  static std::shared_ptr<Material> Create(std::string name = "Material");
  /// The shared plain white lit material renderers use when they have none.
  static const std::shared_ptr<Material>& Default();
  /// An independent copy (a renderer's own instance); named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // [SECTION] Typed access
  const Color& BaseColor() const { return baseColor_; }
  void SetBaseColor(const Color& c) { baseColor_ = c; }
  const std::shared_ptr<Texture>& BaseMap() const { return baseMap_; }
  void SetBaseMap(std::shared_ptr<Texture> t) { baseMap_ = std::move(t); }
  const Color& EmissionColor() const { return emission_; }
  void SetEmissionColor(const Color& c) { emission_ = c; }
  /// Texture repeat (x, y) and offset (z, w).
  const Vec4& BaseMapST() const { return st_; }
  void SetBaseMapST(const Vec4& st) { st_ = st; }
  bool Lit() const { return lit_; }
  /// Unlit surfaces show their colour as is (sky cards, glows, text).
  void SetLit(bool lit) { lit_ = lit; }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }
  bool DoubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool on) { doubleSided_ = on; }

  // [SECTION] Access by property name
  void SetColor(std::string_view name, const Color& c);
  /// The colour property, or black when unset.
  Color GetColor(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vec2 scale);
  Vec2 GetTextureScale(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  /// The float property, or 0 when unset.
  float GetFloat(std::string_view name) const;
  void SetVector(std::string_view name, const Vec4& v);
  Vec4 GetVector(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

 private:
  explicit Material(std::string name) : name_(std::move(name)) {}
  Vec4 TextureST(std::string_view name) const;
  void SetTextureST(std::string_view name, const Vec4& st);

  std::string name_;
  Color baseColor_ = Color::White();
  std::shared_ptr<Texture> baseMap_;
  Color emission_ = Color::Black();
  Vec4 st_{1, 1, 0, 0};
  bool lit_ = true;
  BlendMode blend_ = BlendMode::Opaque;
  bool doubleSided_ = false;
  std::unordered_map<std::string, Vec4> vectors_;  // other colours and vectors
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
