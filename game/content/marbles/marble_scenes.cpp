// The marble yards: their tuning and the scene builder.
#include "content/marbles/marble_scenes.h"

#include <string>

#include "content/art/art_materials.h"
#include "content/art/guard.h"
#include "content/art/props.h"
#include "content/candy/candy_figure.h"
#include "content/level_stage.h"
#include "content/marbles/marble_hud.h"
#include "content/marbles/marble_props.h"
#include "content/soldier_figures.h"
#include "content/variant_scenes.h"
#include "data/game_layers.h"
#include "eng/core/object.h"
#include "eng/physics/layer_mask.h"
#include "eng/render/mesh_renderer.h"
#include "eng/ui/button.h"
#include "eng/ui/text.h"
#include "modes/candy/candy_character.h"
#include "modes/finale/soldier.h"
#include "modes/marbles/data_color.h"
#include "modes/marbles/level_marble_manager.h"
#include "modes/marbles/marble.h"
#include "modes/marbles/ui_marble.h"
#include "modes/marbles/ui_win_marble.h"

namespace game::marbles {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// Along z. Ground and side walls are centred at half of this less 4, so they run from z = -4,
// behind the throwing line, to z = 12.
constexpr float kYardDepth = 16.0f;
constexpr float kWallHeight = 3.0f;
/// The player stands behind the throwing line, a little to the left so the marble shows.
const Vec3 kPlayerSpot{-0.95f, 0.0f, -0.45f};
/// The guard waits beside the camera of play, out of its sight, and steps into view at the end.
const Vec3 kGuardSpot{1.4f, 0.0f, -2.75f};

// Expects the yard at the origin, since the marbles, the player and the camera are placed in scene
// coordinates that assume the same ground.
void BuildYard(eng::Object* yard, const MarbleVariant& v) {
  // The ground is what the aim's ray meets (default layer); the walls keep the marbles in.
  StaticSolid(yard, "Ground", {0, -0.5f, kYardDepth * 0.5f - 4.0f}, {v.yardWidth + 2.0f, 1.0f, kYardDepth},
              eng::layers::kDefault);
  eng::Object* sand = eng::CreateObject("GroundSurface", yard);
  // Laid at y = 0, the top face of the ground box, which is 1 m thick and centred at -0.5. Change
  // one and the other must follow.
  sand->GetTransform()->SetPosition({0, 0, kYardDepth * 0.5f - 4.0f});
  TintRenderer(sand->AddComponent<eng::MeshRenderer>(
                   art::MakeGroundMesh({v.yardWidth + 2.0f, kYardDepth}, 3.0f), art::SandMaterial()),
               v.groundTint);
  // The side walls are 0.5 m thick and pushed out by 0.25, so their inner faces stand exactly at
  // this distance. With a yardWidth of 4.2 the centres are at 2.35 and the faces at 2.1.
  const float half = v.yardWidth * 0.5f;
  struct Wall {
    const char* name;
    Vec3 centre;
    Vec3 size;
  };
  // The end walls are 1 m wider than the yard so that they reach the outer faces of the side walls
  // and leave no gap at the corners. The near wall is only 0.6 m high.
  const Wall walls[] = {
      {"WallFar", {0, kWallHeight * 0.5f, kYardDepth - 4.25f}, {v.yardWidth + 1.0f, kWallHeight, 0.5f}},
      {"WallLeft",
       {-half - 0.25f, kWallHeight * 0.5f, kYardDepth * 0.5f - 4.0f},
       {0.5f, kWallHeight, kYardDepth}},
      {"WallRight",
       {half + 0.25f, kWallHeight * 0.5f, kYardDepth * 0.5f - 4.0f},
       {0.5f, kWallHeight, kYardDepth}},
      {"WallNear", {0, 0.3f, -4.25f}, {v.yardWidth + 1.0f, 0.6f, 0.5f}},
  };
  for (const Wall& w : walls) {
    eng::Object* wall = StaticSolid(yard, w.name, w.centre, w.size, layers::kObstacle);
    // The mural is lowered from the box's centre to its foot, 1.5 m for the tall walls and 0.3 m
    // for the near one.
    TintRenderer(art::AddProp(*wall, "Mural", art::MakeWallMesh(w.size), {0, -w.size.y * 0.5f, 0},
                              art::SkyMuralMaterial()),
                 v.wallTint);
  }
}

// The chalk ring and the manager's radiusTarget take the same radius, so the circle the player
// sees is the one the manager is given. Tune it in the variant, not here.
void BuildCircle(eng::Object* parent, LevelMarbleManager& manager, const MarbleVariant& v) {
  eng::Object* target = eng::CreateObject("TargetCircle", parent);
  target->GetTransform()->SetPosition({0, 0, v.targetDistance});
  art::AddProp(*target, "Chalk", MakeChalkRingMesh(v.targetRadius, 0.05f));
  manager.transTarget = target->GetTransform();
  manager.radiusTarget = v.targetRadius;
  eng::Object* line = eng::CreateObject("ThrowingLine", parent);
  // The waiting marble's back is at z = -0.08 and this 0.04 m line covers -0.14 to -0.10, so the
  // marble stands just clear of it.
  line->GetTransform()->SetPosition({0, 0, -0.12f});
  art::AddProp(*line, "Chalk", MakeChalkLineMesh(v.throwSpread * 2.0f + 0.5f, 0.04f));
}

// Fills the manager's marble fields, so the manager must exist already. These objects go straight
// into the scene, not under the yard.
void BuildMarbles(eng::Scene& scene, LevelMarbleManager& manager, const MarbleVariant& v) {
  auto* colours = manager.GetObject()->AddComponent<DataColor>();
  // Both lists are indexed by the same colour id, so their orders must agree.
  colours->ListColorMarble = MarbleColours();
  colours->ListIconMarbles = MarbleIcons();
  manager.DataMarble = colours;
  // The manager keeps only a pointer; that works because the template lives for the whole process.
  manager.prefabMarble = &ThrownMarbleTemplate();
  // Maps 0..1 onto the throwing line, evenly about the middle. With a spread of 0.45, 0 gives
  // -0.45, 0.5 gives 0 and 1 gives 0.45. The slopes scale with the spread, so the curve keeps its
  // shape in every variant.
  manager.marbleHorizontalPositionRandomCurve =
      eng::Curve({{0.0f, -v.throwSpread, 0.0f, v.throwSpread * 1.2f},
                  {0.5f, 0.0f, v.throwSpread * 1.6f, v.throwSpread * 1.6f},
                  {1.0f, v.throwSpread, v.throwSpread * 1.2f, 0.0f}});
  eng::Object* point = scene.CreateObject("ThrowingPoint");
  point->GetTransform()->SetPosition({0, kMarbleRadius, 0});
  manager.transPosStart = point->GetTransform();
  // Only the look, without a body, so physics does not move the waiting marble.
  manager.marbleStart = BuildMarbleLook(*point);
  for (size_t i = 0; i < v.lyingMarbles.size(); ++i) {
    eng::Object* lying = scene.CreateObject("LyingMarble" + std::to_string(i + 1));
    // A lying spot is a ground point, so its y is the scene's z. The height of one radius rests
    // the marble on the ground.
    lying->GetTransform()->SetPosition({v.lyingMarbles[i].x, kMarbleRadius, v.lyingMarbles[i].y});
    manager.ListMarbleInScenes.emplace_back(BuildRollingMarble(*lying, kThrowForce));
  }
}

}  // namespace

