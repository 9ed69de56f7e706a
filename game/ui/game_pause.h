// GamePause: stops the game while the app is in the background (a full-screen advert counts) or the
// pause panel is up, and answers the back key: the pause panel in a level, the top popup or the quit
// question in the lobby.
#pragma once

#include <string>

#include "eng/core/component.h"
#include "eng/core/event.h"
#include "eng/core/handle.h"

namespace game {

class PopupQuitGame;
class UiPause;

/// On the UI root of the main scene. Paused means time scale 0, the game's sound held, the stick off.
///
/// - The app goes to the background: paused until it comes back. A full-screen advert of the
///   service stand-ins sends the app to the background (and takes its focus) while it shows, as on a
///   phone, so the clock, the light cycle and the end screens wait for it.
/// - Focus lost in a level in play (not merely backgrounded): the pause panel opens.
/// - Back (Esc, the phone's back key): in a level in play it opens or closes the pause panel; in the
///   lobby it closes the popup on top, or asks before quitting; while an advert covers the app it
///   does nothing.
/// Leaving from the panel loads the lobby, which counts as leaving the level before its end.
class GamePause : public eng::Behaviour {
 public:
  GamePause() { SetCallbacks(0); }
  std::string TypeName() const override { return "GamePause"; }

  eng::Ref<UiPause> uiPause;
  eng::Ref<PopupQuitGame> popupQuitGame;

  /// The one on the UI root (null before it wakes).
  static GamePause* Instance();

  bool IsPaused() const { return paused_; }
  bool InBackground() const { return background_; }
  bool IsPanelOpen() const;
  /// Opens the pause panel (only in a level in play); false when it did not open.
  bool OpenPanel();
  /// Closes the panel and resumes (unless still in the background).
  void Resume();
  /// Closes the panel and leaves the level for the lobby.
  void LeaveToLobby();
  /// What the back key does.
  void OnBack();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnFocus(bool hasFocus);
  void SetBackground(bool background);
  void Apply();
  static bool InLevelPlay();

  bool paused_ = false;
  bool background_ = false;
  eng::ListenerId pauseListener_ = 0;
  eng::ListenerId focusListener_ = 0;
  eng::ListenerId backListener_ = 0;
  eng::ListenerId coverListener_ = 0;
};

}  // namespace game
