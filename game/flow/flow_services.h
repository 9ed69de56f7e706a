// FlowServices: what the game's flow asks of the services (adverts, analytics). The flow owns this
// interface and the services implement it, so the flow never includes them; with nothing installed
// every call does nothing.
#pragma once

#include <string_view>

namespace game {

class FlowServices {
 public:
  virtual ~FlowServices() = default;

  /// A game manager woke: the services' callbacks into the game (banner loaded, app-open advert
  /// closed, level text, first footstep) reach the current game manager from now on.
  virtual void Connect() {}
  /// The game manager is going: those callbacks are cleared.
  virtual void Disconnect() {}
  /// Starts the advert service.
  virtual void InitAds() {}
  /// Shows the banner (when adverts are loaded).
  virtual void ShowBanner() {}
  /// Shows an interstitial advert for `placement`; true when one was shown.
  virtual bool ShowInterstitial(std::string_view placement) {
    (void)placement;
    return false;
  }
  /// The player tapped to play.
  virtual void LogTapToPlay() {}
  /// A level ended in a win or a loss; `level` is the level's number as the player sees it.
  virtual void LogEndGame(bool win, int level) {
    (void)win;
    (void)level;
  }

  /// The installed services, or a set that does nothing.
  static FlowServices& Current();
  /// Installs `services` (not owned; must outlive their use); null restores the set that does nothing.
  static void Install(FlowServices* services);
};

}  // namespace game
