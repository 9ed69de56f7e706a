// CharacterLobby: a contestant standing in the lobby (or the finale's audience), showing its number at once.
#pragma once

#include <string>

#include "characters/character.h"

namespace game {

class CharacterLobby : public Character {
 public:
  std::string TypeName() const override { return "CharacterLobby"; }
  /// The player's own figure.
  bool isPlayer = false;

 protected:
  /// IsPlayer from the flag, the base creation hook (registers with the lobby, which places the
  /// camera), then the number from the game manager.
  void Awake() override;
};

}  // namespace game
