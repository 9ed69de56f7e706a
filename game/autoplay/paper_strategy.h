// PaperStrategy: plays paper hit — taps the wandering point and the power bar as a person would (seeing
// them a reaction time late, so sometimes a tap lands outside), and takes the paper slap once a level
// when it is free.
#pragma once

#include <string>

#include "autoplay/autoplay_strategy.h"

namespace game {
class LevelPaperHitController;
}

namespace game::autoplay {

class PaperStrategy final : public IAutoplayStrategy {
 public:
  static constexpr float kClockMargin = 30.0f;

  std::string Name() const override { return "paper"; }
  bool Handles(LevelManager* level) const override;
  float TimeLimit(LevelManager* level) const override;
  void Begin(LevelManager* level) override;
  void Play(LevelManager* level, AutoplayInput& input) override;

  /// Whether a player who wants to be `margin` inside the window would tap for a point at `pos`.
  static bool WantsAimTap(float x, float y, float window, float margin);

 private:
  float reaction_ = 0.2f;
  float pendingAt_ = -1.0f;
  int pendingState_ = -1;
  float preparedAt_ = -1.0f;
  int slapGuard_ = -1;
  float lastSeenAt_ = -1.0f;
  float lastX_ = 0.0f;
  float lastY_ = 0.0f;
};

}  // namespace game::autoplay
