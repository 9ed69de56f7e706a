// CharacterEndSeason: a survivor on the finale's stage, dancing its victory with its number shown.
#pragma once

#include <string>

#include "characters/character.h"

namespace game {

class CharacterEndSeason : public Character {
 public:
  std::string TypeName() const override { return "CharacterEndSeason"; }
  /// The player's own figure (authored).
  bool isPlayer = false;

 protected:
  /// Registers with the finale, shows the contestant number (the player's own for the player).
  void Awake() override;
  /// Dresses the figure, switches to the win face and starts one of the victory dances.
  void Start() override;
};

}  // namespace game
