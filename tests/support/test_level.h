// A minimal level scene for flow tests: preparation ends when `go` is set; the result is decided by
// the test through EndGame.
#pragma once

#include <memory>

#include "flow/base_actions.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"

namespace game::test {

class WaitForGo : public PreparationAction {
 public:
  WaitForGo(FSMState* owner, const bool* go) : PreparationAction(owner), go_(go) {}
  bool CheckStartCondition() override { return *go_; }

 private:
  const bool* go_;
};

class TestLevel : public LevelManager {
 public:
  std::string TypeName() const override { return "TestLevel"; }
  LevelResult UpdateGameState() override { return LevelResult::NotDecided; }
  bool IsRevivable() override { return true; }
  static inline bool go = false;

 protected:
  void Awake() override {
    LevelManager::Awake();
    FSMState* prep = GameManager::Instance()->GameStateController().PreparationState();
    prepare_ = std::make_unique<WaitForGo>(prep, &go);
    prep->AddAction(prepare_.get());
  }
  void OnDestroy() override {
    if (GameManager* gm = GameManager::Instance()) {
      gm->GameStateController().PreparationState()->RemoveAction(prepare_.get());
    }
    LevelManager::OnDestroy();
  }

 private:
  std::unique_ptr<WaitForGo> prepare_;
};

}  // namespace game::test
