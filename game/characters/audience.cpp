// Audience: the idle pick and the one cheer.
#include "characters/audience.h"

#include "eng/anim/animator.h"
#include "eng/core/random.h"
#include "flow/level_manager.h"

namespace game {

// Picks an idle once on creation, then checks the level's result on each update until it is a win;
// isWin is set before the triggers fire and blocks any second cheer.
void Audience::Awake() {
  CharacterLobby::Awake();
  if (eng::Animator* a = Animator()) a->SetInteger("RandomIdle", eng::Random::Global().Range(0, 10));
}

void Audience::Update() {
  if (isWin) return;
  const LevelManager* level = LevelManager::Instance();
  if (!level || level->Result() != LevelResult::Win) return;
  isWin = true;
  if (eng::Animator* a = Animator()) {
    a->SetTrigger("Win");
    a->SetInteger("RandomWin", eng::Random::Global().Range(0, 6));
  }
}

}  // namespace game
