// CharacterLobby: lobby figures with their numbers shown from the start.
#include "characters/character_lobby.h"

#include "characters/skin_changer.h"
#include "flow/game_manager.h"

namespace game {

void CharacterLobby::Awake() {
  SetIsPlayer(isPlayer);
  Character::Awake();
  SkinChanger* skin = SkinCharacter();
  GameManager* gm = GameManager::Instance();
  if (skin && gm) skin->ChangeNumber(gm->GetNumber(this, isPlayer));
}

}  // namespace game
