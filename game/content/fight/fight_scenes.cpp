// The dormitories: floor, walls, beds, lockers, lamps, the guards and the crowd.
#include "content/fight/fight_scenes.h"

#include <cmath>

#include "content/art/art_materials.h"
#include "content/art/guard.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/fight/fight_hud.h"
#include "content/fight/loose_things.h"
#include "content/fight/night_lighting.h"
#include "content/fight/ntf_contestants.h"
#include "content/level_stage.h"
#include "content/redlight/rlgl_props.h"
#include "content/soldier_figures.h"
#include "content/sound/synth_bank.h"
#include "content/variant_scenes.h"
#include "data/game_layers.h"
#include "eng/audio/audio_source.h"
#include "eng/core/object.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/nav/nav_mesh_collider_source.h"
#include "eng/nav/nav_mesh_walkable.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/render_environment.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "modes/fight/ntf_killer.h"
#include "modes/fight/ntf_manager.h"
#include "modes/fight/ntf_snap.h"

namespace game::fight {
namespace {

using eng::Color;
using eng::Vec3;

// Turns a FightVariant into a playable dormitory. BuildFightScene creates the manager, then the
// room, furniture, loose things, lights, guards and display, storing what the manager needs in its
// fields, and adds the contestants last. WalkwayCount, WalkwayZ and BedSpots work from the same
// depth and row count, so beds, lamps, loose things and starting places line up; a change to one
// of them shifts the others' fit. FightScenes registers the player template and pairs both
// variants with the builder.
constexpr float kWallHeight = 7.0f;
constexpr float kNearWallHeight = 1.2f;
// The side walls reach far outwards: from the camera over a contestant near one, the view past its
// inner face meets only its dark top, never what lies outside the room.
constexpr float kSideWallThickness = 8.0f;

void BuildRoom(eng::Object* room, const FightVariant& v) {
  // One unit thick and centred at -0.5, so its top lies at y = 0, the level the beds, lockers and
  // guards are placed from. The walkable box repeats the same size, so the bots' floor matches the
  // solid one.
  eng::Object* floor =
      StaticSolid(room, "Floor", {0, -0.5f, 0}, {v.width, 1.0f, v.depth}, eng::layers::kDefault);
  floor->AddComponent<eng::NavMeshWalkable>()->SetBox({0, 0, 0}, {v.width, 1.0f, v.depth});
  TintRenderer(art::AddProp(*room, "FloorTiles", art::MakeGroundMesh({v.width, v.depth}, 3.0f), {0, 0, 0},
                            art::FloorMaterial()),
               Color::FromHex(0x8C93A8));
  const Color wall = Color::FromHex(0x3B4A63);
  const Color kWallTop = Color::FromHex(0x0E1322);
  // Passes 0 and 1 are the left and right walls, 2 is the near wall and 3 the far one; s gives the
  // side.
  for (int i = 0; i < 4; ++i) {
    const bool side = i < 2;
    const float s = i % 2 == 0 ? -1.0f : 1.0f;
    // The wall nearest the camera is only waist-high, so it never hides who stands by it.
    const float h = !side && s < 0 ? kNearWallHeight : kWallHeight;
    // The extra 2 units carry the side walls to the outer faces of the end walls, which closes the
    // corners.
    const Vec3 size = side ? Vec3(kSideWallThickness, h, v.depth + 2.0f) : Vec3(v.width + 2.0f, h, 1.0f);
    // The centre is pushed out by half the thickness so the inner face stays on the room's edge:
    // for a width of 26 it sits at 17, and 17 - 4 = 13.
    const Vec3 at = side ? Vec3(s * (v.width + kSideWallThickness) * 0.5f, h * 0.5f, 0)
                         : Vec3(0, h * 0.5f, s * (v.depth * 0.5f + 0.5f));
    eng::Object* w = StaticSolid(room, "Wall", at, size, eng::layers::kDefault);
    // The solid is centred on its object, so the mesh goes down by half the height to start at the
    // floor.
    TintRenderer(art::AddProp(*w, "Mesh", art::MakeWallMesh(size), {0, -h * 0.5f, 0}, art::PaintMaterial()),
                 wall);
    if (side) {
      // Raised by 0.01 so the dark cover doesn't share a plane with the top of the wall.
      TintRenderer(art::AddProp(*w, "Top", art::MakeGroundMesh({size.x, size.z}), {0, h * 0.5f + 0.01f, 0}),
                   kWallTop);
    }
  }
}

// Beds in rows across the room with walkways between them; lockers along the side walls. Both are cut
// out of the bots' walkable mesh, so their paths go round them.
void BuildFurniture(eng::Object* room, const FightVariant& v) {
  for (const Vec3& spot : BedSpots(v)) {
    eng::Object* bed =
        StaticSolid(room, "BunkBed", spot + Vec3(0, 0.9f, 0), {1.0f, 1.8f, 2.0f}, eng::layers::kDefault);
    // Replaces the default layer given just above; the lockers keep the default one.
    bed->SetLayer(layers::kObstacle);
    bed->AddComponent<eng::NavMeshColliderSource>(eng::NavMeshColliderSource::Role::Obstacle);
    art::AddProp(*bed, "Mesh", art::BunkBedMesh(), {0, -0.9f, 0});
  }
  for (float s : {-1.0f, 1.0f}) {
    // A depth of 30 gives z = -13, -9 and so on up to 11, seven lockers on each side. The end
    // stops short of the far wall.
    for (float z = -v.depth * 0.5f + 2.0f; z < v.depth * 0.5f - 1.0f; z += 4.0f) {
      eng::Object* locker = StaticSolid(room, "Locker", {s * (v.width * 0.5f - 0.4f), 0.9f, z},
                                        {0.5f, 1.8f, 0.5f}, eng::layers::kDefault);
      locker->AddComponent<eng::NavMeshColliderSource>(eng::NavMeshColliderSource::Role::Obstacle);
      art::AddProp(*locker, "Mesh", art::LockerMesh(), {0, -0.9f, 0});
    }
  }
}

// Night: a dim blue room, a few warm lamps over the walkways, so figures stand out near the light.
void BuildLights(eng::Scene& scene, const FightVariant& v) {
  eng::Object* moon = scene.CreateObject("Moonlight");
  // Dims the directional lights of other scenes only, so the moonlight added to this same object
  // keeps its own intensity.
  moon->AddComponent<NightLighting>();
  auto* moonLight = moon->AddComponent<eng::Light>(eng::LightType::Directional);
  moonLight->SetColor(Color::FromHex(0x6E86C8));
  moonLight->SetIntensity(0.35f);
  moon->GetTransform()->SetEulerAngles({60, 30, 0});
  const int columns = 2;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < WalkwayCount(v); ++j) {
      eng::Object* lamp = scene.CreateObject("Lamp");
      // The two columns stand a quarter of the width either side of the middle: x = -6.5 and 6.5
      // for a width of 26.
      const float x = (static_cast<float>(i) - 0.5f) * v.width * 0.5f;
      const float z = WalkwayZ(v, j);
      lamp->GetTransform()->SetPosition({x, 5.5f, z});
      auto* light = lamp->AddComponent<eng::Light>(eng::LightType::Point);
      light->SetColor(Color::FromHex(0xFFD08A));
      light->SetIntensity(2.6f);
      // From a height of 5.5 a range of 8.5 reaches a circle of about 6.5 units on the floor, so
      // in the 26-wide room the two pools of a walkway just meet in the middle. Height, range and
      // column spacing belong together.
      light->SetRange(8.5f);
      art::AddProp(*lamp, "Bulb", art::MarbleMesh(), {0, 0, 0}, art::GlowMaterial())
          ->GetTransform()
          ->SetLocalScale(Vec3(0.35f));
    }
  }
  eng::EnvironmentSettings env;
  env.ambientSky = Color(0.13f, 0.15f, 0.26f);
  env.ambientGround = Color(0.06f, 0.06f, 0.1f);
  env.skyTop = Color::FromHex(0x0B1020);
  env.skyHorizon = Color::FromHex(0x1B2440);
  env.skyGround = Color::FromHex(0x070A14);
  env.shadowDistance = 40.0f;
  scene.CreateObject("Environment")->AddComponent<eng::RenderEnvironment>(env);
}

