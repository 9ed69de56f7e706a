// The quit question of the lobby.
#include "ui/popup_quit_game.h"

#include "eng/input/input_system.h"
#include "eng/ui/button.h"
#include "flow/sound_manager.h"

namespace game {

// Connects the two buttons of a quit popup: staying hides it with a click sound, quitting hides it
// and raises the application's quit event through the input system.
void PopupQuitGame::Awake() {
  if (btnQuit) {
    btnQuit->onClick.Add(this, [this] { OnClickQuit(); });
  }
  if (btnStay) {
    btnStay->onClick.Add(this, [this] {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
      Show(false, true);
    });
  }
}

void PopupQuitGame::OnClickQuit() {
  Show(false, true);
  if (eng::InputSystem* input = eng::InputSystem::Get()) input->RaiseAppEvent(eng::InputEventType::Quit);
}

}  // namespace game
