// The settings popup.
#include "ui/ui_setting.h"

#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/platform/url_opener.h"
#include "eng/ui/text.h"
#include "flow/game_manager.h"
#include "flow/sound_manager.h"
#include "flow/tamber_config.h"
#include "ui/game_flow_hooks.h"
#include "ui/ui_bind.h"

namespace game {
namespace {

// Drives the settings popup, whose labels mirror the music and sound settings in the player data
// store. A toggle writes its own label and the store, then passes the new value to the sound
// service; without a store it does nothing. Open and Close form a pair around the game's pause,
// and Back goes through Close so that it resumes the game as well.
const char* Label(bool on) {
  return on ? "ON" : "OFF";
}

}  // namespace

void UISetting::Awake() {
  BindClick(btnMusic, this, &UISetting::ToggleMusic);
  BindClick(btnSound, this, &UISetting::ToggleSound);
  BindClick(btnRateUs, this, &UISetting::Rate);
  BindClick(btnClose, this, &UISetting::Close);
  RestoreSettings();
}

void UISetting::RestoreSettings() {
  const PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) return;
  if (txtMusic) txtMusic->SetText(Label(data->GetMusicSetting()));
  if (txtSound) txtSound->SetText(Label(data->GetSoundSetting()));
}

void UISetting::ToggleMusic() {
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) return;
  const bool on = !data->GetMusicSetting();
  if (txtMusic) txtMusic->SetText(Label(on));
  data->SetMusicSetting(on);
  GameFlowHooks::Current().PlaySoundButton();
  if (SoundManager* sound = SoundManager::Instance()) sound->SettingMusic(on);
}

void UISetting::ToggleSound() {
  PlayerDataManager* data = GameFlowHooks::Current().PlayerData();
  if (!data) return;
  const bool on = !data->GetSoundSetting();
  if (txtSound) txtSound->SetText(Label(on));
  data->SetSoundSetting(on);
  // The click sound is requested before the sound service receives the new effects setting, so
  // switching off takes hold after that request.
  GameFlowHooks::Current().PlaySoundButton();
  if (SoundManager* sound = SoundManager::Instance()) sound->SettingFxSound(on);
}

void UISetting::Rate() {
  GameFlowHooks::Current().PlaySoundButton();
  if (!eng::UrlOpener::Open(TamberConfig::StoreLink()))
    eng::Log::Warning("UISetting::Rate: the store page did not open");
}

void UISetting::Open() {
  Show(true, true);
  // The labels are read again at each opening because the pause panel can have changed the same
  // settings since Awake.
  RestoreSettings();
  if (GameManager* gm = GameManager::Instance()) gm->Pause();
  GameFlowHooks::Current().PlaySoundButton();
}

void UISetting::Close() {
  Show(false, true);
  // Undoes the pause made by Open, so a path that hides the popup without coming through here
  // would leave the game paused.
  if (GameManager* gm = GameManager::Instance()) gm->Resume();
  GameFlowHooks::Current().PlaySoundButton();
}

}  // namespace game
