// Light: a directional, point or spot light with colour, intensity and range. The brightest directional
// light with shadows on is the main light and casts the scene's one shadow map.
#pragma once

#include "eng/core/color.h"
#include "eng/core/component.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

class Light final : public Component {
 public:
  Light();
  explicit Light(LightType type);
  std::string TypeName() const override { return "Light"; }

  LightType Type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Multiplies the colour; >= 0 (negative values become 0).
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity);
  /// Reach of point and spot lights in world units, > 0; light fades to nothing at this distance.
  float Range() const { return range_; }
  void SetRange(float range);
  /// Full cone angle of a spot light in degrees, 1..179.
  float SpotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees);
  /// Shadows from this light (only the main directional light casts them).
  bool Shadows() const { return shadows_; }
  void SetShadows(bool on) { shadows_ = on; }
  /// How dark shadows are, 0..1.
  float ShadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float s);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  LightType type_ = LightType::Directional;
  Color color_ = Color::White();
  float intensity_ = 1;
  float range_ = 10;
  float spotAngle_ = 30;
  bool shadows_ = false;
  float shadowStrength_ = 0.8f;
  int registryIndex_ = -1;
};

}  // namespace eng
