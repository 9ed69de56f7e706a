// A data folder, a settings store and the local service stand-ins installed around one world, for the
// tests of the game's services.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/local_services.h"
#include "eng/platform/preferences.h"
#include "eng/platform/reachability.h"
#include "flow/remote_config.h"
#include "flow/tamber_config.h"
#include "services/ad_manager.h"
#include "services/app_open_ad_manager.h"
#include "services/game_service.h"

namespace game::test {

/// A local date-time (this machine's time zone), as the day rules see it.
inline eng::WallClock::TimePoint LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(mktime(&parts));
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "recess-services-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// One analytics event as written to the analytics file.
struct LoggedEvent {
  std::string name;
  nlohmann::ordered_json params;
};

class ServiceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::MainThreadSystem::Install(*world_);
    auto folder = eng::DataFolder::Open({dir_.Path().string()});
    ASSERT_TRUE(folder);
    folder_.emplace(folder.Value());
    OpenStore();
    TamberRemoteConfig::Reset();
    TamberConfig::Reset();
    AppOpenAdManager::ResetInstance();
    StartServices(FastSettings());
  }

  void TearDown() override {
    world_.reset();
    AppOpenAdManager::ResetInstance();
    services_.reset();
    eng::Services::Install({});
    eng::Preferences::Install(nullptr);
    eng::Reachability::SetSimulatedOffline(false);
    MaxMediationController::clearShowAdOpen = nullptr;
    MaxMediationController::onBannerLoaded = nullptr;
    GameService::currentLevelText = nullptr;
    TamberRemoteConfig::Reset();
  }

  /// Stand-ins that answer quickly and always fill.
  static eng::LocalServiceSettings FastSettings() {
    eng::LocalServiceSettings s;
    s.ads.fillRate = 1;
    s.ads.initSeconds = 0.1f;
    s.ads.loadSeconds = 0.5f;
    s.ads.interstitialSeconds = 2;
    s.ads.rewardedSeconds = 5;
    s.ads.appOpenSeconds = 3;
    s.appOpen = s.ads;
    s.cloud.dependencyCheckSeconds = 0;
    return s;
  }

  /// Replaces the stand-ins with fresh ones on the same data folder (a new run, as far as they know).
  void StartServices(eng::LocalServiceSettings settings) {
    services_.reset();
    services_ = std::make_unique<eng::LocalServices>(*folder_, settings);
    services_->Install();
  }

  void OpenStore() {
    eng::Preferences::Install(nullptr);
    store_.reset();
    auto opened = eng::KeyValueStore::Open(dir_.Path() / "settings.db");
    ASSERT_TRUE(opened);
    store_.emplace(std::move(opened).Value());
    eng::Preferences::Install(&*store_);
  }

  /// Ends the world (every component goes) and starts a new one: the next run of the game.
  void Restart() {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::MainThreadSystem::Install(*world_);
    OpenStore();
    StartServices(services_->Settings());
    TamberRemoteConfig::Reset();
  }

  /// Runs frames of real time until `done` holds; for work on worker threads. At most 5 s.
  template <typename Pred>
  bool FramesUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world_->Frame(0.01f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  void Advance(float seconds) { world_->Advance(seconds, 0.05f); }

  /// A GameService whose services are initialised.
  GameService* StartGameService() {
    auto* service = eng::CreateObject("GameService", nullptr)->AddComponent<GameService>();
    EXPECT_TRUE(FramesUntil([&] { return service->ServicesInitialized(); }));
    return service;
  }

  /// An initialised AdManager whose formats have loaded.
  AdManager* StartAds(TypeAdsMax formats = TypeAdsMax::Inter | TypeAdsMax::Banner | TypeAdsMax::Reward) {
    auto* ads = eng::CreateObject("AdManager", nullptr)->AddComponent<AdManager>();
    ads->MaxMediation().TypeAdsUse = formats;
    ads->Init();
    Advance(1.0f);
    return ads;
  }

  std::vector<LoggedEvent> Events() const {
    std::vector<LoggedEvent> out;
    std::ifstream in(dir_.Path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      const auto j = nlohmann::ordered_json::parse(line);
      if (j.contains("event")) out.push_back({j["event"].get<std::string>(), j["params"]});
    }
    return out;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : Events()) names.push_back(e.name);
    return names;
  }
  void ClearEvents() { std::filesystem::remove(dir_.Path() / "analytics.jsonl"); }

  TempFolder dir_;
  eng::FakeWallClock clock_{LocalTime(2026, 6, 10, 12, 0, 0)};
  std::optional<eng::DataFolder> folder_;
  std::optional<eng::KeyValueStore> store_;
  std::unique_ptr<eng::LocalServices> services_;
  std::unique_ptr<eng::World> world_ = std::make_unique<eng::World>();
};

}  // namespace game::test
