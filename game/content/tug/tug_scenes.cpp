// The tug levels: their tuning and the scene builder.
#include "content/tug/tug_scenes.h"

#include <string>

#include "characters/camera_follow.h"
#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/level_stage.h"
#include "content/sound/synth_bank.h"
#include "content/tug/tug_contestants.h"
#include "content/tug/tug_hud.h"
#include "content/variant_scenes.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/tug/character_tug.h"
#include "modes/tug/level_mode_tug_manager.h"
#include "modes/tug/tug_freeze.h"
#include "modes/tug/ui_choose_position.h"
#include "modes/tug/ui_force_bar.h"

namespace game::tug {
namespace {

using eng::Color;
using eng::Vec3;

// Turns a TugVariant into a playable level. BuildTugScene creates the manager and copies the
// tuning into it, lays out the fixed field, builds the display and hands its parts to the manager,
// and then makes the rope. Both teams, the ribbon and the camera's follow point are children of
// the rope, so sliding that one transform along z moves them all, while the decks, edges and pit
// stay put. The gap is centred on z 0, with the player's side at positive z and the opponents at
// negative z.
constexpr float kDeckWidth = 7.0f;
// Long enough to carry a whole team: in the courtyard the tenth contestant starts at z 15.35,
// while the deck runs from 2 to 50.
constexpr float kDeckLength = 48.0f;
constexpr float kRopeHeight = 1.0f;
// Centred on z 0, the rope reaches 17 each way. The towers' eleventh opponent stands at 2.5 + 3 +
// 10 * 1.15 = 17, exactly at its end, so a longer row or a wider gap needs a longer rope.
constexpr float kRopeLength = 34.0f;
// Contestants stand this far to either side of the rope, alternating.
constexpr float kSideOffset = 0.42f;
// The camera rig's place relative to the followed member: behind, above and to the right of the
// player's team, looking down the rope over the gap.
const Vec3 kCameraOffset{4.2f, 6.2f, 8.5f};

// One source for the bar's geometry: BuildTugScene gives the same copy to the display and to the
// manager, so both work in the same units. The values are the struct's defaults.
ForceBarLayout BarLayout() {
  return {};
}

// A platform: its deck (the side facing the gap at `edgeZ`), a tall tinted pillar under it and a
// painted stripe along the edge.
void BuildDeck(eng::Object* field, const std::string& name, float edgeZ, float dir, const TugVariant& v,
               const Color& tint) {
  // `dir` is 1 or -1 and points away from the gap. For an edge at 2 the middle is 2 + 24 = 26, and
  // for the other deck -26.
  const float midZ = edgeZ + dir * kDeckLength * 0.5f;
  // One unit thick and centred at y -0.5, so the walking surface is at y 0, the height of the
  // contestants' feet.
  eng::Object* deck =
      StaticSolid(field, name, {0, -0.5f, midZ}, {kDeckWidth, 1.0f, kDeckLength}, eng::layers::kDefault);
  auto* top = art::AddProp(*deck, "Top", art::MakeGroundMesh({kDeckWidth, kDeckLength}), {0, 0.5f, 0},
                           art::FloorMaterial());
  TintRenderer(top, eng::Lerp(tint, Color::White(), 0.35f));
  // The offset is relative to the deck, whose own centre is at -0.5: for a depth of 26 the pillar
  // is placed at y -27, one unit below the pit floor.
  auto* pillar = art::AddProp(*deck, "Pillar", art::MakeWallMesh({kDeckWidth, v.depth, kDeckLength}),
                              {0, -v.depth - 0.5f, 0}, art::PaintMaterial());
  TintRenderer(pillar, tint);
  eng::Object* stripe = eng::CreateObject("EdgeStripe", deck);
  // Set in world space although the stripe is a child of the deck. It lies 0.02 above the surface
  // so the two don't flicker through each other, and 0.35 inside the edge.
  stripe->GetTransform()->SetPosition({0, 0.02f, edgeZ + dir * 0.35f});
  auto* paint =
      stripe->AddComponent<eng::MeshRenderer>(art::MakeFinishLineMesh(kDeckWidth), art::PaintMaterial());
  TintRenderer(paint, art::palette::kCoin);
}

// The edge volume: from just inside the platform out over the gap, so a contestant carried to the
// edge is inside it.
void BuildEdge(eng::Object* field, const std::string& name, float edgeZ, float dir) {
  // For an edge at z 2 the box is centred at 1.4 and covers 0.75 to 2.05, so only 0.05 of it
  // reaches over the deck. In height it spans -0.3 to 2.7, and it is one unit wider than the deck
  // on each side.
  eng::Object* edge = eng::CreateObject(name, field);
  edge->SetTag(CharacterTug::kEdgeTag);
  edge->SetStatic(true);
  edge->GetTransform()->SetPosition({0, 1.2f, edgeZ - dir * 0.6f});
  auto* box = edge->AddComponent<eng::BoxCollider>();
  // A trigger reports contact without blocking, so a contestant pulled to the edge passes into it
  // instead of being stopped by a wall.
  box->SetIsTrigger(true);
  box->SetSize({kDeckWidth + 2.0f, 3.0f, 1.3f});
}

// The visible floor has no collider of its own. A separate solid, one unit thick and centred half
// a unit lower, has its top exactly at -depth, so bodies come to rest on the floor that is seen.
void BuildPit(eng::Object* field, const TugVariant& v) {
  eng::Object* floor = eng::CreateObject("PitFloor", field);
  floor->GetTransform()->SetPosition({0, -v.depth, 0});
  auto* ground =
      floor->AddComponent<eng::MeshRenderer>(art::MakeGroundMesh({60.0f, 120.0f}), art::SandMaterial());
  TintRenderer(ground, Color::FromHex(0x6B5B73));
  StaticSolid(field, "PitGround", {0, -v.depth - 0.5f, 0}, {60.0f, 1.0f, 120.0f}, eng::layers::kDefault);
}

// The rope's middle: a red ribbon tied round it at z = 0.
std::shared_ptr<eng::Mesh> RibbonMesh() {
  // Built on the first call and shared by later ones, so reloading a level makes no second mesh.
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kDanger);
    b.AddBox({0, 0, 0}, {0.2f, 0.2f, 0.16f});
    // The hanging tail covers y -0.05 to -0.55 and overlaps the knot, whose underside is at -0.1,
    // so no gap shows between them.
    b.AddBox({0, -0.3f, 0}, {0.06f, 0.5f, 0.12f});
    return b.Build("tug ribbon");
  }();
  return mesh;
}

