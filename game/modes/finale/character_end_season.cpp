// CharacterEndSeason: number, clothes and a victory dance.
#include "modes/finale/character_end_season.h"

#include "characters/skin_changer.h"
#include "eng/anim/animator.h"
#include "eng/core/random.h"
#include "flow/game_manager.h"

namespace game {

// Prepares a figure that only celebrates: Awake puts on its number and Start sets off the dance.
void CharacterEndSeason::Awake() {
  Character::Awake();
  SkinChanger* skin = SkinCharacter();
  GameManager* gm = GameManager::Instance();
  if (skin && gm) skin->ChangeNumber(gm->GetNumber(this, isPlayer));
  SetIsPlayer(isPlayer);
}

void CharacterEndSeason::Start() {
  Character::Start();
  Victory();
  if (eng::Animator* a = animator.Get()) {
    // The dance index is set before the trigger, so the animator already has it when the trigger
    // fires.
    a->SetInteger("RandomVictoryValue", eng::Random::Global().Range(0, TotalVictoryValue));
    a->SetTrigger("IsVictory");
  }
}

}  // namespace game
