// IAutoplayStrategy: how the autoplay bot plays one kind of level, and the fallback for the rest.
#pragma once

#include <memory>
#include <string>

namespace game {
class LevelManager;
}

namespace game::autoplay {

class AutoplayInput;

/// One per level kind. The director asks every registered strategy, newest first, whether it
/// handles the loaded level, and drives the first that does from the preparation state to the result.
class IAutoplayStrategy {
 public:
  virtual ~IAutoplayStrategy() = default;
  /// A short name for the summary ("redlight").
  virtual std::string Name() const = 0;
  virtual bool Handles(LevelManager* level) const = 0;
  /// Game seconds from the start of preparation after which the level counts as hung: the level's
  /// own clock as it stands now, plus whatever the strategy needs.
  virtual float TimeLimit(LevelManager* level) const = 0;
  /// A new level begins (drop anything kept from the last one).
  virtual void Begin(LevelManager* level) = 0;
  /// One frame of play while the level prepares, plays or revives.
  virtual void Play(LevelManager* level, AutoplayInput& input) = 0;
  /// The level leaves for the lobby by itself instead of showing an end screen.
  virtual bool EndsInLobby() const { return false; }
};

/// Levels no strategy knows: holds the stick forward and taps nothing; the time limit ends them.
class FallbackStrategy final : public IAutoplayStrategy {
 public:
  /// Seconds such a level may run.
  static constexpr float kLimit = 180.0f;
  std::string Name() const override { return "fallback"; }
  bool Handles(LevelManager*) const override { return true; }
  float TimeLimit(LevelManager*) const override { return kLimit; }
  void Begin(LevelManager*) override {}
  void Play(LevelManager* level, AutoplayInput& input) override;
};

}  // namespace game::autoplay