// Creates the row from front to back, so index 0 is nearest the gap and the list order is the
// standing order. In the courtyard the player's team gets z 5, 6.15, 7.3 and so on up to 15.35;
// the opponents mirror this with `dir` at -1.
std::vector<eng::Ref<CharacterTug>> BuildTeam(eng::Object* rope, const std::string& prefix, int count,
                                              float dir, const TugVariant& v) {
  std::vector<eng::Ref<CharacterTug>> team;
  for (int i = 0; i < count; ++i) {
    eng::Object* o = eng::CreateObject(prefix + std::to_string(i), rope);
    // Even indices stand at negative x in both teams, so the side follows the rope's x axis and
    // not the way a contestant faces.
    const bool left = i % 2 == 0;
    const float z = dir * (v.gap * 0.5f + v.edgeDistance + v.spacing * static_cast<float>(i));
    o->GetTransform()->SetLocalPosition({left ? -kSideOffset : kSideOffset, 0.0f, z});
    // Facing the gap (the other team).
    o->GetTransform()->SetLocalEulerAngles({0, dir > 0 ? 180.0f : 0.0f, 0});
    team.emplace_back(BuildTugContestant(*o, left));
  }
  return team;
}

}  // namespace

// [SECTION] Variants
TugVariant CourtyardTug() {
  // Sets the name only; the courtyard plays with the defaults in TugVariant, so changing a default
  // retunes this level.
  TugVariant v;
  v.name = "Tug_Courtyard";
  return v;
}

// Overrides part of the defaults: here eleven opponents face a team of ten. The spacing, edge
// distance, speedDown and forcePlayer are still shared with the courtyard.
TugVariant TowerTug() {
  TugVariant v;
  v.name = "Tug_Towers";
  v.gameTime = 50.0f;
  v.gravity = -24.0f;
  v.gap = 5.0f;
  v.depth = 40.0f;
  v.opponents = 11;
  v.forceTug = 0.042f;
  v.playerDeck = Color::FromHex(0x2FA37A);
  v.opponentDeck = Color::FromHex(0x8E5CF7);
  return v;
}

