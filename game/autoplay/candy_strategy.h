// CandyStrategy: plays the candy game — taps a tin, then traces the outside pieces with the finger at a
// person's speed and with a person's small wobble, so that now and then it cracks the shape.
#pragma once

#include <optional>
#include <string>

#include "autoplay/seated_strategy.h"
#include "eng/core/math.h"

namespace game {
class Candy;
class CandyLevelManager;
}  // namespace game

namespace game::autoplay {

class CandyStrategy final : public SeatedStrategy {
 public:
  /// The finger's speed over the screen, window pixels per second.
  static constexpr float kFingerSpeed = 520.0f;
  /// Size of the slow wobble and of the small per-piece aim error, window pixels.
  static constexpr float kWobble = 5.5f;
  static constexpr float kAimError = 3.0f;
  /// How far past a piece's middle, away from the candy's middle, the finger aims, window pixels.
  static constexpr float kOutwardLean = 2.0f;
  /// Beyond this the finger is lifted and put down again rather than dragged, window pixels; it is
  /// lifted too when the way there passes over the shape (looked at every kPathCheckStep pixels).
  static constexpr float kLiftDistance = 70.0f;
  static constexpr float kPathCheckStep = 4.0f;
  /// How long the bot looks at the tins before it taps one, seconds.
  static constexpr float kChooseDelay = 0.8f;

  std::string Name() const override { return "candy"; }
  bool Handles(LevelManager* level) const override;
  void Play(LevelManager* level, AutoplayInput& input) override;

  /// Where the finger should be next: towards the nearest intact outside piece of `candy` seen from
  /// `from` (window pixels), or nothing when none is left.
  static bool NextTarget(const Candy& candy, eng::Vec2 from, eng::Vec2& target);

 private:
  /// Where `world` shows through the main camera; false when there is none or it is behind it.
  static bool ToMainScreen(const eng::Vec3& world, eng::Vec2& screen);
  std::optional<float> ClockSeconds(LevelManager* level) const override;
  void Restart(LevelManager* level) override;
  void Choose(CandyLevelManager& level, AutoplayInput& input);
  void Trace(CandyLevelManager& level, AutoplayInput& input);
  void UseHelps(CandyLevelManager& level, AutoplayInput& input);

  float wobbleTime_ = 0.0f;
  eng::Vec2 wobblePhase_{0.0f};
  eng::Vec2 aim_{0.0f};
  eng::Vec2 aimError_{0.0f};
  bool hasAim_ = false;
};

}  // namespace game::autoplay
