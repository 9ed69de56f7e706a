// GamePause: the reasons the game stops, what they do, and the back key.
#include "ui/game_pause.h"

#include "eng/audio/audio_system.h"
#include "eng/core/log.h"
#include "eng/core/time.h"
#include "eng/input/input_system.h"
#include "eng/platform/local_services.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "ui/popup_quit_game.h"
#include "ui/ui_controller.h"
#include "ui/ui_pause.h"

namespace game {
namespace {

// Folds two reasons to stop, the app being in the background and the pause panel being up, into
// the single flag paused_. Input events, the panel's buttons and the back key change one of those
// reasons and then call Apply, which works out the combined state and acts when it differs from
// paused_. Awake registers the instance and its listeners and OnDestroy takes them back. A
// covering advert has no path of its own: it is turned into app events that arrive through the
// same listeners.
GamePause*& Current() {
  static GamePause* current = nullptr;
  return current;
}

}  // namespace

GamePause* GamePause::Instance() {
  return Current();
}

void GamePause::Awake() {
  Current() = this;
  eng::Ref<GamePause> self(this);
  if (eng::InputSystem* input = eng::InputSystem::Get()) {
    pauseListener_ = input->onPauseChanged.Add(this, [this](bool background) { SetBackground(background); });
    focusListener_ = input->onFocusChanged.Add(this, [this](bool hasFocus) { OnFocus(hasFocus); });
    backListener_ = input->onBack.Add(this, [this] { OnBack(); });
    // The listener hears only later changes, so the state at wake-up is read here and takes effect
    // in the Apply call at the end.
    background_ = input->Paused();
  }
  // A full-screen advert of the stand-ins does to the app what a phone does: background, no focus.
  if (eng::LocalServices* services = eng::LocalServices::Installed()) {
    // Minimised is raised before FocusLost so that the input system can already count as paused
    // when OnFocus runs. The other way round, an advert in a level would open the pause panel.
    coverListener_ = services->OnAppCovered().Add([](bool covered) {
      eng::InputSystem* input = eng::InputSystem::Get();
      if (!input) return;
      using eng::InputEventType;
      input->RaiseAppEvent(covered ? InputEventType::Minimised : InputEventType::Restored);
      input->RaiseAppEvent(covered ? InputEventType::FocusLost : InputEventType::FocusGained);
    });
  }
  if (UiPause* panel = uiPause.Get()) {
    // The panel keeps these callbacks, so they test a Ref instead of relying on a raw this that
    // may be gone by the time a button is pressed.
    panel->onResume = [self] {
      if (self) self->Resume();
    };
    panel->onLeave = [self] {
      if (self) self->LeaveToLobby();
    };
  }
  Apply();
}

void GamePause::OnDestroy() {
  if (eng::InputSystem* input = eng::InputSystem::Get()) {
    input->onPauseChanged.Remove(pauseListener_);
    input->onFocusChanged.Remove(focusListener_);
    input->onBack.Remove(backListener_);
  }
  if (eng::LocalServices* services = eng::LocalServices::Installed())
    services->OnAppCovered().Remove(coverListener_);
  // The time scale is global and would stay at 0 after this component is gone.
  if (paused_) eng::Time::SetTimeScale(1.0f);
  // Another instance may have taken the slot in its Awake, so only its own entry is cleared.
  if (Current() == this) Current() = nullptr;
}

bool GamePause::IsPanelOpen() const {
  const UiPause* panel = uiPause.Get();
  return panel && panel->IsShow();
}

bool GamePause::InLevelPlay() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->IsLevelLoading() || !gm->GetLevelManager()) return false;
  const FSMState* state = gm->GameStateController().CurrentState();
  if (!state) return false;
  const int id = state->GetId();
  return id == static_cast<int>(GameState::PREPARATION) || id == static_cast<int>(GameState::IN_GAME);
}

bool GamePause::OpenPanel() {
  UiPause* panel = uiPause.Get();
  if (!panel || !InLevelPlay()) return false;
  // A panel that is already up is not shown again, yet the call still returns true.
  if (!panel->IsShow()) panel->Show(true, false);
  Apply();
  return true;
}

// Closing the panel removes one reason only. With background_ still set, Apply keeps the game
// paused.
void GamePause::Resume() {
  if (UiPause* panel = uiPause.Get(); panel && panel->IsShow()) panel->Show(false, false);
  Apply();
}

void GamePause::LeaveToLobby() {
  // The pause is lifted first, so it is not carried into loading the lobby.
  Resume();
  if (GameManager* gm = GameManager::Instance()) gm->LoadLobby();
}

void GamePause::OnBack() {
  if (const eng::LocalServices* services = eng::LocalServices::Installed();
      services && services->AppCovered())
    return;
  if (IsPanelOpen()) {
    Resume();
    return;
  }
  if (OpenPanel()) return;
  GameManager* gm = GameManager::Instance();
  const FSMState* state = gm ? gm->GameStateController().CurrentState() : nullptr;
  if (!state || state->GetId() != static_cast<int>(GameState::LOBBY)) return;
  PopupQuitGame* quit = popupQuitGame.Get();
  // The quit question is checked ahead of the other popups, so a second back press takes it down
  // again.
  if (quit && quit->IsShow()) {
    quit->Show(false, true);
    return;
  }
  if (UiController* ui = UiController::Instance(); ui && ui->CloseTopPopup()) return;
  if (quit) quit->Show(true, false);
}

void GamePause::OnFocus(bool hasFocus) {
  const eng::InputSystem* input = eng::InputSystem::Get();
  // Sent to the background as well: that pause ends by itself when the app comes back.
  if (!hasFocus && !(input && input->Paused())) OpenPanel();
}

void GamePause::SetBackground(bool background) {
  background_ = background;
  Apply();
}

void GamePause::Apply() {
  const bool want = background_ || IsPanelOpen();
  if (eng::AudioSystem* audio = eng::AudioSystem::Get()) audio->SetPaused(want);
  // Pause and Resume run only on a change. If the app goes to the background and returns while the
  // panel is up, want stays true throughout and the game waits for the panel to close.
  if (want == paused_) return;
  paused_ = want;
  if (GameManager* gm = GameManager::Instance()) {
    if (want) {
      gm->Pause();
    } else {
      gm->Resume();
    }
  } else {
    eng::Time::SetTimeScale(want ? 0.0f : 1.0f);
  }
}

}  // namespace game