// [SECTION] Building
TugLayout BuildTugScene(eng::Scene& scene, const TugVariant& v) {
  TugLayout layout;
  eng::Object* level = scene.CreateObject("LevelModeTugManager");
  auto* manager = level->AddComponent<LevelModeTugManager>();
  layout.manager = manager;
  manager->gameCountDownTime = v.gameTime;
  manager->gravity = v.gravity;
  manager->forceTug = v.forceTug;
  manager->speedDown = v.speedDown;
  manager->forcePlayer = v.forcePlayer;
  const ForceBarLayout bar = BarLayout();
  manager->bound = bar.bound;
  // Both sizes start from the drawn zone's width, so the manager's numbers match what
  // BuildForceBar laid out.
  manager->offsetBaseSize = bar.zoneWidth;
  manager->OffsetDiffSize = bar.zoneWidth;

  eng::Object* field = scene.CreateObject("Field");
  // The returned root is the fixed field only. The rope, the camera rig and the manager are
  // separate scene objects and don't hang under it.
  layout.root = field;
  const float edge = v.gap * 0.5f;
  BuildDeck(field, "DeckMine", edge, 1.0f, v, v.playerDeck);
  BuildDeck(field, "DeckCompetitor", -edge, -1.0f, v, v.opponentDeck);
  BuildEdge(field, "WallOverMine", edge, 1.0f);
  BuildEdge(field, "WallOverCompetitor", -edge, -1.0f);
  BuildPit(field, v);
  BuildLevelLights(scene, 90.0f);
  BuildCameraIfMissing(scene);

  TugHud hud = BuildTugHud(scene, v.gameTime, LevelModeTugManager::kExtraSeconds, bar);
  manager->txtTime = hud.clock;
  manager->uiforceBar = hud.forceBar;
  // rectTarget receives the needle's marker, not the gold zone; the zone is reached through the
  // force bar's objTarget. Likewise ObjNope is the rope meter.
  manager->rectTarget = hud.marker;
  manager->ObjNope = hud.ropeMeter;
  manager->txtTapToTug = hud.tapHint;
  manager->objTapToTug = hud.tapHand;
  manager->btnTime = hud.btnTime;
  manager->tugFreeze = hud.freeze;
  manager->uiChoosePosition = hud.choosePosition;
  // Closes the loop between the two: the manager knows the screen, and the screen calls back into
  // the manager.
  hud.choosePosition->lvlManager = manager;

  // The rope with both teams: it slides along its own z.
  eng::Object* rope = scene.CreateObject("Rope");
  manager->transParentTug = rope->GetTransform();
  art::AddProp(*rope, "Braid", art::MakeRopeMesh(kRopeLength, 0.07f), {0, kRopeHeight, 0});
  art::AddProp(*rope, "Ribbon", RibbonMesh(), {0, kRopeHeight, 0});
  auto* tugging = rope->AddComponent<eng::AudioSource>();
  tugging->SetClip(SynthBank::Get(SynthSound::Tugging));
  tugging->SetLoop(true);
  // The loop stays silent when the scene wakes and has to be started through the manager's
  // audioSourceTugging.
  tugging->SetPlayOnAwake(false);
  manager->audioSourceTugging = tugging;
  manager->ListMineCharacter = BuildTeam(rope, "Mine", v.teamSize, 1.0f, v);
  manager->ListCharacterCompetitor = BuildTeam(rope, "Competitor", v.opponents, -1.0f, v);

  // The point the camera follows rides on the rope; the rig keeps its offset from it.
  eng::Object* follow = eng::CreateObject("CamFollow", rope);
  // Repeats BuildTeam's z formula for the member at kFirstGameMember, so a change to the row's
  // spacing has to be made in both places.
  const float firstZ =
      edge + v.edgeDistance + v.spacing * static_cast<float>(LevelModeTugManager::kFirstGameMember);
  follow->GetTransform()->SetLocalPosition({0, 0, firstZ});
  manager->transCamFollow = follow->GetTransform();
  eng::Object* rig = scene.CreateObject("CameraFollow");
  // Adds the rope-local firstZ to a world position. This works because the rope has just been
  // created and still sits at the origin.
  rig->GetTransform()->SetPosition(Vec3{0, 0, firstZ} + kCameraOffset);
  // Aims one unit past the opponents' edge, at z -3 in the courtyard, so the gap lies in view.
  rig->GetTransform()->LookAt({0.0f, 0.0f, -edge - 1.0f});
  auto* cam = rig->AddComponent<CameraFollow>();
  cam->TransCharacter = follow->GetTransform();
  cam->lvl = manager;
  manager->cameFollow = cam;
  return layout;
}

// The order of this list is the play order, so a new variant goes where it should be met.
std::vector<eng::SceneDef> TugScenes() {
  return LevelScenes({&CourtyardTug, &TowerTug}, BuildTugScene);
}

}  // namespace game::tug
