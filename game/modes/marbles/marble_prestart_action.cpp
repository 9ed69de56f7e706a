// MarblePrestartAction: the first touch and the frames before it.
#include "modes/marbles/marble_prestart_action.h"

#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/input/input.h"
#include "modes/marbles/level_marble_manager.h"

namespace game {

// Runs the level's frame during preparation too, through the same OnUpdateInGame that play uses,
// while a pointer press meets the start condition.
MarblePrestartAction::MarblePrestartAction(FSMState* owner, LevelMarbleManager* level)
    : PreparationAction(owner), level_(level) {}

void MarblePrestartAction::OnEnter() {
  PreparationAction::OnEnter();
  eng::Log::Info("prestart marble");
}

bool MarblePrestartAction::CheckStartCondition() {
  if (!eng::Input::PointerPressed()) return false;
  if (LevelMarbleManager* level = level_.Get()) {
    // Hiding the hint is a side effect of this test, so calling it just to ask would also hide the
    // hint.
    if (eng::Object* tut = level->ObjTut.Get()) tut->SetActive(false);
  }
  return true;
}

void MarblePrestartAction::OnUpdate() {
  PreparationAction::OnUpdate();
  if (LevelMarbleManager* level = level_.Get()) level->OnUpdateInGame();
}

}  // namespace game