// The armed guards along the far wall, the muzzles the killer shoots from.
NTFKiller* BuildGuards(eng::Scene& scene, const FightVariant& v) {
  eng::Object* guards = scene.CreateObject("NTFKiller");
  auto* killer = guards->AddComponent<NTFKiller>();
  killer->bullet = &redlight::BulletTemplate();
  auto* gun = guards->AddComponent<eng::AudioSource>();
  gun->SetClip(game::SynthBank::Get(game::SynthSound::GunShot));
  killer->gunShot = gun;
  for (int i = 0; i < 3; ++i) {
    eng::Object* g = scene.CreateObject("Guard");
    // For a width of 26 the guards stand at x = -7.8, 0 and 7.8, the middle one with the triangle
    // rank.
    const float x = (static_cast<float>(i) - 1.0f) * v.width * 0.3f;
    g->GetTransform()->SetPosition({x, 0, v.depth * 0.5f - 1.2f});
    g->GetTransform()->SetEulerAngles({0, 180, 0});
    BuildSoldier(*g, i == 1 ? art::GuardRank::Triangle : art::GuardRank::Circle, nullptr);
    // The muzzles are children of the killer object, not of the guards, so moving a guard doesn't
    // move its muzzle. Each shares its guard's x and sits 0.8 nearer the room, 3 units up.
    eng::Object* muzzle = eng::CreateObject("ShootPosition", guards);
    muzzle->GetTransform()->SetPosition({x, 3.0f, v.depth * 0.5f - 2.0f});
    killer->shootPositions.emplace_back(muzzle->GetTransform());
  }
  return killer;
}

}  // namespace

