// PreviewFraming: where a camera stands so that a standing figure fills a given part of the screen —
// the shop frames the lobby's player figure above its panel with it.
#pragma once

#include <optional>

#include "eng/core/math.h"
#include "eng/render/rect.h"

namespace game {

struct CameraPose {
  eng::Vec3 position{0.0f};
  eng::Quat rotation = eng::kIdentity;
};

/// What to frame and how.
struct FigureFrame {
  /// The figure's feet and its height upwards (hat included).
  eng::Vec3 feet{0.0f};
  float height = 2.0f;
  /// The camera's height above the feet; kept inside (0, height) so it looks at the figure from the front.
  float eyeHeight = 1.0f;
  /// The way the camera looks, on the ground plane (any length; zero: +Z).
  eng::Vec3 facing{0.0f, 0.0f, 1.0f};
  /// The part of the screen to fill, as fractions from its top-left.
  eng::Rect area{0.0f, 0.0f, 1.0f, 1.0f};
};

/// The camera pose that shows the figure's feet at the bottom of `frame.area` and its top at the top,
/// centred across it, for a perspective camera of vertical field of view `fovDegrees` and `aspect`
/// (width / height). nullopt for an area that cannot be framed (empty, or reaching past the screen).
std::optional<CameraPose> FrameFigure(const FigureFrame& frame, float fovDegrees, float aspect);

}  // namespace game
