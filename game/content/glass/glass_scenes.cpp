// The bridge halls: panels, deck, platforms, pit, lights, the crowd and the guard.
#include "content/glass/glass_scenes.h"

#include <cmath>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/glass/glass_hud.h"
#include "content/glass/gs_contestants.h"
#include "content/level_stage.h"
#include "content/variant_scenes.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/physics/rigidbody.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/render_environment.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "modes/glass/glass.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"
#include "modes/glass/gs_glass_breaker.h"
#include "modes/glass/gs_player.h"
#include "modes/glass/gs_solider.h"
#include "modes/glass/weakened_glass.h"

namespace game::glass {
namespace {

using eng::Color;
using eng::Vec3;

// Builds a glass-bridge level backwards from a finish line fixed at this z. The stored row count
// gives the bridge length, the length gives the start z, and the start platform, camera pose,
// guard and crowd are placed from there. Two panel templates, one plain and one with a broken
// state, are handed to the bridge as prefabs and registered by GlassScenes. The manager is created
// first and receives the bridge, display and guard as they are built; the crowd comes last because
// the player needs the display's buttons.
constexpr float kFinishZ = 90.0f;
constexpr float kPanelScale = kPanelDepth / 1.2f;
constexpr float kPitDepth = 45.0f;
// Shards along one side of a broken panel, so 4 gives 16 rigid bodies for each weakened panel.
constexpr int kShardGrid = 4;

// [SECTION] Panels
const std::shared_ptr<eng::Mesh>& PanelFrameMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kMetalDark);
    // The bars are 0.12 wide, so centring them 0.06 outside the pane puts their inner edge on the
    // panel's edge. The extra 0.24 of length carries them to the outer corners, and their tops lie
    // at y 0, flush with the walking surface.
    const float h = kPanelDepth * 0.5f + 0.06f;
    for (float s : {-1.0f, 1.0f}) {
      b.AddBox({s * h, -0.08f, 0}, {0.12f, 0.16f, kPanelDepth + 0.24f});
      b.AddBox({0, -0.08f, s * h}, {kPanelDepth + 0.24f, 0.16f, 0.12f});
    }
    return b.Build("glass panel frame");
  }();
  return mesh;
}

// What both panels share: the solid box, the frame and the landing spot.
void PanelBase(eng::Object& root, Glass& glass) {
  // The box is 0.1 thick and centred at -0.05, so its top is at y 0: a panel's origin is on the
  // surface a contestant stands on.
  auto* box = root.AddComponent<eng::BoxCollider>();
  box->SetSize({kPanelDepth, 0.1f, kPanelDepth});
  box->SetCenter({0, -0.05f, 0});
  glass.boxCollider = box;
  art::AddProp(root, "Frame", PanelFrameMesh());
  eng::Object* center = eng::CreateObject("Center", &root);
  glass.center = center->GetTransform();
  auto* audio = root.AddComponent<eng::AudioSource>();
  audio->SetSpatialBlend(1.0f);
  audio->SetMaxDistance(60.0f);
  glass.audioSource = audio;
}

eng::MeshRenderer* Pane(eng::Object& parent) {
  eng::MeshRenderer* pane =
      art::AddProp(parent, "Pane", art::GlassPanelMesh(), {0, 0, 0}, art::GlassMaterial());
  pane->GetTransform()->SetLocalScale(Vec3(kPanelScale));
  return pane;
}

// The component comes before PanelBase, which writes the collider, landing spot and audio source
// into it.
void BuildGlassPanel(eng::Object& root) {
  auto* glass = root.AddComponent<Glass>();
  glass->renderer = Pane(root);
  PanelBase(root, *glass);
}