// [SECTION] Variants
MarbleVariant MarbleYard() {
  // yardWidth and the tints keep their defaults, which makes this yard 7 m wide.
  MarbleVariant v;
  v.name = "Marble_Yard";
  v.gameTime = 30.0f;
  v.targetDistance = 3.0f;
  v.targetRadius = 0.6f;
  v.throwSpread = 0.45f;
  v.lyingMarbles = {{-1.5f, 2.2f}, {1.3f, 3.9f}, {-0.9f, 4.6f}, {1.7f, 1.4f}};
  return v;
}

MarbleVariant MarbleAlley() {
  MarbleVariant v;
  v.name = "Marble_Alley";
  v.gameTime = 30.0f;
  v.targetDistance = 3.5f;
  v.targetRadius = 0.55f;
  v.throwSpread = 0.6f;
  v.yardWidth = 4.2f;
  // Keep these spots outside the circle and inside the walls at x = ±2.1. The closest to the
  // circle's centre is about 1.26 m away, against a radius of 0.55.
  v.lyingMarbles = {{-1.1f, 2.0f}, {0.9f, 2.6f}, {-0.4f, 4.7f}, {1.2f, 4.3f}, {0.0f, 5.6f}, {-1.4f, 3.4f}};
  v.groundTint = Color::FromHex(0xD9CFC4);
  v.wallTint = Color::FromHex(0xE8D2C0);
  return v;
}

