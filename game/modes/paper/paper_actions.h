// The paper-hit level's game-state actions: the prompt and the first tap, the taps of a throw and the
// clock, and the helps leaving at the end.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/fsm_action.h"

namespace game {

class LevelPaperHitController;

/// PREPARATION: the camera at its pre-start pose; the first touch on the field turns it to the first
/// guard and starts play.
class PaperPrepareAction : public FSMAction {
 public:
  PaperPrepareAction(FSMState* owner, LevelPaperHitController* manager);
  std::string ToString() const override { return "PaperPrepareAction"; }
  void OnEnter() override;
  void OnUpdate() override;

 private:
  eng::Ref<LevelPaperHitController> manager_;
  bool touched_ = false;
};

/// IN_GAME: the power tap, then the aiming tap, then the clock (not while a throw plays out).
class PaperInGameAction : public FSMAction {
 public:
  PaperInGameAction(FSMState* owner, LevelPaperHitController* manager);
  std::string ToString() const override { return "PaperInGameAction"; }
  void OnEnter() override;
  void OnUpdate() override;

 private:
  eng::Ref<LevelPaperHitController> manager_;
};

/// END_GAME: the helps leave the screen at once.
class PaperEndGameAction : public FSMAction {
 public:
  PaperEndGameAction(FSMState* owner, LevelPaperHitController* manager);
  std::string ToString() const override { return "PaperEndGameAction"; }
  void OnEnter() override;

 private:
  eng::Ref<LevelPaperHitController> manager_;
};

}  // namespace game
