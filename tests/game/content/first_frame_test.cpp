// The first frame a level shows: the loading cover lifts onto the level's own camera pose, in every
// game, with no frame of the pose the camera had before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/headless_session.h"
#include "content/level_scenes.h"
#include "data/level_type.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/transform.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FirstFrame : public ::testing::TestWithParam<LevelType> {
 protected:
  void TearDown() override {
    // The world goes first, while the preferences it may still use are installed, and only then is
    // the store taken out.
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  // The state machine may have no current state yet during start-up, which counts as not being in
  // the state asked for.
  bool In(GameState s) const {
    const FSMState* current = GameManager::Instance()->GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }

  // Declared before the world, so it is destroyed after it.
  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_;
};

struct Pose {
  eng::Vec3 position{0.0f};
  eng::Quat rotation{1, 0, 0, 0};
};

Pose CameraPose() {
  const eng::Component* camera = GameManager::Instance()->MainCamera();
  return camera ? Pose{camera->GetTransform()->Position(), camera->GetTransform()->Rotation()} : Pose{};
}

// Boots to the lobby, loads the level, and runs frames until the cover is off. The pose of that
// frame is compared with the next one, so a camera that snaps into place a frame late shows up as
// a jump.
TEST_P(FirstFrame, TheLoadingCoverLiftsOntoTheLevelsCameraPose) {
  eng::SceneDef level;
  for (const LevelSceneSet& set : ShippedLevelScenes()) {
    // Takes the first variant. If no set matches, the scene keeps an empty build function and the
    // assert below stops the test.
    if (set.type == GetParam() && !set.variants.empty()) level = set.variants.front();
  }
  ASSERT_TRUE(level.build) << "no shipped scene of this type";

  world_ = std::make_unique<eng::World>();
  eng::Preferences::Install(&store_);
  eng::Random::Global().Seed(3);
  autoplay::InstallHeadlessSystems(*world_, true);
  world_->SetBuildScenes(autoplay::HeadlessBuildList({level}));
  world_->LoadSceneNow(0);
  // Gives up after 3 s of game time, about 180 frames, so a stuck start fails instead of hanging.
  for (float t = 0; t < 3.0f && !In(GameState::LOBBY); t += kFrame) world_->Frame(kFrame);
  ASSERT_TRUE(In(GameState::LOBBY));
  auto* ui = dynamic_cast<UiController*>(GameManager::Instance()->GetUi());
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(ui->Loading);

  GameManager::Instance()->LoadLevel();
  // Frames are drawn at the end of World::Frame: the first one without the cover is the first one the
  // player sees of the level.
  bool shown = false;
  for (float t = 0; t < 5.0f && !shown; t += kFrame) {
    world_->Frame(kFrame);
    // A hidden cover is not enough, as it may also be hidden before the level exists, so the level
    // manager is required too.
    shown = GameManager::Instance()->GetLevelManager() && !ui->Loading->ActiveSelf();
  }
  ASSERT_TRUE(shown);
  const Pose first = CameraPose();
  world_->Frame(kFrame);
  const Pose next = CameraPose();
  EXPECT_LT(glm::length(first.position - next.position), 1e-3f)
      << "first (" << first.position.x << ", " << first.position.y << ", " << first.position.z << ") then ("
      << next.position.x << ", " << next.position.y << ", " << next.position.z << ")";
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // of 0.99999 corresponds to a turn of about half a degree.
  EXPECT_GT(std::abs(glm::dot(first.rotation, next.rotation)), 0.99999f);
}

std::vector<LevelType> ShippedTypes() {
  std::vector<LevelType> types;
  for (const LevelSceneSet& set : ShippedLevelScenes()) types.push_back(set.type);
  return types;
}

// The level type's name becomes part of the test's name, so names must be unique and limited to
// characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(EveryGame, FirstFrame, ::testing::ValuesIn(ShippedTypes()),
                         [](const auto& info) { return std::string(LevelTypeName(info.param)); });

}  // namespace
}  // namespace game
