// LevelManager: base of the one controller every lobby or level scene holds — its contract with the
// game manager.
#pragma once

#include <string>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "flow/game_state.h"

namespace game {

class Character;
class UiWin;

class LevelManager : public eng::Behaviour {
 public:
  LevelManager() { SetCallbacks(0); }
  std::string TypeName() const override { return "LevelManager"; }

  /// The manager of the most recently created scene (null once it is gone).
  static LevelManager* Instance() { return instance_.Get(); }

  const std::vector<Character*>& Characters() const { return characters_; }
  UiWin* UIWin() const { return uiWin; }
  LevelResult Result() const { return result_; }
  Character* Player() const { return player_; }
  void SetPlayer(Character* player) { player_ = player; }
  const std::string& PlacementRevive() const { return placementRevive_; }
  bool IsGameEnded() const { return isGameEnded; }

  /// Resets the result before play (also called by the game manager on revive).
  virtual void SetUpLevelEnvironment();
  virtual void ResetLevelState();
  /// Called when the in-game state is entered.
  virtual void StartLevel() {}
  /// Evaluates win/lose; the level's in-game action calls it.
  virtual LevelResult UpdateGameState() = 0;
  /// Records the result, asks the game manager for the delayed end and marks the level type played.
  virtual void EndGame(LevelResult result);
  /// Whether the lose screen offers a revive (else a skip).
  virtual bool IsRevivable() = 0;
  /// Every contestant registers on creation and unregisters when removed.
  virtual void Register(Character* character);
  virtual void Unregister(Character* character);
  /// Called right after Register for the player's own figure.
  virtual void RegisterPlayer(Character* player) { (void)player; }
  /// Leaving the end-game state: a red-light level sets its doll's song volume back here.
  virtual void OnEndGameExit() {}

  UiWin* uiWin = nullptr;  ///< the level's own win screen (authored; lives in the main scene)

 protected:
  /// Creation hook: becomes Instance and, for a game scene, starts the level music.
  void Awake() override;
  /// Start hook: sets up the level and reports to the game manager.
  void Start() override;
  /// Removal hook: a level left before it ended still counts as played.
  void OnDestroy() override;
  /// Sets the record's type's "_ads" flag (its helpers cost a video from now on).
  void MarkTypePlayed();

  std::string placementRevive_ = "video_reward_";
  bool isGameEnded = false;
  LevelResult result_ = LevelResult::NotDecided;
  Character* player_ = nullptr;
  std::vector<Character*> characters_;

 private:
  static inline eng::Ref<LevelManager> instance_;
};

}  // namespace game
