// Glass-bridge contestants: figure, body, landing puff.
#include "content/glass/gs_contestants.h"

#include <type_traits>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/characters/contestant_body.h"
#include "content/glass/gs_animator.h"
#include "content/soldier_figures.h"
#include "data/game_layers.h"
#include "eng/anim/animator.h"
#include "eng/physics/capsule_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/particle_system.h"
#include "modes/glass/gs_bot.h"
#include "modes/glass/gs_player.h"
#include "modes/glass/gs_solider.h"

namespace game::glass {
namespace {

// Assembles the bridge's figures on a root object that the caller supplies. Bots and the player
// share one template, which adds the dressed body, physics, landing puff and finally the game
// component, then wires the parts into that component's fields. The player gets a camera node and
// a floor ring on top of that. The guard takes a separate path through the common soldier builder.
eng::ParticleSystem* LandingPuff(eng::Object& root) {
  eng::Object* o = eng::CreateObject("JumpLandFX", &root);
  o->GetTransform()->SetLocalEulerAngles({-90, 0, 0});
  eng::ParticleSettings s;
  s.loop = false;
  s.playOnAwake = false;
  s.duration = 0.5f;
  s.startLifetime = {0.3f, 0.5f};
  s.startSpeed = {2.0f, 4.0f};
  s.startSize = {0.12f, 0.22f};
  s.startColor = eng::Color(0.85f, 0.97f, 1.0f, 0.9f);
  s.startColorAlt = eng::Color::White();
  // With no steady rate, the particles come from the burst alone; looping and play-on-awake are
  // off too, so each puff has to be started through JumpLandFX.
  s.rateOverTime = 0;
  s.bursts = {{0.0f, 14, 1, 0.1f}};
  s.shape = eng::ParticleShape::Cone;
  s.shapeAngle = 80;
  s.shapeRadius = 0.4f;
  return o->AddComponent<eng::ParticleSystem>(s);
}

// T is the game component to add and also decides the body's player option at compile time. The
// component goes on last and its fields are filled after AddComponent returns, so code that runs
// during the add can't rely on rigidbody or JumpLandFX.
template <typename T>
T* AddFigure(eng::Object& root) {
  root.SetLayer(layers::kContestant);
  ContestantBodyOptions options;
  options.ragdoll = false;
  options.player = std::is_same_v<T, GSPlayer>;
  ContestantBody body = AddContestantBody(root, options);
  body.animator->SetController(GSAnimatorController());
  auto* rb = root.AddComponent<eng::Rigidbody>();
  // While kinematic, the body is moved by code and not by forces or gravity; the mass and the
  // frozen rotation matter once that is switched off.
  rb->SetIsKinematic(true);
  rb->SetMass(60.0f);
  rb->SetFreezeRotation(true);
  auto* capsule = root.AddComponent<eng::CapsuleCollider>();
  capsule->SetRadius(0.35f);
  capsule->SetHeight(1.8f);
  // Half of the 1.8 height, which puts the capsule's bottom at the root's origin: the root stands
  // at the feet.
  capsule->SetCenter({0, 0.9f, 0});
  eng::ParticleSystem* puff = LandingPuff(root);
  auto* c = root.AddComponent<T>();
  c->rigidbody = rb;
  c->JumpLandFX = puff;
  return c;
}

// One mesh shared by every caller. The ring's 0.62 radius keeps it clear of the 0.35 capsule.
std::shared_ptr<eng::Mesh> MarkerRingMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kCoin);
    b.AddTorus({0, 0.05f, 0}, 0.62f, 0.07f, 24, 6);
    return b.Build("bridge player ring");
  }();
  return mesh;
}

}  // namespace

GSBot* BuildGSBot(eng::Object& root) {
  return AddFigure<GSBot>(root);
}

GSPlayer* BuildGSPlayer(eng::Object& root) {
  auto* player = AddFigure<GSPlayer>(root);
  eng::Object* offset = eng::CreateObject("CameraPosition", &root);
  // Behind, above and looking down the bridge, so both panels of the next rows are in view.
  offset->GetTransform()->SetLocalPosition({0.0f, 7.5f, -9.0f});
  // Looking 32 degrees down from 7.5 up, the view's centre meets the root's floor level about 12
  // units ahead of the node, 3 in front of the player.
  offset->GetTransform()->SetLocalRotation(eng::Euler(32.0f, 0.0f, 0.0f));
  player->cameraPosition = offset->GetTransform();
  eng::Object* ring = eng::CreateObject("Indicator", &root);
  art::AddProp(*ring, "Ring", MarkerRingMesh(), {0, 0, 0}, art::GlowMaterial());
  return player;
}

// The downcast relies on BuildSoldier returning the component that the callback added, which is a
// GSSolider.
GSSolider* BuildGSSolider(eng::Object& root) {
  Soldier* s = BuildSoldier(root, art::GuardRank::Square, nullptr,
                            [](eng::Object& o) -> Soldier* { return o.AddComponent<GSSolider>(); });
  return static_cast<GSSolider*>(s);
}

}  // namespace game::glass
