// Fight contestants: figure, controller, knife, and the player's extras.
#include "content/fight/ntf_contestants.h"

#include <type_traits>

#include "characters/joystick_mover.h"
#include "characters/nav_mesh_mover.h"
#include "characters/shield.h"
#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/characters/contestant_body.h"
#include "content/fight/ntf_animator.h"
#include "data/game_layers.h"
#include "eng/anim/animator.h"
#include "eng/anim/humanoid_rig.h"
#include "eng/anim/ragdoll.h"
#include "eng/nav/nav_mesh_agent.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/character_controller.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/joystick.h"
#include "eng/ui/rect_transform.h"
#include "modes/fight/killing_knife.h"
#include "modes/fight/ntf_bot.h"
#include "modes/fight/ntf_player.h"

namespace game::fight {
namespace {

using eng::Vec3;

// Assembles fight contestants on a root object that the caller has already placed. BuildNTFBot and
// BuildNTFPlayer add their own mover first, then AddFigure gives both the same body, controller
// and knife and fills the fields they share. AddBlade makes the knife and the player's sword
// alike, as a trigger box carried by the hand. NTFPlayerTemplate wraps the player's builder so
// that it can be created by path.
KillingKnife* AddBlade(eng::Transform* hand, const std::shared_ptr<eng::Mesh>& mesh, float reach,
                       float length) {
  eng::Object* o = eng::CreateObject("Knife", hand->GetObject());
  o->GetTransform()->SetLocalPosition({0, -0.08f, 0.04f});
  o->GetTransform()->SetLocalEulerAngles({90, 0, 0});
  art::AddProp(*o, "Mesh", mesh);
  auto* body = o->AddComponent<eng::Rigidbody>();
  // Kinematic so the blade follows the hand bone and doesn't fall; as a trigger, its box reports
  // contact without pushing bodies.
  body->SetIsKinematic(true);
  auto* box = o->AddComponent<eng::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({0.08f, length, 0.04f});
  // The box starts at the grip and runs the full length along the blade's own y axis.
  box->SetCenter({0, length * 0.5f, 0});
  eng::Object* tip = eng::CreateObject("Blade", o);
  tip->GetTransform()->SetLocalPosition({0, length * 0.6f, 0});
  auto* knife = o->AddComponent<KillingKnife>();
  knife->blade = tip->GetTransform();
  knife->distanceAttack = reach;
  return knife;
}

// T must have the fields set at the end: controller, model, ragdoll, bodyBone and knife. The type
// also decides whether the body is made as the player's.
template <typename T>
T* AddFigure(eng::Object& root) {
  root.SetLayer(layers::kContestant);
  ContestantBodyOptions options;
  options.player = std::is_same_v<T, NTFPlayer>;
  ContestantBody body = AddContestantBody(root, options);
  body.animator->SetController(NTFAnimatorController());
  auto* controller = root.AddComponent<eng::CharacterController>();
  controller->SetRadius(0.38f);
  controller->SetHeight(1.8f);
  // A height of 1.8 around 0.92 puts the bottom of the capsule 0.02 above the root.
  controller->SetCenter({0, 0.92f, 0});
  controller->SetSkinWidth(0.05f);
  controller->SetStepOffset(0.3f);
  KillingKnife* knife =
      AddBlade(body.rig.bones[static_cast<size_t>(eng::Bone::HandR)], art::KnifeMesh(), 0.6f, 0.35f);
  auto* c = root.AddComponent<T>();
  c->controller = controller;
  c->model = body.model;
  c->ragdoll = body.ragdoll;
  c->bodyBone = body.rig.bones[static_cast<size_t>(eng::Bone::Chest)];
  c->knife = knife;
  return c;
}

std::shared_ptr<eng::Mesh> MarkerRingMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kCoin);
    b.AddTorus({0, 0.04f, 0}, 0.75f, 0.08f, 24, 6);
    return b.Build("fight player ring");
  }();
  return mesh;
}

}  // namespace

NTFBot* BuildNTFBot(eng::Object& root) {
  auto* agent = root.AddComponent<eng::NavMeshAgent>();
  // Slightly wider than the controller's 0.38, so paths leave room for the body.
  agent->SetRadius(0.4f);
  agent->SetHeight(1.8f);
  agent->SetStoppingDistance(0.5f);
  auto* mover = root.AddComponent<NavMeshMover>();
  // The speed is set on the mover and again on the contestant below; keep the two equal, here and
  // for the player.
  mover->speed = kBotSpeed;
  mover->rotationSpeed = 360.0f;
  auto* bot = AddFigure<NTFBot>(root);
  // Despite its name, this field takes the mover, not the agent component.
  bot->navMeshAgent = mover;
  bot->speed = kBotSpeed;
  return bot;
}

NTFPlayer* BuildNTFPlayer(eng::Object& root) {
  auto* mover = root.AddComponent<JoystickMover>();
  mover->rotationSpeed = 180.0f;
  mover->speed = kPlayerSpeed;
  auto* player = AddFigure<NTFPlayer>(root);
  player->speed = kPlayerSpeed;
  player->joystickMover = mover;
  eng::Object* offset = eng::CreateObject("CameraPosition", &root);
  // High and behind: the room around the player, near bots in view on a portrait screen.
  offset->GetTransform()->SetLocalPosition({0.0f, 13.0f, -8.5f});
  offset->GetTransform()->SetLocalRotation(eng::Euler(55.0f, 0.0f, 0.0f));
  player->cameraPosition = offset->GetTransform();
  eng::Object* ring = eng::CreateObject("Indicator", &root);
  art::AddProp(*ring, "Ring", MarkerRingMesh(), {0, 0, 0}, art::GlowMaterial());
  eng::Object* shield = eng::CreateObject("Shield", &root);
  shield->SetTag("Shield");
  shield->AddComponent<Shield>();
  eng::MeshRenderer* bubble =
      art::AddProp(*shield, "Bubble", art::ShieldMesh(), {0, 1.0f, 0.6f}, art::GlassMaterial());
  bubble->GetTransform()->SetLocalScale(Vec3(1.6f));
  // Switched off once it is complete; the player keeps the pointer, so it can be turned on later.
  shield->SetActive(false);
  player->shield = shield;
  // The sword hangs from the same hand bone, found through the knife's parent; without a knife
  // there is no sword and the list stays empty.
  if (KillingKnife* knife = player->knife.Get()) {
    eng::Transform* handBone = knife->GetTransform()->Parent();
    KillingKnife* sword = AddBlade(handBone, art::SwordMesh(), 1.6f, 0.9f);
    // Only the knife is active at the start. The sword reaches 1.6 against the knife's 0.6.
    sword->GetObject()->SetActive(false);
    player->swords.emplace_back(sword);
  }
  return player;
}

// Returns the same object on each call, which the manager relies on because it keeps the address.
const eng::Template& NTFPlayerTemplate() {
  static const eng::Template t{"Fight/Player", [](eng::Object& root) { BuildNTFPlayer(root); }};
  return t;
}

}  // namespace game::fight
