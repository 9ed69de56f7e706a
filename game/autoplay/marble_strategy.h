// MarbleStrategy: plays the marble game — looks at where the waiting marble and the circle are, then
// flicks the marble towards the circle with a person's small errors of aim and strength, learning from
// each roll how hard to swipe; takes the free helps.
#pragma once

#include <optional>
#include <string>

#include "autoplay/seated_strategy.h"
#include "eng/core/handle.h"
#include "eng/core/math.h"

namespace game {
class LevelMarbleManager;
class Marble;
}  // namespace game

namespace game::autoplay {

class MarbleStrategy final : public SeatedStrategy {
 public:
  /// Ground metres a marble rolls per ground metre of swipe, as the bot guesses it before it has seen
  /// a roll (a little more than the sand gives, so a first throw tends to stop short).
  static constexpr float kRollPerSwipe = 1.6f;
  /// How much of what one roll shows the bot takes into its guess.
  static constexpr float kLearnRate = 0.7f;
  /// Spread of the errors: the throw's direction (degrees) and its strength (a share), one sigma.
  static constexpr float kAimErrorDegrees = 4.0f;
  static constexpr float kStrengthError = 0.13f;
  /// How long a person looks before a throw, and the longest wait for the last marble to settle, s.
  static constexpr float kLookSeconds = 0.7f;
  static constexpr float kSettleSeconds = 3.5f;
  /// The flick: frames from press to release, and how far below the marble the finger goes down, px.
  static constexpr int kFlickFrames = 9;
  static constexpr float kPressBelow = 30.0f;

  std::string Name() const override { return "marbles"; }
  bool Handles(LevelManager* level) const override;
  void Play(LevelManager* level, AutoplayInput& input) override;

  /// The ground swipe that should roll a marble from `from` to `to` when it rolls `rollPerSwipe`
  /// metres per metre of swipe (y is dropped).
  static eng::Vec3 SwipeFor(const eng::Vec3& from, const eng::Vec3& to, float rollPerSwipe);
  float RollPerSwipe() const { return rollPerSwipe_; }

 private:
  /// The count and its show come after the clock.
  std::optional<float> ClockSeconds(LevelManager* level) const override;
  /// A new level: what the bot learnt of the sand in earlier ones stays.
  void Restart(LevelManager* level) override;
  bool UseHelps(LevelMarbleManager& level, AutoplayInput& input);
  /// Plans a flick of the waiting marble: where the finger goes down and where it lets go (window px).
  bool PlanFlick(LevelMarbleManager& level);
  /// Learns from the last roll once it has settled.
  void Learn(LevelMarbleManager& level);

  int flickFrame_ = -1;
  eng::Vec2 pressAt_{0.0f};
  eng::Vec2 releaseAt_{0.0f};
  int thrownBefore_ = 0;
  float rollPerSwipe_ = kRollPerSwipe;
  // The last throw as planned, to learn from.
  eng::Ref<Marble> lastMarble_;
  eng::Vec3 lastFrom_{0.0f};
  eng::Vec3 lastDirection_{0.0f};
  float lastSwipe_ = 0.0f;
};

}  // namespace game::autoplay