// The intact pane and the shards hang under two separate children, so either can be switched as a
// unit. The collider and frame sit on the root, outside both, and are unaffected by such a switch.
void BuildWeakenedPanel(eng::Object& root) {
  auto* glass = root.AddComponent<WeakenedGlass>();
  eng::Object* okay = eng::CreateObject("OkayGlass", &root);
  glass->renderer = Pane(*okay);
  glass->okayGlass = okay;
  PanelBase(root, *glass);
  eng::Object* broken = eng::CreateObject("BrokenGlass", &root);
  const auto& shards = art::GlassShardMeshes();
  // A fixed seed turns the shards the same way in each panel and leaves the global random
  // sequence, used for the crowd, untouched.
  eng::Random r(7);
  const float cell = kPanelDepth / static_cast<float>(kShardGrid);
  for (int i = 0; i < kShardGrid * kShardGrid; ++i) {
    // The remainder picks the column and the quotient the row; the half cell centres the shard,
    // and subtracting half the panel centres the grid. Shard 6 is column 2, row 1, so x is 0.5
    // cells and z is -0.5 cells from the middle.
    const float x = (static_cast<float>(i % kShardGrid) + 0.5f) * cell - kPanelDepth * 0.5f;
    const float z = (static_cast<float>(i / kShardGrid) + 0.5f) * cell - kPanelDepth * 0.5f;
    eng::Object* shard = eng::CreateObject("Shard", broken);
    shard->GetTransform()->SetLocalPosition({x, -0.05f, z});
    shard->GetTransform()->SetLocalEulerAngles({0, r.Range(0.0f, 360.0f), 0});
    shard->GetTransform()->SetLocalScale(Vec3(2.0f));
    // The shard meshes are reused in turn when there are fewer than 16; the list must not be
    // empty, as its size is the divisor.
    art::AddProp(*shard, "Mesh", shards[static_cast<size_t>(i) % shards.size()], {0, 0, 0},
                 art::GlassMaterial());
    auto* body = shard->AddComponent<eng::Rigidbody>();
    // Kinematic bodies ignore gravity, so the shards hold their places until this is cleared. The
    // bodies are collected in the component for that purpose.
    body->SetIsKinematic(true);
    body->SetMass(0.3f);
    auto* box = shard->AddComponent<eng::BoxCollider>();
    box->SetSize({0.25f, 0.04f, 0.25f});
    glass->rigidbodies.emplace_back(body);
  }
  broken->SetActive(false);
  glass->brokenGlass = broken;
}

// [SECTION] The hall
// Two steel girders one unit long, stretched along the bridge by the bridge itself.
const std::shared_ptr<eng::Mesh>& DeckMesh(float halfWidth) {
  // One cached mesh, rebuilt when a different half width is asked for. The function returns a
  // reference to this slot, so a caller that needs its mesh to last must copy the shared pointer.
  static std::shared_ptr<eng::Mesh> mesh;
  static float builtFor = -1.0f;
  if (!mesh || builtFor != halfWidth) {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kMetal);
    // The beams run from z 0 to 1 instead of being centred, so scaling z stretches them forward
    // from the bridge's origin.
    for (float s : {-1.0f, 1.0f}) b.AddBox({s * halfWidth, -0.35f, 0.5f}, {0.3f, 0.5f, 1.0f});
    b.SetColor(art::palette::kMetalDark);
    b.AddBox({0, -0.5f, 0.5f}, {0.25f, 0.25f, 1.0f});
    mesh = b.Build("glass bridge deck");
    builtFor = halfWidth;
  }
  return mesh;
}

eng::MeshRenderer* Platform(eng::Object* parent, const std::string& name, const Vec3& topCenter,
                            const Vec3& size, const Color& color) {
  // The caller gives the centre of the top face, while the solid is placed by its own centre, half
  // the height lower: a 1.2 high platform with its top at y 0 is centred at -0.6.
  eng::Object* o =
      StaticSolid(parent, name, topCenter - Vec3(0, size.y * 0.5f, 0), size, eng::layers::kDefault);
  eng::MeshBuilder b;
  b.SetColor(color);
  b.AddBox({0, 0, 0}, size);
  b.SetColor(art::palette::kCoin);
  // The stripe is 0.01 thick and rests on the top face, standing clear of it so that the two do
  // not flicker. Its centre is 0.3 in from the edge.
  b.AddBox({0, size.y * 0.5f + 0.005f, size.z * 0.5f - 0.3f}, {size.x, 0.01f, 0.25f});
  b.AddBox({0, size.y * 0.5f + 0.005f, -size.z * 0.5f + 0.3f}, {size.x, 0.01f, 0.25f});
  return o->AddComponent<eng::MeshRenderer>(b.Build(name), art::PaintMaterial());
}

void BuildLights(eng::Scene& scene, const GlassVariant& v) {
  // A null result leaves the sun alone; the lamps and environment are still added.
  if (eng::Light* sun = SunUnlessOne(scene)) {
    sun->SetIntensity(0.8f);
    sun->GetTransform()->SetEulerAngles({55, -25, 0});
  }
  // Lamps down both sides of the bridge keep the panels bright over the dark pit.
  for (int i = 0; i < 4; ++i) {
    for (float side : {-1.0f, 1.0f}) {
      eng::Object* lamp = scene.CreateObject("Lamp");
      // The lamps stand at z 15, 37, 59 and 81, measured from the finish and not from the bridge's
      // start. Their range of 26 exceeds the 22 between them, so neighbouring pools of light
      // overlap.
      lamp->GetTransform()->SetPosition(
          {side * 9.0f, 8.0f, kFinishZ - 75.0f + 22.0f * static_cast<float>(i)});
      auto* light = lamp->AddComponent<eng::Light>(eng::LightType::Point);
      light->SetColor(Color::FromHex(0xBFE3FF));
      light->SetIntensity(0.9f);
      light->SetRange(26.0f);
    }
  }
  eng::EnvironmentSettings env;
  env.ambientSky = Color(0.55f, 0.6f, 0.72f);
  env.ambientGround = Color(0.25f, 0.25f, 0.32f);
  env.skyTop = v.skyTop;
  env.skyHorizon = v.skyHorizon;
  // The lower sky takes the pit's colour, so the pit floor blends into what lies beyond its edges.
  env.skyGround = v.pit;
  env.shadowDistance = 80.0f;
  scene.CreateObject("Environment")->AddComponent<eng::RenderEnvironment>(env);
}

}  // namespace

