// AnimatorEvent: throw and slap.
#include "modes/paper/animator_event.h"

#include "eng/core/log.h"
#include "flow/sound_manager.h"
#include "modes/paper/character_paper_hit.h"
#include "modes/paper/level_paper_hit_controller.h"

namespace game {

// Routes animation events by function name, so the strings must match those in the clips; other
// names are ignored. A throw goes to the character, a slap to the current level.
void AnimatorEvent::OnAnimationEvent(const eng::AnimationEvent& event) {
  if (event.functionName == "ThrowPaper") {
    ThrowPaper();
  } else if (event.functionName == "SlapHit") {
    SlapHit();
  }
}

void AnimatorEvent::ThrowPaper() {
  eng::Log::Info("throwww ");
  if (CharacterPaperHit* c = character.Get()) c->Throw();
}

void AnimatorEvent::SlapHit() {
  eng::Log::Info("throwww ");
  // The sound below does not depend on this call, so a slap is heard even without a level.
  if (LevelPaperHitController* level = LevelPaperHitController::Instance()) level->SoldierHit();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayFxSound(SoundManager::GameSound::Slap);
}

}  // namespace game
