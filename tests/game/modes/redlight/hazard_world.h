// A world for the red-light hazards: the engine systems they use, an in-memory settings store, a
// red-light level to register with, ground, contestants built as the fields build them, and a probe
// that counts the hits it takes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/headless_session.h"
#include "characters/i_damagable.h"
#include "content/redlight/rlgl_contestants.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "modes/redlight/rlgl_bot.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"

namespace game::test {

/// A root that takes damage and remembers every hit.
class HitProbe : public eng::Behaviour, public IDamagable {
 public:
  struct Hit {
    eng::Object* attacker;
    eng::Vec3 force;
    eng::Vec3 position;
  };
  HitProbe() { SetCallbacks(0); }
  bool Damage(eng::Object* attacker, const eng::Vec3& force, const eng::Vec3& position,
              eng::Transform*) override {
    hits.push_back({attacker, force, position});
    return accept;
  }
  std::vector<Hit> hits;
  bool accept = true;
};

class HazardWorld : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 50.0f;

  HazardWorld() { autoplay::InstallHeadlessSystems(world, false); }

  /// The red-light level (made on first use, so contestants made later register with it).
  RLGLManager* Level() {
    if (!level) {
      world.BeginBuild();
      level = eng::CreateObject("RLGLManager")->AddComponent<RLGLManager>();
      world.EndBuild();
    }
    return level;
  }
  /// A static ground slab whose top is y = 0.
  eng::BoxCollider* Ground(eng::Vec2 size = {60, 60}) {
    eng::Object* o = eng::CreateObject("Ground");
    o->SetStatic(true);
    o->GetTransform()->SetPosition({0, -0.5f, 0});
    auto* box = o->AddComponent<eng::BoxCollider>();
    box->SetSize({size.x, 1, size.y});
    return box;
  }
  /// A bot built as the fields build them, under `group` when given (the fields keep their crowd
  /// under a field object).
  RLGLBot* Bot(const std::string& name, eng::Vec3 at, eng::Object* group = nullptr) {
    Level();
    world.BeginBuild();
    eng::Object* o = eng::CreateObject(name, group);
    o->GetTransform()->SetPosition(at);
    RLGLBot* bot = redlight::BuildBot(*o, redlight::BotTuning{});
    world.EndBuild();
    return bot;
  }
  RLGLPlayer* Player(eng::Vec3 at) {
    Level();
    world.BeginBuild();
    eng::Object* o = eng::CreateObject("Player");
    o->GetTransform()->SetPosition(at);
    RLGLPlayer* player = redlight::BuildPlayer(*o);
    world.EndBuild();
    return player;
  }
  /// A probe root at `at` with one box collider per offset (each 0.5 units), on `layer`, with a
  /// kinematic body so triggers hear it.
  HitProbe* Probe(eng::Vec3 at, std::vector<eng::Vec3> offsets = {{0, 0, 0}}, int layer = 7) {
    eng::Object* root = eng::CreateObject("Probe");
    root->SetLayer(layer);
    root->GetTransform()->SetPosition(at);
    root->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    for (const eng::Vec3& off : offsets) {
      eng::Object* part = eng::CreateObject("Part", root);
      part->SetLayer(layer);
      part->GetTransform()->SetLocalPosition(off);
      part->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.5f));
    }
    return root->AddComponent<HitProbe>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }
  void Seconds(float s) { world.Advance(s, kDt); }

 private:
  // An in-memory settings store, installed before the world is made and taken away after it is gone.
  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  struct Installed {
    explicit Installed(eng::KeyValueStore* store) { eng::Preferences::Install(store); }
    ~Installed() { eng::Preferences::Install(nullptr); }
  } installed_{&store_};

 protected:
  eng::World world;
  RLGLManager* level = nullptr;
};

}  // namespace game::test
