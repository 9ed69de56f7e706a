// The tug level's game-state actions: preparation (position offer, then a tap starts), the pull, and
// the end (dances, the difficulty step, the helps leaving).
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/base_actions.h"
#include "flow/fsm_action.h"

namespace game {

class LevelModeTugManager;

/// PREPARATION: on entry the level is reset, the player placed and the position offer shown; a new
/// press on the field (not on a help, not while the offer is open) starts the pull.
class TugPrepareAction : public PreparationAction {
 public:
  TugPrepareAction(FSMState* owner, LevelModeTugManager* manager);
  std::string ToString() const override { return "GameTugPrepareAction"; }
  void OnEnter() override;

 protected:
  bool CheckStartCondition() override;

 private:
  eng::Ref<LevelModeTugManager> manager_;
};

/// IN_GAME: the bar starts, the joystick goes, the tugging loop plays; every frame one pull step.
class TugInGameAction : public FSMAction {
 public:
  TugInGameAction(FSMState* owner, LevelModeTugManager* manager);
  std::string ToString() const override { return "GameTugInGameAction"; }
  void OnEnter() override;
  void OnUpdate() override;

 private:
  eng::Ref<LevelModeTugManager> manager_;
};

/// END_GAME: the display goes, a team dances, a win narrows the next game's zone.
class TugEndGameAction : public FSMAction {
 public:
  TugEndGameAction(FSMState* owner, LevelModeTugManager* manager);
  std::string ToString() const override { return "GameTugEndGameAction"; }
  void OnEnter() override;

 private:
  eng::Ref<LevelModeTugManager> manager_;
};

}  // namespace game
