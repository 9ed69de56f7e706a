// The paper-hit levels: their tuning and the scene builder.
#include "content/paper/paper_scenes.h"

#include <string>

#include "characters/ragdoll_controller.h"
#include "content/art/art_materials.h"
#include "content/art/guard.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/characters/contestant_body.h"
#include "content/level_stage.h"
#include "content/paper/paper_animator.h"
#include "content/paper/paper_hud.h"
#include "content/soldier_figures.h"
#include "content/sound/synth_bank.h"
#include "content/variant_scenes.h"
#include "eng/anim/animator.h"
#include "eng/anim/humanoid_rig.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/templates.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/paper/animator_event.h"
#include "modes/paper/character_paper_hit.h"
#include "modes/paper/force_bar_paper.h"
#include "modes/paper/level_paper_hit_controller.h"
#include "modes/paper/paper_blue.h"
#include "modes/paper/paper_red.h"
#include "modes/paper/paper_slap.h"
#include "modes/paper/soldier_paper.h"

namespace game::paper {
namespace {

using eng::Color;
using eng::Vec3;

const Color kBlue = Color::FromHex(0x2F7BFF);
const Color kRed = Color::FromHex(0xE63946);
// Across the row: the guards stand at +x facing the player, the papers between, the player at -x.
constexpr float kGuardX = 1.6f;
// Midway between the player at -3.4 and the guards at 1.6, 2.5 m from each. The cameras aim by
// these three values too, so moving one shifts the framing.
constexpr float kPaperX = -0.9f;
constexpr float kPlayerX = -3.4f;

// The position is set before LookAt because the direction is worked out from where the object
// stands.
eng::Transform* Pose(eng::Object* parent, const std::string& name, const Vec3& at, const Vec3& lookAt) {
  eng::Object* o = eng::CreateObject(name, parent);
  o->GetTransform()->SetPosition(at);
  o->GetTransform()->LookAt(lookAt);
  return o->GetTransform();
}

// The scale goes on the mesh child alone, so the root's collider keeps the size its builder gives
// it. Resize a paper in both places.
eng::MeshRenderer* PaperMesh(eng::Object& o, const Color& tint, float scale) {
  eng::MeshRenderer* r = art::AddProp(o, "Mesh", art::PaperTileMesh(), {0, 0, 0});
  r->GetTransform()->SetLocalScale(Vec3(scale));
  TintRenderer(r, tint);
  return r;
}

// The template's build function, run on the root of a thrown paper. The tag comes from PaperRed,
// so the red paper's code and this one share a single constant.
void BuildBluePaper(eng::Object& root) {
  root.SetTag(PaperRed::kBlueTag);
  PaperMesh(root, kBlue, 1.0f);
  root.AddComponent<eng::BoxCollider>()->SetSize({0.3f, 0.08f, 0.3f});
  auto* body = root.AddComponent<eng::Rigidbody>();
  body->SetMass(0.2f);
  auto* paper = root.AddComponent<PaperBlue>();
  paper->rigi = body;
  paper->force = 13.0f;
}

eng::Object* BuildRedPaper(eng::Object* field, int index, float z) {
  eng::Object* o = eng::CreateObject("PaperRed" + std::to_string(index), field);
  // Half the collider's 0.24 m height, so the paper starts resting on the ground at y = 0.
  o->GetTransform()->SetPosition({kPaperX, 0.12f, z});
  PaperMesh(*o, kRed, 2.0f);
  o->AddComponent<eng::BoxCollider>()->SetSize({0.9f, 0.24f, 0.9f});
  auto* body = o->AddComponent<eng::Rigidbody>();
  body->SetMass(0.3f);
  // Physics may push or lift the paper but cannot tip or spin it; any turn has to come from code.
  body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
  auto* red = o->AddComponent<PaperRed>();
  red->rigi = body;
  auto* audio = o->AddComponent<eng::AudioSource>();
  audio->SetClip(SynthBank::Get(SynthSound::Slap));
  red->audio = audio;
  return o;
}

// Ranks repeat every three rows: with four guards they are circle, triangle, square, circle.
SoldierPaper* BuildGuard(eng::Object* field, int index, float z) {
  eng::Object* o = eng::CreateObject("Guard" + std::to_string(index), field);
  o->GetTransform()->SetPosition({kGuardX, 0, z});
  o->GetTransform()->SetEulerAngles({0, -90, 0});
  const art::GuardRank rank = index % 3 == 0   ? art::GuardRank::Circle
                              : index % 3 == 1 ? art::GuardRank::Triangle
                                               : art::GuardRank::Square;
  // The callback makes BuildSoldier put a SoldierPaper on the guard instead of a plain Soldier.
  // The static_cast below is valid only because of that, so change the two together.
  Soldier* s =
      BuildSoldier(*o, rank, nullptr, [](eng::Object& root) { return root.AddComponent<SoldierPaper>(); });
  auto* guard = static_cast<SoldierPaper*>(s);
  for (eng::Transform* t : o->GetComponentsInChildren<eng::Transform>()) {
    // Matches the exact lower-case name. If several objects bear it the last one found wins, and
    // if none does the head is left as it was.
    if (t->GetObject()->Name() == "head") guard->head = t;
  }
  return guard;
}

// Turned 90 degrees to face +x, towards the papers and guards.
CharacterPaperHit* BuildPlayer(eng::Scene& scene, const Vec3& at) {
  eng::Object* root = PlacedObject(scene, "Player", at, {0, 90, 0});
  ContestantBodyOptions options;
  options.player = true;
  ContestantBody body = AddContestantBody(*root, options);
  body.animator->SetController(PaperAnimatorController());
  auto* audio = root->GetComponent<eng::AudioSource>();
  // The audio source is optional: without one the player is still built, only without this clip.
  if (audio) audio->SetClip(SynthBank::Get(SynthSound::Whoosh));
  eng::Transform* hand = body.rig.bones[static_cast<size_t>(eng::Bone::HandR)];
  // A child of the right-hand bone, so it follows the arm through the throw clip. It is a mesh
  // only; the paper that flies is a separate object made from prefabPaper.
  eng::Object* inHand = eng::CreateObject("PaperInHand", hand->GetObject());
  inHand->GetTransform()->SetLocalPosition({0, -0.08f, 0.05f});
  PaperMesh(*inHand, kBlue, 0.8f);
  auto* player = root->AddComponent<CharacterPaperHit>();
  player->objPaper = inHand;
  player->prefabPaper = &PaperBlueTemplate();
  // The head comes from the ragdoll, so it stays unset when the body has no ragdoll controller.
  if (body.ragdollController) player->head = body.ragdollController->Head();
  // Goes on the model, while CharacterPaperHit sits on the root, so it needs the explicit link
  // back to the player.
  auto* events = body.model->AddComponent<AnimatorEvent>();
  events->character = player;
  return player;
}

}  // namespace

// [SECTION] Variants
PaperVariant YardPaper() {
  // Only the name is set; everything else is PaperVariant's defaults, so changing a default
  // retunes this level.
  PaperVariant v;
  v.name = "Paper_Yard";
  return v;
}

PaperVariant EveningPaper() {
  PaperVariant v;
  v.name = "Paper_Evening";
  v.gameTime = 50.0f;
  v.guards = 4;
  v.wander = 460.0f;
  v.groundTint = Color::FromHex(0xE8C9A8);
  return v;
}

const eng::Template& PaperBlueTemplate() {
  // A single static instance, so pointers to it, such as the player's prefabPaper, stay valid
  // after the scene is built.
  static const eng::Template t{"Paper/Blue", [](eng::Object& root) { BuildBluePaper(root); }};
  return t;
}

// [SECTION] Building
LevelPaperHitController* BuildPaperScene(eng::Scene& scene, const PaperVariant& v) {
  eng::Object* level = scene.CreateObject("LevelPaperHitController");
  auto* manager = level->AddComponent<LevelPaperHitController>();
  manager->gameCountDownTime = v.gameTime;
  manager->offsetMovePointToHit = v.wander;
  manager->RatioUpDiffLevel = v.ratioStep;
  // Works out at x = 0.5, on the player's side of the guard and 1.1 m short of him.
  manager->slapX = kGuardX - 1.1f;

  eng::Object* field = scene.CreateObject("Field");
  // Adds 10 m of ground beyond each end of the rows: it runs from z = -10 to spacing * guards +
  // 10, with the first row at z = 0.
  const float length = v.spacing * static_cast<float>(v.guards) + 20.0f;
  StaticSolid(field, "Ground", {0, -0.5f, length * 0.5f - 10.0f}, {40.0f, 1.0f, length},
              eng::layers::kDefault);
  eng::Object* sand = eng::CreateObject("Sand", field);
  sand->GetTransform()->SetPosition({0, 0, length * 0.5f - 10.0f});
  TintRenderer(
      sand->AddComponent<eng::MeshRenderer>(art::MakeGroundMesh({40.0f, length}), art::SandMaterial()),
      v.groundTint);
  const Vec3 wallSize{1.0f, 8.0f, length};
  // One metre thick and centred at x = 6.6, so its near face is at 6.1, behind the guards and the
  // losing cameras at 4.2.
  eng::Object* wall = StaticSolid(field, "Wall", {kGuardX + 5.0f, 4.0f, length * 0.5f - 10.0f}, wallSize,
                                  eng::layers::kDefault);
  art::AddProp(*wall, "Mural", art::MakeWallMesh(wallSize), {0, -4.0f, 0}, art::SkyMuralMaterial());
  BuildLevelLights(scene, 60.0f);
  BuildCameraIfMissing(scene);

  // Each pass adds one entry to every list, so index i means the same row in all of them: guard,
  // red paper, player's spot and three cameras. Anything added or skipped for one list must be
  // matched in the others.
  for (int i = 0; i < v.guards; ++i) {
    const float z = v.spacing * static_cast<float>(i);
    manager->soldiers.emplace_back(BuildGuard(field, i, z));
    manager->ListObjPaperReds.emplace_back(BuildRedPaper(field, i, z));
    eng::Object* spot = eng::CreateObject("Spot" + std::to_string(i), field);
    spot->GetTransform()->SetPosition({kPlayerX, 0, z});
    spot->GetTransform()->SetEulerAngles({0, 90, 0});
    manager->ListTransPosPlayers.emplace_back(spot->GetTransform());
    manager->TransCameraTopDown.emplace_back(
        Pose(field, "CamTopDown" + std::to_string(i), {kPlayerX - 1.6f, 6.8f, z - 0.6f}, {kPaperX, 0, z}));
    manager->TransCameraHitPaper.emplace_back(Pose(field, "CamHitPaper" + std::to_string(i),
                                                   {kPlayerX - 3.2f, 2.7f, z - 1.8f}, {kGuardX, 1.0f, z}));
    // Looks from behind the guard back at the player, the reverse of the two cameras above.
    manager->TransCameraEndGameLose.emplace_back(
        Pose(field, "CamLose" + std::to_string(i), {kGuardX + 2.6f, 2.4f, z + 2.2f}, {kPlayerX, 1.0f, z}));
  }
  // Aims at the middle of the row, not of the ground: with four guards at 1.5 spacings, halfway
  // between the first and the last.
  manager->TransCameraPrestart = Pose(field, "CamPrestart", {kPlayerX - 9.0f, 7.5f, -7.0f},
                                      {0, 0, v.spacing * static_cast<float>(v.guards - 1) * 0.5f});

  CharacterPaperHit* player = BuildPlayer(scene, {kPlayerX, 0, 0});
  manager->paperCharacter = player;
  // The player starts at row 0, so his target is the first red paper. front() needs a non-empty
  // list, so a variant must have at least one guard.
  player->objPaperRed = manager->ListObjPaperReds.front().Get();

  // Time and wander are the values the manager was given above. The drawn reach and the point's
  // real movement agree only while both come from the variant.
  PaperHud hud = BuildPaperHud(scene, v.gameTime, LevelPaperHitController::kExtraSeconds, v.wander);
  manager->txtTime = hud.clock;
  manager->ObjTextTime = hud.clockPanel;
  manager->rectPointToHit = hud.point;
  manager->imgPoint = hud.pointImage;
  manager->crosshair = hud.crosshair;
  manager->uiForebarPlayer = hud.powerBar;
  manager->ObjTextTapToPlay = hud.tapToPlay;
  manager->btnTime = hud.btnTime;
  manager->paperSlapRectTransform = hud.slap->GetObject()->GetComponent<eng::RectTransform>();
  return manager;
}

std::vector<eng::SceneDef> PaperScenes() {
  // Registers the blue paper under its path before the scene list is handed out. Both calls return
  // the same static template.
  eng::Templates::Register(PaperBlueTemplate().path, PaperBlueTemplate().build);
  return LevelScenes({&YardPaper, &EveningPaper}, BuildPaperScene);
}

}  // namespace game::paper
