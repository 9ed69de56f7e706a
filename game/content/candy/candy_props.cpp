// Candy level props.
#include "content/candy/candy_props.h"
#include "data/game_layers.h"

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/candy/candy_sounds.h"
#include "eng/audio/audio_source.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/particle_system.h"
#include "eng/render/trail_renderer.h"
#include "modes/candy/candy_lick_animation.h"
#include "modes/candy/candy_lid.h"
#include "modes/candy/cutting_knife.h"

namespace game::candy {
namespace {

using eng::Color;
using eng::Vec3;

const std::shared_ptr<eng::Mesh>& TongueMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetSmooth(true);
    b.SetColor(Color::FromHex(0xFF6F91));
    b.AddEllipsoid({0, 0, 0.32f}, {0.36f, 0.09f, 0.7f}, 14, 8);
    b.SetColor(Color::FromHex(0xE0486F));
    b.AddEllipsoid({0, 0.035f, 0.34f}, {0.04f, 0.03f, 0.5f}, 6, 4);
    return b.Build("tongue");
  }();
  return mesh;
}

}  // namespace

CandyLid* BuildTinBox(eng::Object& root) {
  root.SetLayer(layers::kObstacle);
  art::AddProp(root, "Tin", art::TinBoxMesh());
  auto* box = root.AddComponent<eng::BoxCollider>();
  // Centred at half its height, the collider spans y 0 to 0.22, slightly above the 0.19 rim.
  box->SetSize({0.64f, 0.22f, 0.48f});
  box->SetCenter({0, 0.11f, 0});
  // What loose pieces land on.
  eng::Object* bottom = eng::CreateObject("Bottom", &root);
  // The floor is a separate object because the root, with its own collider, is already on the
  // obstacle layer.
  bottom->SetLayer(eng::layers::kDefault);
  bottom->AddComponent<eng::BoxCollider>()->SetSize({0.58f, 0.01f, 0.43f});
  bottom->GetTransform()->SetLocalPosition({0, 0.005f, 0});
  eng::Object* lid = eng::CreateObject("Lid", &root);
  // Hinged on the far edge and reaching back over the tin, so it swings away from the camera.
  lid->GetTransform()->SetLocalPosition({0, kTinRim, 0.235f});
  lid->GetTransform()->SetLocalEulerAngles({0, 180, 0});
  art::AddProp(*lid, "Mesh", art::TinLidMesh());
  auto* candyLid = root.AddComponent<CandyLid>();
  candyLid->lid = lid->GetTransform();
  // The yaw repeats the closed lid's 180, so between the two poses only the pitch changes, from 0
  // to 115 degrees about the hinge.
  candyLid->openAngles = {115.0f, 180.0f, 0.0f};
  return candyLid;
}

// Nested objects split the work: the root leans and scales, Knife is the part that pokes, Needle
// turns the mesh to the poking axis, and Tip carries the trail and crumbs along.
CuttingKnife* BuildNeedle(eng::Object& root) {
  // The needle's local z points into the candy; it leans back towards the camera a little.
  root.GetTransform()->SetLocalEulerAngles({62, -20, 0});
  root.GetTransform()->SetLocalScale(Vec3(0.35f));
  eng::Object* knife = eng::CreateObject("Knife", &root);
  eng::Object* model = eng::CreateObject("Needle", knife);
  // The tip hovers the poke's depth over the target while resting.
  model->GetTransform()->SetLocalPosition({0, 0, -CuttingKnife::kPokeDepth});
  // The mesh points down -Y; turning it -90 degrees about x brings the point to +Z, the poking
  // direction.
  model->GetTransform()->SetLocalEulerAngles({-90, 0, 0});
  // Scaled on the mesh's own child, so Tip is not enlarged with it; together with the root's 0.35
  // the pin is drawn at 0.56 of its modelled size.
  art::AddProp(*model, "Mesh", art::NeedleMesh())->GetTransform()->SetLocalScale(Vec3(1.6f));

  // Needs no offset, as the mesh has its point at its origin and scaling leaves that spot in
  // place.
  eng::Object* tip = eng::CreateObject("Tip", model);
  auto* trail = tip->AddComponent<eng::TrailRenderer>();
  trail->SetTime(0.35f);
  trail->SetWidths(0.012f, 0.0f);
  trail->SetColors(Color::FromHex(0xFFF6D8), Color(1, 0.95f, 0.8f, 0));
  trail->SetMinVertexDistance(0.004f);
  trail->SetEmitting(false);

  eng::ParticleSettings crumbs;
  crumbs.loop = false;
  crumbs.playOnAwake = false;
  crumbs.duration = 0.3f;
  // With no steady rate, crumbs come only from the burst at the start of a play.
  crumbs.rateOverTime = 0;
  crumbs.bursts = {{0.0f, 7, 1, 0.1f}};
  crumbs.startLifetime = {0.25f, 0.45f};
  crumbs.startSpeed = {0.25f, 0.6f};
  crumbs.startSize = {0.008f, 0.018f};
  crumbs.startColor = art::palette::kCandy;
  crumbs.startColorAlt = Color::FromHex(0xFFF0C0);
  crumbs.gravityModifier = 0.4f;
  // Thrown crumbs stay behind in the world while the needle moves on.
  crumbs.space = eng::ParticleSpace::World;
  crumbs.shape = eng::ParticleShape::Hemisphere;
  crumbs.shapeRadius = 0.01f;
  // Keeps the sizes above as written; otherwise the root's 0.35 would shrink a 0.018 crumb to
  // about 0.006.
  crumbs.scaleWithHierarchy = false;
  auto* fx = tip->AddComponent<eng::ParticleSystem>(crumbs);

  auto* needle = root.AddComponent<CuttingKnife>();
  needle->knife = knife->GetTransform();
  needle->trailRenderer = trail;
  needle->hitFX = fx;
  return needle;
}

CandyLickAnimation* BuildTongue(eng::Object& root) {
  eng::Object* tip = eng::CreateObject("Tongue", &root);
  tip->GetTransform()->SetLocalPosition({0, 0.35f, -0.55f});
  art::AddProp(*tip, "Mesh", TongueMesh());
  auto* audio = root.AddComponent<eng::AudioSource>();
  audio->SetClip(CandyLickClip());
  auto* lick = root.AddComponent<CandyLickAnimation>();
  lick->tip = tip->GetTransform();
  // Hides the mesh and silences the audio source together, so the root has to be activated before
  // a lick can be seen or heard.
  root.SetActive(false);
  return lick;
}

}  // namespace game::candy
