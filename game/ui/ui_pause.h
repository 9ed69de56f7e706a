// UiPause: the pause panel of a level — resume, the sound and music switches, and leaving for the lobby.
#pragma once

#include <functional>
#include <string>

#include "eng/core/handle.h"
#include "ui/ui_canvas.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace game {

/// A screen of the UI root. The switches write the stored settings and apply them to the sound
/// service at once; resume and leave are handed to whoever paused the game (`onResume`, `onLeave`).
/// Back closes it as resume does.
class UiPause : public UICanvas {
 public:
  std::string TypeName() const override { return "UiPause"; }

  static constexpr const char* kSoundOn = "SOUND: ON";
  static constexpr const char* kSoundOff = "SOUND: OFF";
  static constexpr const char* kMusicOn = "MUSIC: ON";
  static constexpr const char* kMusicOff = "MUSIC: OFF";

  eng::Ref<eng::Button> btnResume;
  eng::Ref<eng::Button> btnSound;
  eng::Ref<eng::Button> btnMusic;
  eng::Ref<eng::Button> btnLeave;
  eng::Ref<eng::Text> txtSound;
  eng::Ref<eng::Text> txtMusic;

  std::function<void()> onResume;
  std::function<void()> onLeave;

  void Show(bool isShown, bool isHideMain) override;
  void OnBackPressed() override;
  void OnClickSound();
  void OnClickMusic();

 protected:
  void Awake() override;

 private:
  void RefreshSwitches();
};

}  // namespace game
