// RenderEnvironment: a scene's ambient light, sky and fog. The most recently enabled one is in force;
// with none, a bright day is used.
#pragma once

#include "eng/core/color.h"
#include "eng/core/component.h"

namespace eng {

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct EnvironmentSettings {
  /// Ambient light from above and from below (surfaces blend between them by how they face).
  Color ambientSky{0.52f, 0.56f, 0.66f, 1};
  Color ambientGround{0.40f, 0.36f, 0.32f, 1};
  /// Sky gradient for cameras clearing to the sky.
  Color skyTop{0.30f, 0.58f, 0.93f, 1};
  Color skyHorizon{0.78f, 0.90f, 0.98f, 1};
  Color skyGround{0.62f, 0.58f, 0.52f, 1};
  FogMode fog = FogMode::Off;
  Color fogColor{0.78f, 0.90f, 0.98f, 1};
  float fogStart = 30;       ///< linear fog: world units from the camera where it begins
  float fogEnd = 200;        ///< linear fog: where it hides everything
  float fogDensity = 0.01f;  ///< exponential fogs, per world unit
  /// How far from the camera the main light's shadows reach, world units.
  float shadowDistance = 60;

  /// Sets both ambient colours to `c` (flat ambient light).
  void SetAmbient(const Color& c) { ambientSky = ambientGround = c; }
};

class RenderEnvironment final : public Component {
 public:
  RenderEnvironment();
  explicit RenderEnvironment(const EnvironmentSettings& settings);
  std::string TypeName() const override { return "RenderEnvironment"; }

  EnvironmentSettings& Settings() { return settings_; }
  const EnvironmentSettings& Settings() const { return settings_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  EnvironmentSettings settings_;
  int registryIndex_ = -1;
};

}  // namespace eng
