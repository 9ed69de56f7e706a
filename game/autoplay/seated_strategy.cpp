// SeatedStrategy: the clock limit, the new level and the screen point.
#include "autoplay/seated_strategy.h"

#include <cstdint>

#include "eng/render/camera.h"

namespace game::autoplay {

float SeatedStrategy::TimeLimit(LevelManager* level) const {
  const std::optional<float> clock = ClockSeconds(level);
  // A 60-second clock gives 60 * 2 + 20 = 140 seconds.
  return (clock ? *clock * 2.0f : FallbackStrategy::kLimit) + kClockMargin;
}

void SeatedStrategy::Begin(LevelManager* level) {
  since_ = 0.0f;
  // Seeded before Restart, so anything a subclass draws there already comes from the new level's
  // sequence.
  random_.Seed(static_cast<uint64_t>(eng::Random::Global().Range(1, 1 << 30)));
  Restart(level);
}

bool SeatedStrategy::ToScreen(const eng::Camera& camera, const eng::Vec3& world, eng::Vec2& screen) {
  const eng::Vec3 p = camera.WorldToScreenPoint(world);
  screen = {p.x, p.y};
  // The z is the depth before the camera; `screen` is written even on false, so callers must check
  // the result first.
  return p.z > 0.0f;
}

}  // namespace game::autoplay
