// GameFlowServices: the services the game's flow talks to, behind the flow's own interface.
#pragma once

#include "flow/flow_services.h"

namespace game {

/// Adverts through AdManager, analytics through Analytics, and the services' callbacks into the
/// current GameManager.
class GameFlowServices final : public FlowServices {
 public:
  void Connect() override;
  void Disconnect() override;
  void InitAds() override;
  void ShowBanner() override;
  bool ShowInterstitial(std::string_view placement) override;
  void LogTapToPlay() override;
  void LogEndGame(bool win, int level) override;

  /// The process's one set (lives until exit, so it may stay installed).
  static GameFlowServices& Shared();
};

}  // namespace game
