// Tug contestants: the figure, its collider and kinematic body, the parked rag doll, and the marker.
#include "content/tug/tug_contestants.h"

#include "characters/ragdoll_parking.h"
#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/characters/contestant_body.h"
#include "content/tug/tug_animator.h"
#include "data/game_layers.h"
#include "eng/anim/animator.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh_builder.h"
#include "modes/tug/character_tug.h"

namespace game::tug {
namespace {

// A gold arrow pointing down at the player's head, with a ring under it, seen from behind and above.
std::shared_ptr<eng::Mesh> MarkerMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kCoin);
    b.SetTransform(glm::mat4_cast(eng::Euler(180, 0, 0)));
    b.AddCone({0, 0, 0}, 0.3f, 0.45f, 12);
    b.SetTransform(glm::mat4(1.0f));
    b.AddCylinder({0, 0.35f, 0}, 0.13f, 0.4f, 10);
    return b.Build("tug player marker");
  }();
  return mesh;
}

}  // namespace

CharacterTug* BuildTugContestant(eng::Object& root, bool leftSide) {
  root.SetLayer(layers::kContestant);
  ContestantBody body = AddContestantBody(root);
  body.animator->SetController(TugAnimatorController());
  auto* box = root.AddComponent<eng::BoxCollider>();
  box->SetSize({0.6f, 1.7f, 0.5f});
  box->SetCenter({0, 0.85f, 0});
  auto* rigidbody = root.AddComponent<eng::Rigidbody>();
  rigidbody->SetIsKinematic(true);
  rigidbody->SetUseGravity(false);

  eng::Object* marker = eng::CreateObject("Indicator", &root);
  marker->GetTransform()->SetLocalPosition({0, 2.55f, 0});
  art::AddProp(*marker, "Arrow", MarkerMesh(), {0, 0, 0}, art::GlowMaterial());
  marker->SetActive(false);

  // On the rope the limbs only follow the animation; a fall brings them back.
  root.AddComponent<RagdollParking>();
  auto* c = root.AddComponent<CharacterTug>();
  c->isLeftSide = leftSide;
  c->boxCollider = box;
  c->ObjIndicator = marker;
  return c;
}

}  // namespace game::tug
