// IGameUi: what the game flow asks of the UI root (loading cover, end screens, lobby panel, hand).
#pragma once

#include <string>

namespace game {

struct RewardEndGame;

/// Implemented by the UI root. The game flow talks to the screens only through this.
class IGameUi {
 public:
  virtual ~IGameUi() = default;
  /// Called once when the game manager starts.
  virtual void Init() = 0;
  virtual void OpenUiLose() = 0;
  /// Why the player died, shown by the next lose screen (empty: no caption).
  virtual void SetDeathCaption(const std::string& caption) { (void)caption; }
  /// Shows the current level's win screen and initialises it with the coins.
  virtual void OpenUiWin(int gold) = 0;
  virtual void OpenPopupChestKey(const RewardEndGame& reward) = 0;
  /// Shows or hides the loading cover.
  virtual void OpenLoading(bool isLoading) = 0;
  virtual void ActiveTutHand(bool isActive) = 0;
  /// Shows or hides the lobby panel (hiding the main panel).
  virtual void ShowLobby(bool isShown) = 0;
};

/// Enables or disables the on-screen joystick named "Movement".
void SetMovementJoystickEnabled(bool enabled);

}  // namespace game
