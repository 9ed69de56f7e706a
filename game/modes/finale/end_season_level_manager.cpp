// EndSeasonLevelManager: season texts, prize share, stage figures, and the way into the next season.
#include "modes/finale/end_season_level_manager.h"

#include <fmt/format.h>
#include <algorithm>

#include "characters/character.h"
#include "data/player_data_manager.h"
#include "data/profile.h"
#include "eng/audio/audio_source.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/transform.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "flow/game_fsm.h"
#include "flow/game_manager.h"
#include "modes/finale/end_preparation_action.h"
#include "services/analytics.h"

namespace game {

EndSeasonLevelManager::EndSeasonLevelManager() = default;
EndSeasonLevelManager::~EndSeasonLevelManager() = default;

EndSeasonLevelManager* EndSeasonLevelManager::Instance() {
  return dynamic_cast<EndSeasonLevelManager*>(LevelManager::Instance());
}

void EndSeasonLevelManager::Awake() {
  LevelManager::Awake();
  if (GameManager* gm = GameManager::Instance()) {
    GameFSM& fsm = gm->GameStateController();
    endPreparationAction_ = std::make_unique<EndPreparationAction>(fsm.PreparationState());
    fsm.PreparationState()->AddAction(endPreparationAction_.get());
  }
}

void EndSeasonLevelManager::Start() {
  LevelManager::Start();
  GameManager* gm = GameManager::Instance();
  if (eng::Component* camera = gm ? gm->MainCamera() : nullptr) {
    camera->GetTransform()->SetPositionAndRotation(cameraPosition, eng::Euler(cameraRotation));
  }
  season_ = gm ? gm->DataLevel().GetSeason() : 1;
  const int season = season_;
  if (eng::Text* t = txtSeasonCount.Get()) t->SetText(fmt::format("Season {}", season));
  if (eng::Text* t = txtNextSeason.Get()) t->SetText(fmt::format("SEASON {}", season + 1));

  // A stored 0 (or less) still leaves the player standing.
  survivors_ = std::max(1, PlayerDataManager::GetSurvivorCount());
  gold_ = baseGold / survivors_;
  if (eng::Text* t = txtSurvivorCount.Get())
    t->SetText(fmt::format("Survivor: <color=#E0FF00>{}", survivors_));
  if (eng::Text* t = txtGold.Get()) t->SetText(fmt::format("{}", gold_));

  if (eng::Button* b = btnReceive.Get()) {
    b->onClick.Add(this, [this] { OnBtnOKClicked(); });
  }
  if (eng::Button* b = btnNextSeason.Get()) {
    b->onClick.Add(this, [this] { EndGame(); });
  }
  Analytics::LogEventByName(fmt::format("season_{}", season));
  // Received before the game was closed: the card is up again and nothing more is paid.
  if (PlayerDataManager::GetSeasonPrizeReceived() >= season) {
    prizeReceived_ = true;
    if (eng::Object* card = nextSeasonUI.Get()) card->SetActive(true);
  }

  const size_t shown = static_cast<size_t>(survivors_ - 1);
  for (size_t i = 0; i < bots.size(); ++i) {
    if (Character* figure = bots[i].Get()) figure->GetObject()->SetActive(i < shown);
  }
  if (shown > bots.size()) {
    eng::Log::Warning("EndSeasonLevelManager: {} survivors but only {} stage figures besides the player",
                      survivors_, bots.size());
  }
}

void EndSeasonLevelManager::OnBtnOKClicked() {
  if (prizeReceived_) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The coins and the mark that they were paid are stored together, so a game killed at any moment
  // has either both (the card comes back, nothing more is paid) or neither (the prize is still there).
  const int season = season_;
  if (!gm->Profile().AddGoldWith(gold_, "season_prize",
                                 [season] { PlayerDataManager::SetSeasonPrizeReceived(season); })) {
    eng::Log::Error("EndSeasonLevelManager: the season {} prize could not be stored; RECEIVE stays", season);
    return;
  }
  prizeReceived_ = true;
  if (eng::Object* card = nextSeasonUI.Get()) card->SetActive(true);
  if (eng::AudioSource* source = audioSource.Get()) {
    source->Stop();
    source->SetClip(cardHitFx);
    source->Play();
  }
}

void EndSeasonLevelManager::EndGame() {
  if (isGameEnded) return;
  // Marked ended first, so leaving the scene does not count the next season's first game as played.
  isGameEnded = true;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->IncreaseLevel();
  gm->LoadLobby();
}

LevelResult EndSeasonLevelManager::UpdateGameState() {
  eng::Log::Error("EndSeasonLevelManager::UpdateGameState: not implemented");
  return LevelResult::NotDecided;
}

void EndSeasonLevelManager::OnDestroy() {
  LevelManager::OnDestroy();
  if (!endPreparationAction_) return;
  if (GameManager* gm = GameManager::Instance()) {
    gm->GameStateController().PreparationState()->RemoveAction(endPreparationAction_.get());
  }
}

}  // namespace game