// [SECTION] Variants and templates
GlassVariant NightHall() {
  GlassVariant v;
  v.name = "Glass_Night";
  return v;
}

// Overrides the name and three colours; row limits, gaps, duration and bot count keep the
// defaults, as in NightHall.
GlassVariant DuskHall() {
  GlassVariant v;
  v.name = "Glass_Dusk";
  v.skyTop = Color::FromHex(0x3B2A5A);
  v.skyHorizon = Color::FromHex(0xF2A66B);
  v.pit = Color::FromHex(0x22141C);
  return v;
}

// The static gives the template one lasting address, which the bridge keeps as a pointer.
const eng::Template& GlassTemplate() {
  static const eng::Template t{"Glass/Glass", BuildGlassPanel};
  return t;
}

const eng::Template& WeakenedGlassTemplate() {
  static const eng::Template t{"Glass/WeakenedGlass", BuildWeakenedPanel};
  return t;
}

// [SECTION] Building
GlassSteppingManager* BuildGlassScene(eng::Scene& scene, const GlassVariant& v) {
  eng::Object* level = scene.CreateObject("GlassSteppingManager");
  auto* manager = level->AddComponent<GlassSteppingManager>();
  manager->minGlass = v.minGlass;
  manager->maxGlass = v.maxGlass;
  manager->gameDuration = v.gameDuration;

  // The bridge is laid out for the stored row count; Generate places it exactly when play begins.
  const int rows = GlassSteppingManager::StoredGlassCount(v.minGlass);
  eng::Object* hall = scene.CreateObject("Hall");
  // The platform is 16 deep and centred 8 past the finish, so its near edge lies exactly on the
  // finish line.
  eng::MeshRenderer* finish =
      Platform(hall, "FinishPlatform", {0, 0, kFinishZ + 8.0f}, {16, 1.2f, 16}, Color::FromHex(0x7F8496));
  eng::Object* finishNode = eng::CreateObject("Finish", hall);
  finishNode->GetTransform()->SetPosition({0, 0, kFinishZ});
  eng::Object* end = eng::CreateObject("EndPosition", hall);
  end->GetTransform()->SetPosition({0, 0, kFinishZ + 2.0f});
  eng::Object* endVolume = eng::CreateObject("EndVolume", hall);
  endVolume->GetTransform()->SetPosition({0, 0, kFinishZ + 9.0f});
  auto* endBox = endVolume->AddComponent<eng::BoxCollider>();
  endBox->SetIsTrigger(true);
  // Centred 9 past the finish and 9 deep, the trigger starts 4.5 behind the platform's near edge,
  // so stepping onto the edge does not yet touch it.
  endBox->SetSize({11.0f, 0.1f, 9.0f});
  // The pit: far below, dark, so a fall reads as a fall.
  eng::Object* pit = eng::CreateObject("Pit", hall);
  pit->GetTransform()->SetPosition({0, -kPitDepth, kFinishZ - 40.0f});
  TintRenderer(art::AddProp(*pit, "Floor", art::MakeGroundMesh({120, 200}), {0, 0, 0}, art::PaintMaterial()),
               v.pit);

  eng::Object* bridgeObject = scene.CreateObject("GlassBridge");
  auto* bridge = bridgeObject->AddComponent<GlassBridge>();
  bridge->horizontalGapLength = v.horizontalGapLength;
  bridge->verticalGapLength = v.verticalGapLength;
  bridge->glassDepth = kPanelDepth;
  bridge->glassPrefab = &GlassTemplate();
  bridge->weakenedGlassPrefab = &WeakenedGlassTemplate();
  bridge->finishPlatform = finishNode->GetTransform();
  bridge->endPosition = end->GetTransform();
  bridge->endCollider = endBox;
  bridge->endPlatform = finish;
  eng::Object* deck = eng::CreateObject("Deck", bridgeObject);
  bridge->bridge = deck->AddComponent<eng::MeshRenderer>(
      DeckMesh(v.horizontalGapLength + kPanelDepth * 0.5f + 0.3f), art::PaintMaterial());
  // The finish stays put and the start moves: a bridge 60 long would start at z 30. The gaps and
  // panel depth are set on the bridge before its length is asked for.
  const float startZ = kFinishZ - bridge->GetBridgeLength(rows);
  bridgeObject->GetTransform()->SetPosition({0, 0, startZ});
  // Start platform, start spot and the camera's opening pose ride on the bridge root.
  Platform(bridgeObject, "StartPlatform", {0, 0, -7.0f}, {14, 1.2f, 14}, Color::FromHex(0x7F8496))
      ->GetObject()
      ->GetTransform()
      ->SetLocalPosition({0, -0.6f, -7.0f});
  eng::Object* startSpot = eng::CreateObject("StartPosition", bridgeObject);
  // The start platform spans local z -14 to 0, so this spot is 1.2 back from the edge where the
  // bridge begins.
  startSpot->GetTransform()->SetLocalPosition({0, 0, -1.2f});
  bridge->startPosition = startSpot->GetTransform();
  eng::Object* cameraStart = eng::CreateObject("CameraStartPosition", bridgeObject);
  cameraStart->GetTransform()->SetLocalPosition({0, 22.0f, -22.0f});
  // From 22 up and 22 back, a 36 degree tilt meets the walking level about 30 ahead, roughly 8
  // past the start of the bridge.
  cameraStart->GetTransform()->SetLocalRotation(eng::Euler(36.0f, 0.0f, 0.0f));

  BuildLights(scene, v);
  BuildCameraIfMissing(scene);

  // Rows above the minimum add time to the display's figure; at the minimum it equals the
  // variant's duration. The manager was given the plain duration above.
  const float duration =
      v.gameDuration + static_cast<float>(rows - v.minGlass) * GlassSteppingManager::kSecondsPerExtraRow;
  GlassHud hud = BuildGlassHud(scene, duration);
  manager->glassBridge = bridge;
  manager->cameraStartPosition = cameraStart->GetTransform();
  manager->txtClock = hud.clock;
  manager->tapToPlayText = hud.tapToPlay;
  manager->btnTime = hud.btnTime;
  manager->glassBreaker = hud.glassBreaker;
  manager->tips = hud.tips;

  GSSolider* solider =
      BuildGSSolider(*PlacedObject(scene, "GSSolider", {6.5f, 0, startZ - 11.0f}, {0, -20, 0}));
  eng::Object* guardTarget = eng::CreateObject("GuardTarget", bridgeObject);
  guardTarget->GetTransform()->SetLocalPosition({3.5f, 0, -4.0f});
  solider->targetPosition = guardTarget->GetTransform();
  manager->solider = solider;

  // The crowd waits on the start platform, the player in the middle of it.
  eng::Random& random = eng::Random::Global();
  // The crowd stands five abreast with the player at index total / 2. With 14 bots the total is 15
  // and the player is index 7: column 2, row 1, so x is 0 and z is startZ - 7.4 before the random
  // shift.
  const int total = v.botCount + 1;
  for (int i = 0; i < total; ++i) {
    const bool isPlayer = i == total / 2;
    const float x = (static_cast<float>(i % 5) - 2.0f) * 2.2f + random.Range(-0.3f, 0.3f);
    // Rows are 2.4 apart. Four fit on the 14 deep platform; a fifth would stand 14.6 back, so the
    // total should stay within 20.
    const float z = startZ - 5.0f - static_cast<float>(i / 5) * 2.4f + random.Range(-0.3f, 0.3f);
    // Bot numbers follow the crowd index, so the player's place leaves a gap: with the player at
    // index 7 there is no Bot8.
    eng::Object* o = scene.CreateObject(isPlayer ? "Player" : "Bot" + std::to_string(i + 1));
    o->GetTransform()->SetPosition({x, 0.0f, z});
    if (isPlayer) {
      GSPlayer* player = BuildGSPlayer(*o);
      player->btnJumpLeft = hud.btnJumpLeft;
      player->btnJumpRight = hud.btnJumpRight;
      player->btnTip = hud.btnTip;
    } else {
      BuildGSBot(*o);
    }
  }
  return manager;
}

std::vector<eng::SceneDef> GlassScenes() {
  // Registered under the same path and builder as the templates the bridge points to, so a lookup
  // by path builds the same panels.
  eng::Templates::Register(GlassTemplate().path, GlassTemplate().build);
  eng::Templates::Register(WeakenedGlassTemplate().path, WeakenedGlassTemplate().build);
  return LevelScenes({&NightHall, &DuskHall}, BuildGlassScene);
}

}  // namespace game::glass
