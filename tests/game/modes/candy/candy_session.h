// A whole headless game around one candy room: the game controller, the UI root and the lobby, then the
// level, driven through the shared game states and the same pointer input a person uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "autoplay/headless_session.h"
#include "content/candy/candy_scenes.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/input/input_system.h"
#include "eng/input/scripted_input.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/local_services.h"
#include "eng/platform/preferences.h"
#include "eng/render/camera.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/candy/candy.h"
#include "modes/candy/candy_in_game_action.h"
#include "modes/candy/candy_level_manager.h"
#include "services/ad_overlay_presenter.h"

namespace game::test {

class CandySession : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  static candy::CandyVariant Room() {
    candy::CandyVariant v = candy::CandyTable();
    v.name = "Candy_Test";
    v.gameTime = 40.0f;
    return v;
  }

  void SetUp() override { Open(Room()); }
  void TearDown() override {
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  void Open(const candy::CandyVariant& variant) {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(9);
    autoplay::InstallHeadlessSystems(*world_, false);
    candy::CandyVariant v = variant;
    world_->SetBuildScenes(autoplay::HeadlessBuildList(
        {{v.name, [v](eng::Scene& scene) { candy::BuildCandyScene(scene, v); }}}));
    world_->LoadSceneNow(0);
    ASSERT_TRUE(RunUntil(GameState::LOBBY, 3.0f));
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
  eng::ScriptedInput& Script() { return eng::InputSystem::Get()->UseScripted(); }
  /// Where `world` shows in the window.
  static eng::Vec2 Screen(const eng::Vec3& world) {
    const eng::Vec3 p = eng::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  /// Closes the start-of-level advert if one shows (it pauses the game as on a phone).
  static void CloseAdverts() {
    eng::LocalServices* services = eng::LocalServices::Installed();
    if (auto* ad = services ? dynamic_cast<AdOverlayPresenter*>(services->ActivePresenter()) : nullptr;
        ad && ad->IsPresenting())
      ad->Close();
  }
  /// Loads the level and waits for the box choice.
  CandyLevelManager* Load() {
    Gm().LoadLevel();
    EXPECT_TRUE(RunUntil(GameState::PREPARATION, 3.0f));
    world_->Advance(0.3f, kFrame);
    CloseAdverts();
    world_->Advance(0.1f, kFrame);
    return CandyLevelManager::Instance();
  }
  /// Loads the level, taps the first tin and waits until the candy can be cut.
  CandyLevelManager* Play() {
    CandyLevelManager* level = Load();
    if (!level) return nullptr;
    Script().Tap(Screen(level->boxes.front()->GetTransform()->Position() + eng::Vec3(0, 0.1f, 0)));
    EXPECT_TRUE(RunUntil(GameState::IN_GAME, 1.0f));
    for (float t = 0; t < 3.0f && !level->InGameAction()->IsDoneSettingUp(); t += kFrame)
      world_->Frame(kFrame);
    EXPECT_TRUE(level->InGameAction()->IsDoneSettingUp());
    CloseAdverts();
    return level;
  }
  /// The pieces of the picked candy that are (not) part of the shape and still intact.
  static std::vector<CandyPiece*> Intact(const Candy& candy, bool inside) {
    std::vector<CandyPiece*> out;
    for (const auto& ref : candy.candyPieces) {
      if (CandyPiece* p = ref.Get(); p && p->IsInside() == inside && !p->IsCracked()) out.push_back(p);
    }
    return out;
  }
  /// Cracks intact outside pieces until `left` remain.
  static void CrackOutsideDownTo(const Candy& candy, int left) {
    std::vector<CandyPiece*> outside = Intact(candy, false);
    for (int i = 0; i + left < static_cast<int>(outside.size()); ++i)
      outside[static_cast<size_t>(i)]->Crack();
  }

  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_;
};

}  // namespace game::test