// Rows of beds split the room, so there is one more walkway than there are rows: 2 rows give 3.
int WalkwayCount(const FightVariant& v) {
  return v.bedRows + 1;
}

// Cuts the depth into equal bands and takes the middle of one. A depth of 30 with 3 walkways has
// bands of 10, centred at z = -10, 0 and 10. The index isn't checked, so pass 0 to WalkwayCount -
// 1.
float WalkwayZ(const FightVariant& v, int walkway) {
  return -v.depth * 0.5f +
         v.depth / static_cast<float>(WalkwayCount(v)) * (static_cast<float>(walkway) + 0.5f);
}

std::vector<Vec3> BedSpots(const FightVariant& v) {
  std::vector<Vec3> spots;
  const float rowSpacing = v.depth / static_cast<float>(WalkwayCount(v));
  for (int r = 0; r < v.bedRows; ++r) {
    // Rows lie on the borders between the walkway bands: z = -5 and 5 for a depth of 30 with 2
    // rows.
    const float z = -v.depth * 0.5f + rowSpacing * static_cast<float>(r + 1);
    // For a width of 26, x runs -9, -5.6, -2.2, 1.2, 4.6, 8; the middle gap drops 1.2, which
    // leaves five beds a row. The steps count from the left, so the gap isn't symmetric.
    for (float x = -v.width * 0.5f + 4.0f; x <= v.width * 0.5f - 4.0f; x += 3.4f) {
      if (std::abs(x) < 2.0f) continue;  // a walkway down the middle
      spots.emplace_back(x, 0.0f, z);
    }
  }
  return spots;
}

// Keeps the struct's defaults, so changing a default in FightVariant changes this level.
FightVariant Dormitory() {
  FightVariant v;
  v.name = "Fight_Dormitory";
  return v;
}

