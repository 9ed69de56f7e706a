// A world with the systems contestants use, an in-memory settings store, a game manager with a number
// pool, and a small level to register with.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/character.h"
#include "content/characters/contestant_body.h"
#include "data/player_data_manager.h"
#include "eng/anim/animator_system.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/physics_system.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/pool/pool.h"
#include "eng/routine/routine_system.h"
#include "flow/game_manager.h"
#include "flow/level_manager.h"

namespace game::test {

/// A level whose result the test sets.
class TestLevel : public LevelManager {
 public:
  LevelResult UpdateGameState() override { return result_; }
  bool IsRevivable() override { return false; }
  void SetResult(LevelResult result) { result_ = result; }
};

class CharacterTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 50.0f;

  CharacterTest() {
    // The game manager loads the lobby when it starts: give it an empty one.
    world.SetBuildScenes({{"Main", [](eng::Scene&) {}}, {"Lobby", [](eng::Scene&) {}}});
    eng::PhysicsSystem::Install(world);
    eng::NavMeshSystem::Install(world);
    eng::AnimatorSystem::Install(world);
    eng::RoutineSystem::Install(world);
    eng::Pool::Install(world);
    world.BeginBuild();
    eng::Object* main = eng::CreateObject("GameManager");
    data = main->AddComponent<PlayerDataManager>();
    gm = main->AddComponent<GameManager>();
    gm->playerDataManager = data;
    gm->numberTextureCount = kNumbers;
    gm->keepDiagnosticLog = true;
    world.EndBuild();
    Frames(1);  // the game manager starts: the number pool fills
  }

  /// Starts a level so that characters register with it.
  TestLevel* Level() {
    if (!level) {
      level = eng::CreateObject("Level")->AddComponent<TestLevel>();
      Frames(1);
    }
    return level;
  }
  /// A static ground slab whose top is y = 0.
  eng::BoxCollider* Ground(eng::Vec3 center = {0, 0, 0}, eng::Vec2 size = {40, 40}) {
    eng::Object* o = eng::CreateObject("Ground");
    o->SetStatic(true);
    o->GetTransform()->SetPosition(center - eng::Vec3(0, 0.5f, 0));
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->SetSize({size.x, 1, size.y});
    return box;
  }
  /// A contestant built the way templates build them: the dressed body, then `T` (a Character).
  template <typename T>
  T* Contestant(const std::string& name, eng::Vec3 at = {0, 0, 0}, bool ragdoll = false,
                bool player = false) {
    world.BeginBuild();
    eng::Object* o = eng::CreateObject(name);
    o->GetTransform()->SetPosition(at);
    ContestantBodyOptions options;
    options.ragdoll = ragdoll;
    AddContestantBody(*o, options);
    T* character = o->AddComponent<T>();
    character->SetIsPlayer(player);
    world.EndBuild();
    return character;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }

  static constexpr int kNumbers = 20;

 private:
  /// An in-memory settings store, installed before the world and removed after it is gone.
  struct Store {
    Store() {
      auto opened = eng::KeyValueStore::OpenInMemory();
      EXPECT_TRUE(opened);
      store.emplace(std::move(opened).Value());
      eng::Preferences::Install(&*store);
    }
    ~Store() { eng::Preferences::Install(nullptr); }
    std::optional<eng::KeyValueStore> store;
  } store_;

 protected:
  eng::World world;
  PlayerDataManager* data = nullptr;
  GameManager* gm = nullptr;
  TestLevel* level = nullptr;
};

}  // namespace game::test
