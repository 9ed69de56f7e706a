// The crowd-field benchmark scene: ground, 40 obstacles and up to 200 contestant controllers, built
// from the seeded generator and checked against the committed table of positions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/math.h"

namespace eng {
class CharacterController;
}

namespace crowd_field {

inline constexpr int kObstacles = 40;
inline constexpr int kMaxContestants = 200;
inline const eng::Vec3 kDoll{0.0f, 6.0f, 210.0f};
/// The scene's own layers for obstacles and contestants.
inline constexpr int kObstacleLayer = 9;
inline constexpr int kContestantLayer = 7;

/// The 32-bit linear congruential stream the scene is drawn from.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : s_(seed) {}
  /// Next value in [0, 1).
  double Next() {
    s_ = s_ * 1664525u + 1013904223u;
    return static_cast<double>(s_) / 4294967296.0;
  }

 private:
  uint32_t s_;
};

struct Layout {
  std::vector<eng::Vec3> obstacles;    ///< box centres
  std::vector<eng::Vec3> contestants;  ///< capsule centres
  std::vector<float> speeds;           ///< forward speed of each contestant, units/s
};

/// Generates the layout from seed 20240601 (obstacles, then contestant speeds; a 20-column grid).
Layout Generate();
/// Compares a layout with the CSV table; returns an empty string when they agree, else what differs.
std::string CheckAgainstCsv(const Layout& layout, const std::string& csvPath);

/// Builds ground and obstacles in the current world (physics installed), and the first `count`
/// contestants on layer 7; returns their controllers.
std::vector<eng::CharacterController*> Build(const Layout& layout, int count);

}  // namespace crowd_field
