// Cloud-services start-up and the analytics user properties.
#include "services/game_service.h"

#include <chrono>

#include "data/data_level.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/platform/cloud_services.h"
#include "eng/platform/preferences.h"
#include "eng/platform/services.h"
#include "flow/remote_config.h"
#include "flow/tamber_config.h"
#include "services/helper.h"

namespace game {
namespace {

// Brings the cloud services up in steps spread over frames. Start asks for a dependency check, the
// check's callback records the verdict in servicesReady, and Update polls that field until it can
// act on it once. A Done verdict leads to InitializeServices, which starts remote configuration
// before it sets up analytics. The instance slot ties Awake, Start and OnDestroy together, so that
// only the object holding it does the work.
GameService*& TheInstance() {
  static GameService* instance = nullptr;
  return instance;
}

// With no stored record the text of a default-constructed DataLevel is used.
std::string StoredLevelText() {
  const std::optional<DataLevel> record = PlayerDataManager::ReadStoredDataLevel();
  return record ? record->ToString() : DataLevel().ToString();
}

}  // namespace

std::function<std::string()> GameService::currentLevelText;

GameService::GameService() {
  SetCallbacks(kUpdate);
}

GameService* GameService::Instance() {
  return TheInstance();
}

void GameService::Awake() {
  if (TheInstance() != nullptr && TheInstance() != this) {
    eng::Destroy(gameObject());
    return;
  }
  TheInstance() = this;
  // Only a root object is handed over; one with a parent keeps its parent's lifetime.
  if (eng::World* world = eng::World::Current(); world != nullptr && gameObject()->Parent() == nullptr) {
    world->DontDestroyOnLoad(gameObject());
  }
}

void GameService::OnDestroy() {
  // A duplicate being destroyed must not clear the slot the live instance still holds.
  if (TheInstance() == this) TheInstance() = nullptr;
}

void GameService::Start() {
  if (TheInstance() == this) InitData();
}

void GameService::InitData() {
  eng::CloudServices* cloud = eng::Services::Cloud();
  if (cloud == nullptr) {
    eng::Log::Error("GameService::InitData: no cloud services");
    servicesReady = VerifyServices::Error;
  } else {
    cloud->CheckAndFixDependencies(token_.Wrap([this](eng::DependencyStatus status) {
      if (status == eng::DependencyStatus::Available) {
        servicesReady = VerifyServices::Done;
      } else {
        eng::Log::Error("GameService::InitData: could not resolve all service dependencies ({})",
                        static_cast<int>(status));
        servicesReady = VerifyServices::Error;
      }
    }));
  }
  // Set on both paths, so the next Update also picks up an answer that is already there, such as
  // the immediate Error above.
  waiting = true;
}

void GameService::Update() {
  // The wait of the start-up routine: every frame while verifying; then initialise once, or stop.
  if (!waiting || servicesReady == VerifyServices::Verifying) return;
  // Cleared before acting, so one InitData call leads to at most one initialisation.
  waiting = false;
  if (servicesReady == VerifyServices::Done) InitializeServices();
}

void GameService::InitializeServices() {
  eng::CloudServices* cloud = eng::Services::Cloud();
  if (cloud == nullptr) {
    eng::Log::Error("GameService::InitializeServices: no cloud services");
    servicesInitialized = false;
    isLoadRemoteConfigSucces = true;
    return;
  }
  servicesInitialized = true;
  TamberRemoteConfig::RemoteConfigInit();
  // The flag waits for the fetch to call back; the analytics set-up below does not.
  TamberRemoteConfig::FetchData(token_.Wrap([this] { isLoadRemoteConfigSucces = true; }));

  eng::AnalyticsService& analytics = cloud->Analytics();
  analytics.SetCollectionEnabled(true);
  // The day is 1-based: 1 February is sent as "32".
  analytics.SetUserProperty("last_login", std::to_string(Helper::DayOfYear(eng::WallClock::Now())));
  analytics.SetUserProperty("app_version", std::to_string(TamberConfig::kVersionCode));
  analytics.SetUserProperty("current_level", currentLevelText ? currentLevelText() : StoredLevelText());
  analytics.SetSessionTimeout(std::chrono::minutes(30));
}

}  // namespace game
