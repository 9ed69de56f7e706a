// AutoplayDirector: the built-in player bot — plays a number of levels from the lobby through the same
// input a person uses, and reports what happened as JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplay_input.h"
#include "autoplay/autoplay_strategy.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace eng {
class Button;
}

namespace game {
class LevelManager;
}  // namespace game

namespace game::autoplay {

struct AutoplayOptions {
  /// Levels to play, >= 1.
  int levels = 1;
  /// Game seconds the bot waits for the lobby's PLAY button (the splash included) or for an end
  /// screen to let it go, before the run is reported as stuck.
  float screenLimit = 40.0f;
};

/// One level as played.
struct LevelRecord {
  int day = 0;             ///< the day number shown in the lobby
  std::string scene;       ///< the level scene's name
  std::string strategy;    ///< which strategy played it
  std::string result;      ///< "Win", "Lose", or "Timeout" (not ended in time: a failure)
  double gameSeconds = 0;  ///< from the PLAY tap to the result
  double wallSeconds = 0;
  int coinsBefore = 0;
  int coinsAfter = 0;  ///< back in the lobby
};

/// Lives on an object kept across scene loads (Create makes one). Each frame it looks at the game
/// state and the screens: taps PLAY in the lobby, lets a strategy play the level, collects the
/// reward on the win screen or takes the lobby button on the lose screen, and closes adverts and
/// prompts in the way. It never waits for ever: a level that has not ended within its strategy's
/// limit is recorded as "Timeout" and abandoned to the lobby; a screen that never comes ends the run.
///
/// Usage: `auto* bot = AutoplayDirector::Create({.levels = 8});` then run frames until
/// `bot->Finished()`, and print `bot->SummaryJson()`.
class AutoplayDirector : public eng::Behaviour {
 public:
  AutoplayDirector();
  ~AutoplayDirector() override;
  std::string TypeName() const override { return "AutoplayDirector"; }

  /// A director on a new object of the keep-across-loads scene, started with `options`.
  static AutoplayDirector* Create(const AutoplayOptions& options);
  /// Adds a strategy; later ones are asked first. The red-light strategy is there from the start.
  void AddStrategy(std::unique_ptr<IAutoplayStrategy> strategy);

  /// Starts (or restarts) a run.
  void Begin(const AutoplayOptions& options);
  /// The run is over: every level was played, or it got stuck.
  bool Finished() const { return phase_ == Phase::Done; }
  /// Finished with every level ending in a win or a loss.
  bool Succeeded() const;
  const std::vector<LevelRecord>& Levels() const { return records_; }
  double LevelWallSeconds(int index) const;
  /// Why the run stopped early ("" when it did not).
  const std::string& Problem() const { return problem_; }
  /// {"levels": n, "played": n, "ok": bool, "problem": "", "wins": n, "losses": n, "timeouts": n,
  ///  "coins": gold at the end, "coinsEarned": n, "time": game seconds, "wallTime": seconds,
  ///  "results": [{"day", "scene", "strategy", "result", "time", "wallTime", "coins"}...]}
  std::string SummaryJson() const;

 protected:
  void Update() override;

 private:
  enum class Phase { Lobby, Loading, Playing, EndScreen, Leaving, Done };
  void Enter(Phase phase);
  void Stop(const std::string& problem);
  void StepLobby();
  void StepLoading();
  void StepPlaying();
  void StepEndScreen();
  void StepLeaving();
  /// Taps away an advert, a rating prompt or a message in front of the screens; true when it did.
  bool DismissOverlays();
  void FinishLevel(const std::string& result);
  IAutoplayStrategy* StrategyFor(LevelManager* level);
  double SincePhase() const;

  AutoplayOptions options_;
  AutoplayInput input_;
  std::vector<std::unique_ptr<IAutoplayStrategy>> strategies_;
  FallbackStrategy fallback_;
  IAutoplayStrategy* strategy_ = nullptr;
  std::vector<LevelRecord> records_;
  LevelRecord current_;
  Phase phase_ = Phase::Done;
  double phaseStart_ = 0;
  double levelStart_ = 0;
  double levelWallStart_ = 0;
  double runStart_ = 0;
  double runWallStart_ = 0;
  double runEnd_ = 0;
  double runWallEnd_ = 0;
  int coinsAtStart_ = 0;
  std::string problem_;
};

}  // namespace game::autoplay
