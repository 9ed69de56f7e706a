// The candy rooms: their tuning and the scene builder.
#include "content/candy/candy_scenes.h"

#include <algorithm>
#include <string>

#include "content/art/art_materials.h"
#include "content/art/guard.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/candy/candy_figure.h"
#include "content/candy/candy_hud.h"
#include "content/candy/candy_props.h"
#include "content/candy/candy_slab.h"
#include "content/candy/candy_sounds.h"
#include "content/level_stage.h"
#include "content/soldier_figures.h"
#include "content/variant_scenes.h"
#include "eng/core/object.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/render/mesh_builder.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "modes/candy/candy_character.h"
#include "modes/candy/candy_level_manager.h"
#include "modes/candy/candy_lick.h"
#include "modes/candy/candy_lid.h"
#include "modes/candy/cutting_knife.h"
#include "modes/finale/soldier.h"

namespace game::candy {
namespace {

using eng::Color;
using eng::Vec3;

// Builds a candy room by creating the scene's objects and handing them to one CandyLevelManager
// through its fields. The manager is made first and filled in as the room, tins, needle, camera
// poses, figures and display come into being, so it is fully wired only when BuildCandyScene
// returns. A CandyVariant supplies the clock, the tin count and the tints, while the constants
// here keep the table, tins, cameras and figures lined up with each other.
constexpr float kTableTop = 0.75f;
constexpr float kBoxSpacing = 0.62f;
constexpr float kPlayerZ = 3.2f;

const std::shared_ptr<eng::Mesh>& TableMesh() {
  static const std::shared_ptr<eng::Mesh> mesh = [] {
    eng::MeshBuilder b;
    b.SetColor(art::palette::kWoodLight);
    // The slab is 0.08 thick and centred 0.04 below kTableTop, so its upper face lands exactly at
    // 0.75, where the tins are placed. The legs then fill the remaining 0.67 down to the floor.
    b.AddRoundedBox({0, kTableTop - 0.04f, 0.3f}, {1.5f, 0.08f, 3.4f}, 0.02f, 1);
    b.SetColor(art::palette::kWoodDark);
    for (float x : {-0.65f, 0.65f}) {
      for (float z : {-1.3f, 1.9f})
        b.AddBox({x, (kTableTop - 0.08f) * 0.5f, z}, {0.08f, kTableTop - 0.08f, 0.08f});
    }
    return b.Build("candy table");
  }();
  return mesh;
}

void BuildRoom(eng::Object* room, const CandyVariant& v) {
  // A box 1 high centred at -0.5 puts the walkable face at y = 0, level with the drawn surface.
  StaticSolid(room, "Floor", {0, -0.5f, 1.5f}, {14.0f, 1.0f, 16.0f}, eng::layers::kDefault);
  eng::Object* floor = eng::CreateObject("FloorSurface", room);
  floor->GetTransform()->SetPosition({0, 0, 1.5f});
  TintRenderer(
      floor->AddComponent<eng::MeshRenderer>(art::MakeGroundMesh({14.0f, 16.0f}, 2.0f), art::FloorMaterial()),
      v.floorTint);
  const Vec3 wallSize{14.0f, 6.0f, 0.5f};
  eng::Object* wall = StaticSolid(room, "WallFar", {0, 3.0f, 9.5f}, wallSize, eng::layers::kDefault);
  // The wall object sits at its box's middle, 3 above the floor, so the mural is lowered by 3 to
  // start from floor level.
  art::AddProp(*wall, "Mural", art::MakeWallMesh(wallSize), {0, -3.0f, 0}, art::SkyMuralMaterial());
  eng::Object* table = eng::CreateObject("Table", room);
  TintRenderer(art::AddProp(*table, "Mesh", TableMesh()), v.tableTint);
  // Repeats the centre and size of the slab in TableMesh, so the two must change together or
  // things will rest above or below the drawn table.
  StaticSolid(table, "Top", {0, kTableTop - 0.04f, 0.3f}, {1.5f, 0.08f, 3.4f}, eng::layers::kDefault);
}

}  // namespace

// [SECTION] Variants
CandyVariant CandyTable() {
  CandyVariant v;
  v.name = "Candy_Table";
  v.gameTime = 45.0f;
  v.boxes = 4;
  return v;
}

CandyVariant CandyQuick() {
  CandyVariant v;
  v.name = "Candy_Quick";
  v.gameTime = 40.0f;
  v.boxes = 3;
  v.tableTint = Color::FromHex(0xE6C8B4);
  v.floorTint = Color::FromHex(0xD8E4F0);
  return v;
}

// [SECTION] Building
CandyLayout BuildCandyScene(eng::Scene& scene, const CandyVariant& v) {
  CandyLayout layout;
  eng::Object* level = scene.CreateObject("CandyLevelManager");
  auto* manager = level->AddComponent<CandyLevelManager>();
  layout.manager = manager;
  eng::Object* room = scene.CreateObject("Room");
  layout.root = room;
  BuildRoom(room, v);

  // The tins in a row running away from the camera, so they stack up a portrait screen.
  const int boxes = std::clamp(v.boxes, 2, 5);
  // Positions are centred on z = 0: four tins stand at -0.93, -0.31, 0.31 and 0.93. The clamp
  // holds the row to 2..5 tins, and five reach z = 1.24, still within the table's -1.4 to 2.0.
  for (int i = 0; i < boxes; ++i) {
    eng::Object* box = scene.CreateObject("Box" + std::to_string(i + 1));
    box->GetTransform()->SetPosition(
        {0, kTableTop, (static_cast<float>(i) - (boxes - 1) * 0.5f) * kBoxSpacing});
    BuildTinBox(*box);
    manager->boxes.emplace_back(box);
  }
  const float rowFar = (boxes - 1) * 0.5f * kBoxSpacing;

  eng::Object* needle = scene.CreateObject("Needle");
  needle->GetTransform()->SetLocalPosition({0.05f, kTinRim + 0.1f, 0});
  manager->knife = BuildNeedle(*needle);

  eng::Object* poses = scene.CreateObject("CameraPoses");
  // Backs off from the nearest tin, so a longer row moves the camera with it: z = -2.18 for four
  // tins, -1.87 for three.
  manager->cameraOnStart =
      LocalPose(poses, "CameraOnStart", {0, kTableTop + 2.05f, -rowFar - 1.25f}, {56, 0, 0});
  // Offset from the candy: straight over it, leaning a little so the needle reads.
  manager->cameraInGame = LocalPose(poses, "CameraInGame", {0, 0.78f, -0.2f}, {76, 0, 0});
  // Stands 3.6 beyond the player and is turned by 180 degrees to look back at the character's
  // position.
  manager->cameraEndGame = LocalPose(poses, "CameraEndGame", {0, 1.75f, kPlayerZ + 3.6f}, {9, 180, 0});

  eng::Object* guard = PlacedObject(scene, "Guard", {-0.9f, 0, kPlayerZ - 1.6f}, {0, 30, 0});
  manager->soldier = BuildSoldier(*guard, art::GuardRank::Triangle, nullptr);
  manager->player = BuildCandyCharacter(*PlacedObject(scene, "Player", {0, 0, kPlayerZ}));

  BuildLevelLights(scene, 20.0f);
  BuildCameraIfMissing(scene);

  CandyHud hud = BuildCandyHud(scene, v.gameTime);
  manager->totalGameTime = v.gameTime;
  manager->txtChooseBox = hud.txtChooseBox;
  manager->txtTapToBreak = hud.txtTapToBreak;
  manager->txtClock = hud.clock;
  manager->btnTime = hud.btnTime;
  manager->btnLick = hud.btnLick;
  // The display has to exist by now, because the tongue is handed to the lick component it
  // returned.
  eng::Object* tongue = scene.CreateObject("Tongue");
  BuildTongue(*tongue);
  hud.lick->tongue = tongue;

  manager->candyTemplates = CandyTemplates();
  manager->CandyBreakSounds = CandyBreakClips();
  manager->CandyCrackSound = CandyCrackClip();
  return layout;
}

std::vector<eng::SceneDef> CandyScenes() {
  // Called for its effect alone: the first call registers the candy templates by path, and later
  // calls reuse the same list.
  CandyTemplates();
  return LevelScenes({&CandyTable, &CandyQuick}, BuildCandyScene);
}

}  // namespace game::candy