FightVariant BigDormitory() {
  FightVariant v;
  v.name = "Fight_BigDormitory";
  v.botCount = 19;
  v.gameTime = 75.0f;
  v.width = 30.0f;
  v.depth = 38.0f;
  v.bedRows = 3;
  return v;
}

NTFManager* BuildFightScene(eng::Scene& scene, const FightVariant& v) {
  eng::Object* level = scene.CreateObject("NTFManager");
  auto* manager = level->AddComponent<NTFManager>();
  manager->gameTime = v.gameTime;
  // The address stays valid because the template is a static inside NTFPlayerTemplate.
  manager->playerPrefab = &NTFPlayerTemplate();
  eng::Object* room = scene.CreateObject("Dormitory");
  BuildRoom(room, v);
  BuildFurniture(room, v);
  BuildLooseThings(room, v);
  BuildLights(scene, v);
  BuildCameraIfMissing(scene);
  manager->killer = BuildGuards(scene, v);
  eng::Object* start = scene.CreateObject("CameraStart");
  // For a depth of 30 this is 26 up at z = -23; tilted 58 degrees down, the view meets the floor
  // near z = -7.
  start->GetTransform()->SetPosition({0, 26.0f, -v.depth * 0.5f - 8.0f});
  start->GetTransform()->SetRotation(eng::Euler(58.0f, 0.0f, 0.0f));
  manager->cameraTransform = start->GetTransform();

  // The display takes the same time as the manager's gameTime above, so the label and the limit
  // agree.
  FightHud hud = BuildFightHud(scene, v.gameTime);
  manager->txtTime = hud.clock;
  manager->txtKillCount = hud.killCount;
  manager->txtKillThemAll = hud.killThemAll;
  manager->btnClosePowerUp = hud.btnClosePowerUp;
  manager->btnTime = hud.btnTime;
  manager->ntfSnap = hud.snap;
  manager->powerUpPanel = hud.powerUpPanel;

  // Everyone starts spread evenly along the walkways between the beds, the player among them, so the
  // fight opens with room to move rather than a brawl.
  eng::Random& random = eng::Random::Global();
  const int total = v.botCount + 1;
  const int lanes = WalkwayCount(v);
  // Rounds up so the fullest lane still fits: 15 contestants in 3 lanes, or 20 in 4, both give 5.
  const int perLane = (total + lanes - 1) / lanes;
  const float usable = v.width - 4.0f;
  for (int i = 0; i < total; ++i) {
    // The player takes the last index and so is created after the bots. In the small dormitory
    // that is index 14: lane 2, slot 4, in the farthest walkway at the right end.
    const bool isPlayer = i == total - 1;
    const int lane = i % lanes;
    const int slot = i / lanes;
    // Each contestant gets the middle of an equal share of the lane. With 22 usable units and 5
    // shares they are 4.4 apart, and the jitter of 0.4 either way still leaves at least 3.6
    // between neighbours.
    const float x = -usable * 0.5f +
                    usable * (static_cast<float>(slot) + 0.5f) / static_cast<float>(perLane) +
                    random.Range(-0.4f, 0.4f);
    const float z = WalkwayZ(v, lane) + random.Range(-0.5f, 0.5f);
    eng::Object* o = scene.CreateObject(isPlayer ? "Player" : "Bot" + std::to_string(i + 1));
    // The object is placed before its components go on, so the agent and the controller are added
    // at the starting place and not at the origin.
    o->GetTransform()->SetPosition({x, 0.05f, z});
    o->GetTransform()->SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
    if (isPlayer) {
      BuildNTFPlayer(*o);
    } else {
      BuildNTFBot(*o);
    }
  }
  return manager;
}

std::vector<eng::SceneDef> FightScenes() {
  // Done when the list is made, ahead of building any level from it, so the player template is
  // known by its path by then.
  eng::Templates::Register(NTFPlayerTemplate().path, NTFPlayerTemplate().build);
  return LevelScenes({&Dormitory, &BigDormitory}, BuildFightScene);
}

}  // namespace game::fight
