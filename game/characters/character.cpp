// Character base: registration, number return and death.
#include "characters/character.h"

#include "flow/game_manager.h"
#include "flow/level_manager.h"

namespace game {

void Character::Awake() {
  if (LevelManager* level = LevelManager::Instance()) level->Register(this);
}

void Character::OnDestroy() { Release(); }

void Character::Release() {
  if (LevelManager* level = LevelManager::Instance()) level->Unregister(this);
  if (released_) return;
  released_ = true;
  if (GameManager* gm = GameManager::Instance()) gm->ReturnNumber(number_);
}

void Character::Victory() {}

bool Character::Die() {
  if (isDead_) return false;
  isDead_ = true;
  OnDie.Invoke(this);
  Release();
  return true;
}

}  // namespace game
