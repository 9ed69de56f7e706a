// AnimatorEvent: hands the paper-hit player's animation events to the game — the paper leaving the hand
// in the throw, the slap landing.
#pragma once

#include <string>

#include "eng/anim/animator.h"
#include "eng/core/component.h"
#include "eng/core/handle.h"

namespace game {

class CharacterPaperHit;

/// On the player's animated model. Events: "ThrowPaper" and "SlapHit".
class AnimatorEvent : public eng::Behaviour, public eng::AnimationEventReceiver {
 public:
  AnimatorEvent() { SetCallbacks(0); }
  std::string TypeName() const override { return "AnimatorEvent"; }

  eng::Ref<CharacterPaperHit> character;

  void ThrowPaper();
  void SlapHit();
  void OnAnimationEvent(const eng::AnimationEvent& event) override;
};

}  // namespace game
