// GameManager: runs the game — the state machine, the level record, coins and upgrades, scene loads,
// the end-of-level sequence, revives, contestant numbers and the adverts around levels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_level.h"
#include "data/level_constraint.h"
#include "data/profile.h"
#include "data/stats.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"
#include "eng/core/object.h"
#include "eng/routine/routine.h"
#include "eng/tween/tween_sequence.h"
#include "flow/game_fsm.h"
#include "flow/game_state.h"

namespace eng {
class UIImage;
}

namespace game {

class Character;
class IGameUi;
class LevelManager;
class PlayerDataManager;

class GameManager : public eng::Behaviour {
 public:
  GameManager();
  ~GameManager() override;
  std::string TypeName() const override { return "GameManager"; }

  static GameManager* Instance() { return instance_.Get(); }

  // [SECTION] Authored fields
  LevelConstraint levelConstraint;
  int videoLevel = 5;
  int coinInitial = 50;
  int coinIncrease = 50;
  eng::Ref<eng::Object> winEffect;
  /// Size of the contestant-number pool: the number textures of the skin catalogue.
  int numberTextureCount = 0;
  /// The UI root (implements IGameUi).
  eng::Ref<eng::Component> uiController;
  /// The main camera's controller; its object is switched off while the coffin room shows.
  eng::Ref<eng::Component> mainCamera;
  eng::Ref<eng::Object> coffinRoom;
  eng::Ref<eng::UIImage> endGameFadeImage;
  eng::Ref<PlayerDataManager> playerDataManager;
  /// Keep the diagnostic log on (the shipped game switches it off at start-up).
  bool keepDiagnosticLog = false;

  // [SECTION] Runtime state
  GameFSM& GameStateController() { return *fsm_; }
  game::Profile& Profile() { return *profile_; }
  static game::Stats& Stats();
  /// The level record, borrowed from the player data store that owns it (a detached record, saved
  /// nowhere, before Awake or once the store is gone).
  game::DataLevel& DataLevel();
  /// The registered level manager; logs and returns null while none is registered.
  LevelManager* GetLevelManager();
  bool HasLevelManager() const;
  IGameUi* GetUi() const;
  eng::Component* MainCamera() const { return mainCamera.Get(); }
  int CurrentLevel() { return DataLevel().GetCurrentLevel(); }
  int VideoLevel() const { return videoLevel; }
  int CoinInitial() const { return coinInitial; }
  int CoinIncrease() const { return coinIncrease; }
  bool IsLevelLoading() const { return isLevelLoading_; }
  bool IsShowAdOpen = true;
  int PlayerNumber() const { return playerNumber_; }
  const std::vector<int>& Numbers() const { return numbers_; }
  /// Level types that had their start-of-level advert in the current season.
  const std::vector<LevelType>& TypesShowedInter() const { return listTypeLevelShowedInter_; }

  // [SECTION] Flow
  void LoadLobby();
  void LoadLevel();
  void OnLevelFinishedLoading(LevelManager* levelManager);
  void StartCurrentLevel();
  void DelayedEndgame(LevelResult result);
  void EndCurrentLevel(LevelResult result);
  void IncreaseLevel();
  void Revive();
  void Pause();
  void Resume();

  // [SECTION] Contestant numbers
  /// The player always gets the player number; a bot takes a random free number, or -1 with the error
  /// "Reached max numbers." when the pool is empty.
  int GetNumber(Character* character, bool isPlayer);
  /// Puts a bot's number back; negative numbers, the player's number and numbers already free are ignored.
  void ReturnNumber(int num);

  // [SECTION] Adverts and effects
  void ShowInterAdsEndGame(const std::string& placement);
  void ShowInterStartGame(const std::string& placement, LevelType type);
  void LoadBannerAds();
  void SpawnEffWin();
  void ActiveCoffinRoom(bool active);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  eng::Routine DelayedEndgameRoutine(LevelResult result);
  void RefillNumbers();
  bool IsNoAds() const;

  static inline eng::Ref<GameManager> instance_;
  std::unique_ptr<GameFSM> fsm_;
  std::unique_ptr<game::Profile> profile_;
  game::DataLevel detachedLevel_;
  eng::Ref<LevelManager> currentLevelManager_;
  GameState gameStateOnLevelLoaded_ = GameState::LOBBY;
  bool isLevelLoading_ = false;
  std::vector<int> numbers_;
  int playerNumber_ = 0;
  eng::TweenSequence endGameSequence_;
  int currentSeason_ = -1;
  std::vector<LevelType> listTypeLevelShowedInter_;
};

}  // namespace game
