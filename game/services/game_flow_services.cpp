// The services behind the flow's interface.
#include "services/game_flow_services.h"

#include <string>

#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/game_service.h"
#include "services/max_mediation_controller.h"

namespace game {

// Links the game flow with adverts, analytics and sound in both directions. Connect fills four
// static callback slots, through which those services reach the game manager or Analytics without
// going through this object. The remaining methods pass calls from the flow on to the ad manager
// or Analytics, and the advert ones do nothing when there is no ad manager.
void GameFlowServices::Connect() {
  // Each callback checks that a game manager is still there.
  MaxMediationController::clearShowAdOpen = [] {
    if (GameManager* gm = GameManager::Instance()) gm->IsShowAdOpen = false;
  };
  MaxMediationController::onBannerLoaded = [] {
    if (GameManager* gm = GameManager::Instance()) gm->LoadBannerAds();
  };
  GameService::currentLevelText = [] {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->DataLevel().ToString() : std::string();
  };
  SoundManager::onFirstFootstep = [] { Analytics::LogFirstLogJoystick(); };
}

// Mirrors Connect slot by slot: a callback added there must be cleared here too, or it stays
// installed afterwards.
void GameFlowServices::Disconnect() {
  MaxMediationController::clearShowAdOpen = nullptr;
  MaxMediationController::onBannerLoaded = nullptr;
  GameService::currentLevelText = nullptr;
  SoundManager::onFirstFootstep = nullptr;
}

void GameFlowServices::InitAds() {
  if (AdManager* ads = AdManager::Instance()) ads->Init();
}

void GameFlowServices::ShowBanner() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowBanner(1);
}

bool GameFlowServices::ShowInterstitial(std::string_view placement) {
  AdManager* ads = AdManager::Instance();
  // Without an ad manager the result is false and nothing is requested.
  return ads && ads->ShowInterstitial(placement, 1);
}

void GameFlowServices::LogTapToPlay() {
  Analytics::LogTapToPlay();
}

void GameFlowServices::LogEndGame(bool win, int level) {
  if (win) {
    Analytics::LogEndGameWin(level);
  } else {
    Analytics::LogEndGameLose(level);
  }
}

// Built on the first call and shared by all callers; the language makes that first construction
// thread-safe.
GameFlowServices& GameFlowServices::Shared() {
  static GameFlowServices services;
  return services;
}

}  // namespace game
