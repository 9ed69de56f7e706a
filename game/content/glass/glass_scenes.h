// The glass-bridge level scenes: their tuning and the builder that lays the hall, the bridge, the
// panels' templates and the contestants out.
#pragma once

#include <string>
#include <vector>

#include "eng/core/color.h"
#include "eng/core/scene.h"
#include "eng/core/templates.h"

namespace game {
class GlassSteppingManager;
}

namespace game::glass {

/// Everything that differs between the bridge halls.
struct GlassVariant {
  std::string name;
  int botCount = 8;
  float gameDuration = 60.0f;
  int minGlass = 5;
  int maxGlass = 10;
  /// Panel centres' distance from the axis, and the gap between rows, units.
  float horizontalGapLength = 2.1f;
  float verticalGapLength = 4.0f;
  eng::Color skyTop = eng::Color::FromHex(0x1B2A4A);
  eng::Color skyHorizon = eng::Color::FromHex(0x6C7FA8);
  eng::Color pit = eng::Color::FromHex(0x0E1424);
};

/// Depth of a row (the panel's collision box along Z), units.
inline constexpr float kPanelDepth = 2.4f;

/// The two halls: a blue night hall and a warm dusk hall.
GlassVariant NightHall();
GlassVariant DuskHall();

/// "Glass/Glass" and "Glass/WeakenedGlass": the panels (stable addresses).
const eng::Template& GlassTemplate();
const eng::Template& WeakenedGlassTemplate();

/// Builds a whole bridge level into `scene`; the manager first, so every contestant registers.
GlassSteppingManager* BuildGlassScene(eng::Scene& scene, const GlassVariant& variant);

/// The build-list entries of the glass levels, in play order (registers the panel templates).
std::vector<eng::SceneDef> GlassScenes();

}  // namespace game::glass
