// A whole headless game around one marble yard: the game controller, the UI root and the lobby, then the
// level, driven through the shared game states and the same pointer input a person uses.
#pragma once

#include "../level_session.h"
#include "autoplay/autoplay_input.h"
#include "content/marbles/marble_scenes.h"
#include "eng/core/object.h"
#include "eng/physics/physics.h"
#include "modes/marbles/level_marble_manager.h"
#include "modes/marbles/marble.h"

namespace game::test {

class MarbleSession : public LevelSession {
 protected:
  void SetUp() override {
    seed_ = 11;
    OpenWith({LevelScene(marbles::MarbleYard(), marbles::BuildMarbleScene)},
             LevelConstraint({2, 2, 2, 2, 2, 2, 2, 2}), GameState::LOBBY, 8.0f);
    // Until the splash screen has gone, it takes every touch.
    Run(5.0f);
  }
  /// PLAY in the lobby until the yard waits for the first touch.
  LevelMarbleManager* Load() {
    EnterPreparation();
    for (float t = 0; t < 0.5f; t += kFrame) {
      CloseAdverts();
      world_->Frame(kFrame);
    }
    return LevelMarbleManager::Instance();
  }
  /// The ground point under window pixel `at` (the aim's own ray), or false.
  static bool Ground(const LevelMarbleManager& level, eng::Vec2 at, eng::Vec3& point) {
    const eng::ViewRay ray = level.AimCamera()->ScreenPointToRay(at);
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray.origin, ray.direction, hit, eng::Physics::kInfinity, level.layerMark,
                               eng::QueryTriggerInteraction::Ignore))
      return false;
    point = hit.point;
    return true;
  }
  /// A person's flick: down at `from`, dragged over a few frames to `to`, up there.
  void Flick(eng::Vec2 from, eng::Vec2 to) {
    input_.Press(from);
    Run(2 * kFrame);
    for (int i = 1; i <= 4; ++i) {
      input_.MoveTo(from + (to - from) * (static_cast<float>(i) / 4.0f));
      Run(kFrame);
    }
    input_.Release();
    Run(2 * kFrame);
  }
  /// Waits until every thrown marble is at rest (or `limit` passes).
  void Settle(const LevelMarbleManager& level, float limit = 6.0f) {
    const auto resting = [&] {
      for (const auto& ref : level.listMarbleThrow) {
        if (const Marble* m = ref.Get(); m && !m->IsStop()) return false;
      }
      return true;
    };
    for (float t = 0; t < limit && !(t > 0.2f && resting()); t += kFrame) world_->Frame(kFrame);
  }

  autoplay::AutoplayInput input_;
};

}  // namespace game::test
