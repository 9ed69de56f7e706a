// A small red-light field for tests: the level controller, a doll with clips of known lengths, the
// ground, a finish line, and contestants whose motion the test decides. No game controller: a driver
// runs the in-game action every frame, as the in-game state would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "autoplay/headless_session.h"
#include "content/redlight/rlgl_props.h"
#include "data/game_layers.h"
#include "eng/audio/audio_clip.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/scene.h"
#include "eng/core/time.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/layer_mask.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/pool/pool.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace game::test {

/// A contestant whose motion the test sets; counts the hits that took effect.
template <typename Base>
class Probe : public Base {
 public:
  bool moving = false;
  int hits = 0;
  bool IsInMotion() const override { return moving || Base::IsInMotion(); }
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform* hitTransform) override {
    const bool took = Base::Damage(attacker, force, position, hitTransform);
    if (took) ++hits;
    return took;
  }
};
using ProbeBot = Probe<RLGLCharacter>;
using ProbePlayer = Probe<RLGLPlayer>;

/// Runs the level's in-game action every frame.
class ActionDriver : public eng::Behaviour {
 public:
  bool entered = false;

 protected:
  void Update() override {
    RLGLManager* level = RLGLManager::Instance();
    RLGLAction* action = level ? level->Action() : nullptr;
    if (!action) return;
    if (!entered) {
      entered = true;
      action->OnEnter();
    }
    action->OnUpdate();
  }
};

class RedLightField : public ::testing::Test {
 protected:
  /// Length of the doll's turn and of its one phrase, seconds.
  static constexpr float kRotation = 1.2f;
  static constexpr float kPhrase = 3.0f;
  static constexpr float kFinishZ = 40.0f;
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(11);
    autoplay::InstallHeadlessSystems(*world_, false);
    scene_ = &world_->CreateScene("RedLightTest");
    world_->SetActiveScene(scene_);
  }
  void TearDown() override {
    world_.reset();
    eng::Preferences::Install(nullptr);
  }

  /// Builds the level: everything made inside `extra` wakes with it (contestants register then).
  RLGLManager* MakeLevel(const std::function<void()>& extra = {}, float gameTime = 60.0f) {
    world_->BeginBuild();
    eng::Object* o = scene_->CreateObject("RLGLManager");
    manager_ = o->AddComponent<RLGLManager>();
    manager_->rule.gameTime = gameTime;
    manager_->rule.redTime = eng::Curve::Constant(2.0f);
    manager_->isRandomPlayerPosition = false;
    eng::Object* finish = scene_->CreateObject("Finish");
    finish->GetTransform()->SetPosition({0, 0, kFinishZ});
    manager_->finishLine = finish->GetTransform();

    eng::Object* ground = scene_->CreateObject("Ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 20});
    ground->AddComponent<eng::BoxCollider>()->SetSize({60, 1, 120});

    eng::Object* dollRoot = scene_->CreateObject("Doll");
    dollRoot->GetTransform()->SetPosition({0, 0, kFinishZ + 10});
    eng::Object* head = eng::CreateObject("Head", dollRoot);
    head->GetTransform()->SetLocalPosition({0, 6, 0});
    doll_ = dollRoot->AddComponent<Doll>();
    doll_->Head = head->GetTransform();
    doll_->timeDelayEachKill = 0.3f;
    doll_->clips = {nullptr, eng::AudioClip::Silent("rotation", kRotation),
                    eng::AudioClip::Silent("scan", 1.0f), eng::AudioClip::Silent("shoot", 0.2f),
                    eng::AudioClip::Silent("sing2", 0.5f)};
    doll_->singClips = {eng::AudioClip::Silent("phrase", kPhrase)};
    doll_->singClipsLength = {kPhrase};
    doll_->singIndexChances = eng::Curve::Constant(0.0f);
    doll_->bullet = &redlight::BulletTemplate();
    doll_->dollSing = eng::CreateObject("Sing", dollRoot)->AddComponent<eng::AudioSource>();
    doll_->dollLaugh = eng::CreateObject("Laugh", dollRoot)->AddComponent<eng::AudioSource>();
    manager_->doll = doll_;
    driver_ = scene_->CreateObject("Driver")->AddComponent<ActionDriver>();
    if (extra) extra();
    world_->EndBuild();
    return manager_;
  }

  /// A contestant capsule on layer 7 at `position` (call inside MakeLevel's `extra`, or on its own).
  template <typename T = ProbeBot>
  T* AddContestant(const eng::Vec3& position, const char* name = "Probe") {
    eng::Object* o = scene_->CreateObject(name);
    o->SetLayer(game::layers::kContestant);
    o->GetTransform()->SetPosition(position);
    auto* controller = o->AddComponent<eng::CharacterController>();
    controller->SetRadius(0.4f);
    controller->SetHeight(1.8f);
    controller->SetCenter({0, 0.92f, 0});
    eng::Object* chest = eng::CreateObject("Chest", o);
    chest->GetTransform()->SetLocalPosition({0, 1.2f, 0});
    T* c = o->AddComponent<T>();
    c->bodyBone = chest->GetTransform();
    return c;
  }

  /// A block of the obstacle layer centred at `center`.
  eng::Object* AddObstacle(const eng::Vec3& center, const eng::Vec3& size) {
    eng::Object* o = scene_->CreateObject("Obstacle");
    o->SetLayer(game::layers::kObstacle);
    o->GetTransform()->SetPosition(center);
    o->AddComponent<eng::BoxCollider>()->SetSize(size);
    return o;
  }

  /// Whether the contestant died (its object is removed at the end of the frame it dies in).
  template <typename T>
  static bool Dead(const eng::Ref<T>& c) {
    return !c || c->IsDead();
  }
  RLGLAction& Action() { return *manager_->Action(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(kFrame);
  }
  /// Frames until `done` holds; false after `limit` seconds.
  template <typename Pred>
  bool RunUntil(Pred done, float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return true;
      world_->Frame(kFrame);
    }
    return done();
  }
  /// Runs to the first frame of red light.
  bool RunToRed(float limit = 15.0f) {
    return RunUntil([&] { return Action().IsRedLight(); }, limit);
  }
  int BulletsOut() { return eng::Pool::Current()->SpawnedCount(redlight::BulletTemplate()); }

  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  std::unique_ptr<eng::World> world_ = std::make_unique<eng::World>();
  eng::Scene* scene_ = nullptr;
  RLGLManager* manager_ = nullptr;
  Doll* doll_ = nullptr;
  ActionDriver* driver_ = nullptr;
};

}  // namespace game::test
