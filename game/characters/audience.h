// Audience: a lobby figure watching a level that cheers once when the level is won.
#pragma once

#include <string>

#include "characters/character_lobby.h"

namespace game {

/// Animator parameters: "RandomIdle" (int 0..9, on creation), "RandomWin" (int 0..5) and "Win" (trigger).
class Audience : public CharacterLobby {
 public:
  Audience() { SetCallbacks(kUpdate); }
  std::string TypeName() const override { return "Audience"; }

  bool IsWin() const { return isWin; }

 protected:
  void Awake() override;
  /// Cheers at the first frame the level's result is Win.
  void Update() override;

 private:
  bool isWin = false;
};

}  // namespace game
