// CandyPreparationAction: choosing a tin box — the first tap on one puts a random candy shape in it,
// sends the others away and starts the level.
#pragma once

#include <string>

#include "eng/core/handle.h"
#include "flow/base_actions.h"

namespace eng {
class Object;
}

namespace game {

class Candy;
class CandyLevelManager;
struct CandyTemplate;

/// Reads only new presses: a ray from the main camera through the pointer, up to kBoxRayLength, against
/// "Obstacle" (the boxes). The shape does not depend on the box. Taps that miss every box do nothing.
class CandyPreparationAction : public PreparationAction {
 public:
  static constexpr float kBoxRayLength = 50.0f;

  CandyPreparationAction(FSMState* owner, CandyLevelManager* level);
  std::string ToString() const override { return "CandyPreparationAction"; }

  void OnEnter() override;
  void OnExit() override;

  /// The drawn shape (null before the choice).
  const CandyTemplate* DrawnTemplate() const { return drawn_; }
  /// The copy placed in the chosen box.
  Candy* PickedCandy() const { return pickedCandy_.Get(); }
  /// Puts a random shape into `box` (one of the level's boxes) and sends the other boxes away.
  /// False when the level has no shapes.
  bool ChooseBox(eng::Object* box);

 protected:
  bool CheckStartCondition() override;

 private:
  eng::Ref<CandyLevelManager> level_;
  const CandyTemplate* drawn_ = nullptr;
  eng::Ref<Candy> pickedCandy_;
};

}  // namespace game
