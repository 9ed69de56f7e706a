// GameManager: start-up, scene loads, the shared states' ticking, the end of a level and revives.
//
// [SECTION] Lifecycle
// [SECTION] Scene loads
// [SECTION] End of a level
// [SECTION] Contestant numbers
// [SECTION] Adverts
#include "flow/game_manager.h"

#include <algorithm>

#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/routine/wait.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/ui_image.h"
#include "eng/ui/ui_tweens.h"
#include "flow/flow_services.h"
#include "flow/game_ui.h"
#include "flow/level_manager.h"
#include "flow/remote_config.h"
#include "flow/remote_config_keys.h"
#include "flow/sound_manager.h"

namespace game {
namespace {
// Drives the game from one scene to the next. A load request drops the current level manager,
// starts the scene load and notes which state should follow; the new scene's manager then reports
// through OnLevelFinishedLoading, which enters that state. The machine ticks only while a level
// manager is registered, so nothing runs between scenes. A level's end passes through a timed
// routine into END_GAME, from where Revive can lead back into play. The number pool is refilled on
// each lobby load, and the advert methods stop early for players without adverts.
std::optional<game::Stats> gStats;

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// Usable before Awake: the first call creates a default record, and Awake later assigns the stored
// statistics over it.
game::Stats& GameManager::Stats() {
  if (!gStats) gStats.emplace();
  return *gStats;
}

game::DataLevel& GameManager::DataLevel() {
  if (PlayerDataManager* data = playerDataManager.Get()) {
    if (game::DataLevel* record = data->LevelRecord()) return *record;
  }
  return detachedLevel_;
}

// [SECTION] Lifecycle

void GameManager::Awake() {
  instance_ = this;
  PlayerDataManager* data = playerDataManager.Get();
  if (!data) {
    eng::Log::Error("GameManager: no player data manager is set; using a private one");
    data = GetObject()->AddComponent<PlayerDataManager>();
    playerDataManager = data;
  }
  gStats = data->GetStats();
  fsm_ = std::make_unique<GameFSM>();
  profile_ = std::make_unique<game::Profile>(data);
  if (auto* tweens = eng::World::Current()->GetSystem<eng::TweenSystem>()) tweens->SetCapacity(200, 125);
  if (!keepDiagnosticLog) eng::Log::SetEnabled(false);
  data->GetDataLevel(levelConstraint).SetLevelConstraint(levelConstraint);
  // The services reach the game through their callbacks; each checks that a game manager is still there.
  FlowServices::Current().Connect();
}

void GameManager::Start() {
  FlowServices::Current().InitAds();
  SetMovementJoystickEnabled(false);
  LoadBannerAds();
  LoadLobby();
  if (IGameUi* ui = GetUi()) ui->Init();
}

void GameManager::Update() {
  if (HasLevelManager()) fsm_->Update();
}
void GameManager::FixedUpdate() {
  if (HasLevelManager()) fsm_->FixedUpdate();
}
void GameManager::LateUpdate() {
  if (HasLevelManager()) fsm_->LateUpdate();
}

void GameManager::OnDestroy() {
  // Awake lets the newest manager take over the instance, so an older one destroyed later must
  // neither clear it nor disconnect the services in use.
  if (instance_.Get() != this) return;
  instance_.Reset();
  FlowServices::Current().Disconnect();
}

IGameUi* GameManager::GetUi() const {
  // Null both when no UI root is set and when the component does not implement IGameUi, hence the
  // check at each use.
  return dynamic_cast<IGameUi*>(uiController.Get());
}

bool GameManager::HasLevelManager() const {
  return currentLevelManager_.Get() != nullptr;
}

LevelManager* GameManager::GetLevelManager() {
  LevelManager* manager = currentLevelManager_.Get();
  if (!manager) {
    eng::Log::Error("Level {} does not have a LevelManager or Level has not been loaded!", CurrentLevel());
  }
  return manager;
}

// [SECTION] Scene loads

void GameManager::RefillNumbers() {
  const int count = numberTextureCount;
  numbers_.clear();
  for (int i = 0; i < count; ++i) numbers_.push_back(i);
  // The first number goes to the player and leaves the pool. A count of 4 gives the player 0 and
  // leaves 1, 2 and 3 for bots; a count of 0 leaves the pool empty and the player's number as it
  // was.
  if (!numbers_.empty()) {
    playerNumber_ = numbers_.front();
    numbers_.erase(numbers_.begin());
  }
}

void GameManager::LoadLobby() {
  ActiveCoffinRoom(false);
  if (eng::Object* effect = winEffect.Get()) effect->SetActive(false);
  RefillNumbers();
  // An end-of-season level has no lobby before it: the level is loaded straight away, with the
  // number pool already refilled above.
  if (DataLevel().LevelType() == LevelType::EndSeason) {
    LoadLevel();
    return;
  }
  eng::World& world = *eng::World::Current();
  if (world.SceneCount() > 1) (void)world.UnloadSceneAsync(world.GetSceneAt(1));
  // Clearing the handle stops the state machine's ticks until the next scene's manager reports in.
  currentLevelManager_.Reset();
  if (IGameUi* ui = GetUi()) ui->OpenLoading(true);
  (void)world.LoadSceneAsync(1);
  gameStateOnLevelLoaded_ = GameState::LOBBY;
}

void GameManager::LoadLevel() {
  eng::World& world = *eng::World::Current();
  const int buildIndex = DataLevel().GetBuildIndex();
  const int ownIndex = GetObject()->GetScene() ? GetObject()->GetScene()->BuildIndex() : 0;
  // The target must lie after this manager's own scene and inside the build list. With own index 0
  // and 10 scenes, 1 to 9 are accepted. On failure nothing is unloaded, so the current scene and
  // its manager stay while the state goes back to LOBBY.
  if (buildIndex <= ownIndex || buildIndex >= world.SceneCountInBuild()) {
    eng::Log::Error("No valid scene is found! \nFailed buildIndex: {}", buildIndex);
    fsm_->ChangeState(GameState::LOBBY);
    return;
  }
  isLevelLoading_ = true;
  if (world.SceneCount() > 1) (void)world.UnloadSceneAsync(world.GetSceneAt(1));
  currentLevelManager_.Reset();
  (void)world.LoadSceneAsync(buildIndex);
  if (IGameUi* ui = GetUi()) ui->OpenLoading(true);
  gameStateOnLevelLoaded_ = GameState::PREPARATION;
}

void GameManager::OnLevelFinishedLoading(LevelManager* levelManager) {
  // Set before the state change, so that hooks run by the change already find the new level
  // manager.
  currentLevelManager_ = levelManager;
  fsm_->ChangeState(gameStateOnLevelLoaded_);
  if (IGameUi* ui = GetUi()) ui->OpenLoading(false);
  isLevelLoading_ = false;
}

void GameManager::StartCurrentLevel() {
  FlowServices::Current().LogTapToPlay();
  fsm_->ChangeState(GameState::IN_GAME);
}

void GameManager::Pause() {
  eng::Time::SetTimeScale(0.0f);
  SetMovementJoystickEnabled(false);
}

void GameManager::Resume() {
  eng::Time::SetTimeScale(1.0f);
  // -1 stands for a machine with no current state; it matches neither excluded state, so the
  // joystick is switched on.
  const int state = fsm_->CurrentState() ? fsm_->GetCurrentState() : -1;
  if (state != static_cast<int>(GameState::LOBBY) && state != static_cast<int>(GameState::END_GAME)) {
    SetMovementJoystickEnabled(true);
  }
}

// [SECTION] End of a level

void GameManager::DelayedEndgame(LevelResult result) {
  eng::StartRoutine(this, DelayedEndgameRoutine(result));
}

// A loss takes 1.3 seconds in all: 0.4 before the coffin room sequence starts and 0.9 more before
// the end state. Other results wait 0.5 seconds.
eng::Routine GameManager::DelayedEndgameRoutine(LevelResult result) {
  if (result == LevelResult::Lose) {
    co_await eng::WaitSeconds(0.4f);
    ActiveCoffinRoom(true);
    co_await eng::WaitSeconds(0.9f);
  } else {
    co_await eng::WaitSeconds(0.5f);
  }
  EndCurrentLevel(result);
}

void GameManager::EndCurrentLevel(LevelResult result) {
  fsm_->ChangeState(GameState::END_GAME);
  // Raised after the state change, so that whatever the change runs at once still reads the level
  // just played.
  if (result == LevelResult::Win) DataLevel().IncreaseLevel();
}

void GameManager::IncreaseLevel() {
  DataLevel().IncreaseLevel();
}

void GameManager::Revive() {
  // The result goes back to undecided before the REVIVE state is entered. Without a level manager
  // an error is logged and the state still changes.
  if (LevelManager* manager = GetLevelManager()) manager->ResetLevelState();
  fsm_->ChangeState(GameState::REVIVE);
  ActiveCoffinRoom(false);
}

void GameManager::SpawnEffWin() {
  if (eng::Object* effect = winEffect.Get()) effect->SetActive(true);
}

void GameManager::ActiveCoffinRoom(bool active) {
  if (active) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCoffinTheme(true, 1.0f);
    eng::UIImage* fade = endGameFadeImage.Get();
    endGameSequence_ = eng::Sequence();
    if (fade) endGameSequence_.Append(eng::TweenFade(fade, 1.0f, 1.0f).SetEase(eng::Ease::OutSine));
    // The swap of camera and room sits between the two fades, when the image is fully opaque and
    // hides the cut. With no fade image the swap runs without any cover.
    endGameSequence_.AppendCallback([this] {
      if (eng::Object* room = coffinRoom.Get()) room->SetActive(true);
      if (eng::Component* cam = MainCamera()) cam->GetObject()->SetActive(false);
    });
    if (fade) endGameSequence_.Append(eng::TweenFade(fade, 0.0f, 0.5f));
    return;
  }
  // A sequence still running is brought to its end and killed before the room and camera are set
  // below; otherwise its callback could later show the room again.
  if (endGameSequence_.IsActive()) {
    endGameSequence_.Complete();
    endGameSequence_.Kill();
  }
  endGameSequence_ = {};
  if (eng::Object* room = coffinRoom.Get()) room->SetActive(false);
  if (eng::Component* cam = MainCamera()) cam->GetObject()->SetActive(true);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayCoffinTheme(false, 0.0f);
}

// [SECTION] Contestant numbers

int GameManager::GetNumber(Character* /*character*/, bool isPlayer) {
  if (isPlayer) return playerNumber_;
  if (numbers_.empty()) {
    eng::Log::Error("Reached max numbers.");
    return -1;
  }
  const int index = eng::Random::Global().Range(0, static_cast<int>(numbers_.size()));
  const int value = numbers_[static_cast<size_t>(index)];
  // The last entry fills the gap, which avoids shifting the rest; order is irrelevant because the
  // draw is random. Drawing index 1 from 1, 2, 3, 4 returns 2 and leaves 1, 4, 3.
  numbers_[static_cast<size_t>(index)] = numbers_.back();
  numbers_.pop_back();
  return value;
}

void GameManager::ReturnNumber(int num) {
  // The player's number is handed out separately; letting it into the pool would give it to a bot.
  if (num < 0 || num == playerNumber_) return;
  // A number stored twice could be given to two bots at once.
  if (std::find(numbers_.begin(), numbers_.end(), num) != numbers_.end()) return;
  numbers_.push_back(num);
}

// [SECTION] Adverts

bool GameManager::IsNoAds() const {
  const PlayerDataManager* data = playerDataManager.Get();
  return data && data->IsNoAds();
}

void GameManager::LoadBannerAds() {
  if (IsNoAds()) return;
  FlowServices::Current().ShowBanner();
}

void GameManager::ShowInterAdsEndGame(const std::string& placement) {
  if (IsNoAds()) return;
  FlowServices::Current().ShowInterstitial(placement);
}

void GameManager::ShowInterStartGame(const std::string& placement, LevelType type) {
  if (IsNoAds()) return;
  // Remote text is outside input: unreadable counts as the rule switched off.
  const std::optional<InfoInterAds> parsed = InfoInterAds::FromJson(TamberRemoteConfig::GetStringConfig(
      remote_key::kConfigDisplayAdsStartGame, remote_default::kConfigDisplayAdsStartGame));
  if (!parsed || parsed->TurnOn == 0) return;
  const InfoInterAds& info = *parsed;
  // Whole division: display levels 0 to kLevelTypeCount - 1 are season 0, the next kLevelTypeCount
  // are season 1. A change of season empties the list of types already shown.
  const int seasonIndex = DataLevel().DisplayLevel() / kLevelTypeCount;
  if (seasonIndex != currentSeason_) {
    listTypeLevelShowedInter_.clear();
    currentSeason_ = seasonIndex;
  }
  // Whole pairs only: an odd trailing value has no type after it.
  for (size_t i = 0; i + 1 < info.Configs.size(); i += 2) {
    // Each pair holds the first season it applies to, counted from one, and a level type. In
    // season index 1, the pair 2, 0 applies to type 0 because 2 is not above 1 + 1, while 3, 0
    // must wait for the next season.
    if (info.Configs[i] > seasonIndex + 1 || info.Configs[i + 1] != static_cast<int>(type)) continue;
    if (std::find(listTypeLevelShowedInter_.begin(), listTypeLevelShowedInter_.end(), type) !=
        listTypeLevelShowedInter_.end()) {
      continue;
    }
    // The type is recorded only when the call reports success, so a failed attempt can be repeated
    // at a later start in the same season.
    if (FlowServices::Current().ShowInterstitial(placement)) listTypeLevelShowedInter_.push_back(type);
    return;
  }
}

}  // namespace game
