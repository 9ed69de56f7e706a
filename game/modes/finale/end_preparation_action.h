// EndPreparationAction: the finale's preparation — hides the lobby panel and lets play start at once.
#pragma once

#include <string>

#include "flow/base_actions.h"

namespace game {

class EndPreparationAction : public PreparationAction {
 public:
  using PreparationAction::PreparationAction;
  std::string ToString() const override { return "EndPreparationAction"; }
  /// Hides the lobby panel.
  void OnEnter() override;

 protected:
  /// Always true: the ceremony has nothing to wait for.
  bool CheckStartCondition() override { return true; }
};

}  // namespace game
