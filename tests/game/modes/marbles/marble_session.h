// A whole headless game around one marble yard: the game controller, the UI root and the lobby, then the
// level, driven through the shared game states and the same pointer input a person uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "autoplay/autoplay_input.h"
#include "autoplay/headless_session.h"
#include "content/marbles/marble_scenes.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/physics/physics.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/local_services.h"
#include "eng/platform/preferences.h"
#include "eng/render/camera.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/marbles/level_marble_manager.h"
#include "modes/marbles/marble.h"
#include "services/ad_overlay_presenter.h"

namespace game::test {

class MarbleSession : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    world_ = std::make_unique<eng::World>();
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(11);
    autoplay::InstallHeadlessSystems(*world_, false);
    const marbles::MarbleVariant v = marbles::MarbleYard();
    world_->SetBuildScenes(autoplay::HeadlessBuildList(
        {{v.name, [v](eng::Scene& scene) { marbles::BuildMarbleScene(scene, v); }}}));
    world_->LoadSceneNow(0);
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 8.0f));
    // Until the splash screen has gone, it takes every touch.
    Run(5.0f);
  }
  void TearDown() override {
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  GameManager& Gm() { return *GameManager::Instance(); }
  bool In(GameState s) {
    const FSMState* current = Gm().GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  bool RunUntil(GameState s, float limit) {
    for (float t = 0; t < limit && !In(s); t += kFrame) world_->Frame(kFrame);
    return In(s);
  }
  void Run(float seconds) { world_->Advance(seconds, kFrame); }

  /// Closes the start-of-level advert if one shows (it pauses the game as on a phone).
  static void CloseAdverts() {
    eng::LocalServices* services = eng::LocalServices::Installed();
    if (auto* ad = services ? dynamic_cast<AdOverlayPresenter*>(services->ActivePresenter()) : nullptr;
        ad && ad->IsPresenting())
      ad->Close();
  }
  /// PLAY in the lobby until the yard waits for the first touch.
  LevelMarbleManager* Load() {
    Gm().LoadLevel();
    EXPECT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
    for (float t = 0; t < 0.5f; t += kFrame) {
      CloseAdverts();
      world_->Frame(kFrame);
    }
    return LevelMarbleManager::Instance();
  }
  /// Where `world` shows in the window.
  static eng::Vec2 Screen(const eng::Vec3& world) {
    const eng::Vec3 p = eng::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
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

  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_;
  autoplay::AutoplayInput input_;
};

}  // namespace game::test
