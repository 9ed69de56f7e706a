// GameService: brings up the cloud services (analytics and remote configuration) once per run.
#pragma once

#include <functional>
#include <string>

#include "eng/core/component.h"
#include "eng/platform/main_thread.h"

namespace game {

/// Answer of the services' readiness check.
enum class VerifyServices : int { Verifying = 0, Done = 1, Error = 2 };

/// One instance, kept across scene loads; reached through `Instance()`. When it starts it asks the
/// cloud services to check their dependencies; once they answer OK it initialises them: remote
/// configuration starts and fetches, analytics collection goes on, the user properties are set and the
/// visit time-out is 30 minutes. Until then (and for the whole run after a failure) analytics calls
/// are dropped and remote reads give their defaults.
class GameService : public eng::Behaviour {
 public:
  GameService();
  std::string TypeName() const override { return "GameService"; }

  /// The live instance, or null.
  static GameService* Instance();

  /// Asks for the dependency check (called when it starts).
  void InitData();
  /// Turns the services on; see the class comment. A failure is logged, leaves analytics off and
  /// sets `IsLoadRemoteConfigSucces` so nothing waits for remote values.
  void InitializeServices();

  VerifyServices ServicesReady() const { return servicesReady; }
  /// The analytics and remote-configuration services may be used.
  bool ServicesInitialized() const { return servicesInitialized; }
  /// Remote configuration has finished loading (or will not load this run).
  bool IsLoadRemoteConfigSucces() const { return isLoadRemoteConfigSucces; }

  /// The level record's text form for the "current_level" user property; set by the game controller.
  /// When unset, the stored record is read.
  static std::function<std::string()> currentLevelText;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  VerifyServices servicesReady = VerifyServices::Verifying;
  bool servicesInitialized = false;
  bool isLoadRemoteConfigSucces = false;
  bool waiting = false;  // the InitServices wait is running
  eng::MainThreadToken token_;
};

}  // namespace game
