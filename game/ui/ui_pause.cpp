// The pause panel: switches that take effect at once, resume and leave.
#include "ui/ui_pause.h"

#include "data/player_data_manager.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "flow/sound_manager.h"
#include "ui/game_flow_hooks.h"

namespace game {

// Wires the pause panel's buttons so that a click plays the button sound and then runs its action.
// Resume and leave go out through callbacks that may be unset, while the two switches flip the
// stored setting, hand it to the sound service and redraw the labels from the store. Show redraws
// them too, since the settings popup writes the same settings.
void UiPause::Awake() {
  const auto wire = [this](eng::Button* button, void (*action)(UiPause&)) {
    if (!button) return;
    button->onClick.Add(this, [this, action] {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
      action(*this);
    });
  };
  wire(btnResume.Get(), [](UiPause& p) {
    if (p.onResume) p.onResume();
  });
  wire(btnLeave.Get(), [](UiPause& p) {
    if (p.onLeave) p.onLeave();
  });
  wire(btnSound.Get(), [](UiPause& p) { p.OnClickSound(); });
  wire(btnMusic.Get(), [](UiPause& p) { p.OnClickMusic(); });
}

void UiPause::Show(bool isShown, bool isHideMain) {
  UICanvas::Show(isShown, isHideMain);
  if (isShown) RefreshSwitches();
}

// A set onResume replaces the base handling, so hiding the panel is then left to that callback.
void UiPause::OnBackPressed() {
  if (onResume) {
    onResume();
  } else {
    UICanvas::OnBackPressed();
  }
}

void UiPause::OnClickSound() {
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) return;
  const bool on = !data->GetSoundSetting();
  // The store is written before RefreshSwitches runs, because the labels are read back from it and
  // would otherwise show the old state.
  data->SetSoundSetting(on);
  if (SoundManager* sound = SoundManager::Instance()) sound->SettingFxSound(on);
  RefreshSwitches();
}

void UiPause::OnClickMusic() {
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) return;
  const bool on = !data->GetMusicSetting();
  data->SetMusicSetting(on);
  if (SoundManager* sound = SoundManager::Instance()) sound->SettingMusic(on);
  RefreshSwitches();
}

void UiPause::RefreshSwitches() {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) return;
  if (txtSound) txtSound->SetText(data->GetSoundSetting() ? kSoundOn : kSoundOff);
  if (txtMusic) txtMusic->SetText(data->GetMusicSetting() ? kMusicOn : kMusicOff);
}

}  // namespace game
