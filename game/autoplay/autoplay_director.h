// AutoplayDirector: the built-in player bot — plays a number of levels from the lobby through the same
// input a person uses, and reports what happened as JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplay_input.h"
#include "autoplay/autoplay_strategy.h"
#include "autoplay/lobby_visitor.h"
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
  /// Seconds each screen phase may take (the lobby to a loaded level, the splash included; the end
  /// screen to its tap; the way back to the lobby; the finale) before the run is stopped as stuck.
  float screenLimit = 40.0f;
  /// Between levels the bot uses the lobby (gift, free spin, chests, a purchase or an upgrade now
  /// and then) before PLAY; false: it only plays.
  bool useLobby = true;
  /// Seconds one advert, prompt or popup may stay in the way before the run is stopped as stuck.
  float dialogLimit = 30.0f;
  /// Seconds a level may run past its strategy's limit while the game clock stands still (a pause or
  /// an advert) before the run is stopped as stuck.
  float playSlack = 60.0f;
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
/// prompts in the way. It never waits for ever: every phase has a deadline, counted in frame time
/// (which runs on while the game clock is paused). A missed deadline names the phase, the day and
/// the scene in `Problem()` and ends the run; a level that has not ended within its strategy's limit
/// is also recorded as "Timeout" and abandoned to the lobby.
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
  /// Adds a strategy; later ones are asked first. The red-light and finale strategies are there from
  /// the start.
  void AddStrategy(std::unique_ptr<IAutoplayStrategy> strategy);

  /// Starts (or restarts) a run.
  void Begin(const AutoplayOptions& options);
  /// The run is over: every level was played, or it got stuck.
  bool Finished() const { return phase_ == Phase::Done; }
  /// Finished with every level ending in a win or a loss.
  bool Succeeded() const;
  const std::vector<LevelRecord>& Levels() const { return records_; }
  double LevelWallSeconds(int index) const;
  /// What the bot did in the lobby so far.
  const LobbyCounts& LobbyDone() const { return lobby_.Counts(); }
  /// Why the run stopped early ("" when it did not): "<phase>: <what> (day <n>, scene <name>)".
  const std::string& Problem() const { return problem_; }
  /// Ends an unfinished run from outside (the process is quitting), naming where it stood.
  void Abandon(const std::string& why);
  /// {"levels": n, "played": n, "ok": bool, "problem": "", "wins": n, "losses": n, "timeouts": n,
  ///  "coins": gold at the end, "coinsEarned": n, "time": game seconds, "wallTime": seconds,
  ///  "lobby": {"gifts", "spins", "chests", "purchases", "upgrades"},
  ///  "results": [{"day", "scene", "strategy", "result", "time", "wallTime", "coins"}...]}
  std::string SummaryJson() const;

 protected:
  void Update() override;

 private:
  enum class Phase { Lobby, Loading, Playing, EndScreen, Leaving, Done };
  void Enter(Phase phase);
  /// Stops the run on a missed deadline of the current phase, naming it, the day and the scene.
  void Miss(const std::string& what, const char* phaseName = nullptr);
  void Stop(const std::string& problem);
  /// Starts the record of a level about to be played (its day, the coins before it, the clocks).
  void NewRecord();
  /// Hands the loaded `level` to its strategy and starts playing it.
  void BeginLevel(LevelManager* level);
  /// Seconds from arriving in the lobby to a loaded level: the screen's limit and a lobby visit's.
  double LobbyLimit() const;
  void StepLobby();
  void StepLoading();
  void StepPlaying();
  void StepEndScreen();
  void StepLeaving();
  /// Taps away an advert, a rating prompt or a message in front of the screens; true when it did.
  /// During a lobby visit adverts are watched to the end and the chest popup is left to the visit.
  bool DismissOverlays(bool lobbyVisit = false);
  /// DismissOverlays, and the deadline of an overlay that stays in the way; true when one is there.
  bool HandleOverlays(bool lobbyVisit = false);
  /// Adds the level being played to the records with `result`.
  void RecordLevel(const std::string& result);
  IAutoplayStrategy* StrategyFor(LevelManager* level);
  double SincePhase() const;

  AutoplayOptions options_;
  AutoplayInput input_;
  std::vector<std::unique_ptr<IAutoplayStrategy>> strategies_;
  FallbackStrategy fallback_;
  LobbyVisitor lobby_;
  bool visiting_ = false;
  /// A visit took place since arriving in the lobby (its time is allowed for until the level loads).
  bool lobbyVisited_ = false;
  IAutoplayStrategy* strategy_ = nullptr;
  std::vector<LevelRecord> records_;
  LevelRecord current_;
  Phase phase_ = Phase::Done;
  double phaseStart_ = 0;     ///< frame time (unscaled)
  double overlaySince_ = -1;  ///< frame time the overlay in the way was first seen (-1: none)
  const char* overlay_ = "";  ///< what DismissOverlays last found in the way
  double tapAt_ = 0;          ///< frame time of the last PLAY or end-screen tap
  double playStart_ = 0;      ///< game time the level was seen loaded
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