// [SECTION] Building
MarbleLayout BuildMarbleScene(eng::Scene& scene, const MarbleVariant& v) {
  MarbleLayout layout;
  // Comes first because the circle and marble builders write straight into the manager.
  eng::Object* level = scene.CreateObject("LevelMarbleManager");
  auto* manager = level->AddComponent<LevelMarbleManager>();
  layout.manager = manager;
  eng::Object* yard = scene.CreateObject("Yard");
  layout.root = yard;
  BuildYard(yard, v);
  BuildCircle(yard, *manager, v);
  BuildMarbles(scene, *manager, v);
  // The ground is on this layer and the walls are on kObstacle, so the mask takes in the ground
  // and leaves the walls out.
  manager->layerMark = eng::LayerMask::Bit(eng::layers::kDefault);
  manager->gravity = -20.0f;

  eng::Object* poses = scene.CreateObject("CameraPoses");
  // Behind and above the throwing line, looking down the yard: the marble low on the screen, the
  // circle a third of the way down.
  manager->transCameraMain = LocalPose(poses, "CameraMain", {0, 3.0f, -2.9f}, {40, 0, 0});
  // In front of the player looking back at him and the guard behind him.
  manager->transCameraEndgameLose = LocalPose(poses, "CameraEndgame", {-0.15f, 2.5f, 4.3f}, {17, 180, 0});

  eng::Object* guard = PlacedObject(scene, "Guard", kGuardSpot, {0, -45, 0});
  manager->soldier = BuildSoldier(*guard, art::GuardRank::Triangle, nullptr);
  manager->player = candy::BuildCandyCharacter(*PlacedObject(scene, "Player", kPlayerSpot));

  BuildLevelLights(scene, 20.0f);
  BuildCameraIfMissing(scene);

  // The clock display and the manager's countdown are both given v.gameTime and must start from
  // the same value.
  MarbleHud hud = BuildMarbleHud(scene, v.gameTime);
  manager->gameCountDownTime = v.gameTime;
  manager->txtTime = hud.clock;
  manager->txtTarget = hud.txtTarget;
  manager->txtTargetFinished = hud.txtTargetFinished;
  manager->ObjUiMarble = hud.objUiMarble;
  manager->UiMarble = hud.uiMarble;
  // The manager and the marble display point at each other, so both links have to be set.
  hud.uiMarble->lvl = manager;
  manager->ObjTut = hud.objTut;
  manager->btnTime = hud.btnTime;
  manager->btnGetMoreMarbles = hud.btnGetMoreMarbles;
  manager->uiWin = MarbleWinScreen();
  return layout;
}

std::vector<eng::SceneDef> MarbleScenes() {
  // Called for its side effect: the first use registers the template, here before any marble scene
  // is built.
  ThrownMarbleTemplate();
  return LevelScenes({&MarbleYard, &MarbleAlley}, BuildMarbleScene);
}

}  // namespace game::marbles
