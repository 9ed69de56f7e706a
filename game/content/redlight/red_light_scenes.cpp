// The red-light fields: their tuning and the scene builder.
#include "content/redlight/red_light_scenes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "characters/camera_controller.h"
#include "content/art/art_materials.h"
#include "content/art/doll.h"
#include "content/art/guard.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/characters/blood_effects.h"
#include "content/level_stage.h"
#include "content/redlight/rlgl_hud.h"
#include "content/redlight/rlgl_props.h"
#include "content/sound/synth_bank.h"
#include "content/variant_scenes.h"
#include "data/game_layers.h"
#include "eng/audio/audio_listener.h"
#include "eng/audio/audio_source.h"
#include "eng/core/random.h"
#include "eng/core/templates.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/layer_mask.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/material_property_block.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/render_environment.h"
#include "eng/render/text_mesh.h"
#include "eng/ui/button.h"
#include "eng/ui/rect_transform.h"
#include "eng/ui/text.h"
#include "eng/ui/ui_image.h"
#include "modes/redlight/doll.h"
#include "modes/redlight/red_light_green_light.h"
#include "modes/redlight/rlgl_bot.h"
#include "modes/redlight/rlgl_manager.h"
#include "modes/redlight/rlgl_player.h"
#include "modes/redlight/rlgl_ui_win.h"
#include "modes/redlight/solid_block.h"

namespace game::redlight {
namespace {

using eng::Color;
using eng::Curve;
using eng::Vec2;
using eng::Vec3;

// Turns a tuning record into a complete red-light level and supplies the three records the game
// plays. Everything is placed along z: the crowd waits just below z = 0, the finish line lies at
// v.length, and the doll stands v.dollDistance beyond it. BuildRedLightScene creates the manager,
// hangs the field pieces and display on it, adds the crowd, and finally runs the matching
// decorators. Decorators live in one process-wide list, so they must be registered before the
// scene they extend is built.
constexpr float kWallHeight = 9.0f;
constexpr float kBackWallZ = -45.0f;
constexpr float kStartRowSpacing = 1.9f;
constexpr float kStartColumnSpacing = 2.4f;

// The list is a function-local static, so it is constructed on first use and can be filled during
// static initialisation elsewhere. It outlives scenes: entries apply to every later build until
// ClearFieldDecorators empties it.
std::vector<std::pair<std::string, FieldDecorator>>& Decorators() {
  static std::vector<std::pair<std::string, FieldDecorator>> decorators;
  return decorators;
}

// [SECTION] Crowd tuning
BotTuning Careful() {
  // The four tunings form a ladder: each has a higher first number than the one before and a curve
  // that lies above it over the whole 0 to 1 range. Keep that order when changing one, since the
  // variants shift difficulty by moving shares between them.
  return {5.0f, Curve::Polyline({{0.0f, 0.15f}, {1.0f, 0.75f}})};
}
BotTuning Steady() {
  return {5.2f, Curve::Polyline({{0.0f, 0.35f}, {1.0f, 0.95f}})};
}
BotTuning Bold() {
  // The bend at 0.8 steepens the end: the curve gains 0.45 over the first 0.8 and another 0.3 over
  // the last 0.2, passing 1 at about 0.83.
  return {5.5f, Curve::Polyline({{0.0f, 0.5f}, {0.8f, 0.95f}, {1.0f, 1.25f}})};
}
BotTuning Reckless() {
  return {5.8f, Curve::Polyline({{0.0f, 0.7f}, {1.0f, 1.4f}})};
}

// Weighted pick by walking down the shares. With PlainField's 0.45, 0.35, 0.15 and 0.05, a draw of
// 0.6 leaves 0.15 after Careful and -0.2 after Steady, so Steady is taken. Shares need not add up
// to 1, because the draw is scaled to their total. The returned reference points into v.bots or at
// the static fallback, so it must not outlive the variant.
const BotTuning& PickTuning(const RedLightVariant& v, eng::Random& random) {
  static const BotTuning fallback = Steady();
  if (v.bots.empty()) return fallback;
  float total = 0.0f;
  // A negative share counts as zero here and in the loop below; both must treat it alike or the
  // draw would no longer match the total.
  for (const BotMix& m : v.bots) total += std::max(0.0f, m.share);
  float draw = random.Range(0.0f, total);
  for (const BotMix& m : v.bots) {
    draw -= std::max(0.0f, m.share);
    if (draw <= 0.0f) return m.tuning;
  }
  // Reached only when float rounding leaves a sliver of the draw after the last subtraction.
  return v.bots.back().tuning;
}

// [SECTION] Field pieces
void BuildGround(eng::Object* field, const RedLightVariant& v) {
  // The field reaches from the back wall to 25 units behind the doll. For PlainField that is -45
  // to 80 + 14 + 25 = 119, so depth is 164 and midZ is 37.
  const float depth = v.length + v.dollDistance + 25.0f - kBackWallZ;
  const float midZ = (kBackWallZ + v.length + v.dollDistance + 25.0f) * 0.5f;
  // The slab is one unit thick and centred half a unit down, which puts its top exactly at y = 0,
  // the level that all other pieces are placed against.
  eng::Object* ground =
      StaticSolid(field, "Ground", {0, -0.5f, midZ}, {v.width + 2.0f, 1.0f, depth}, eng::layers::kDefault);
  // The sand is only a mesh laid on the slab's top; collision comes from the slab.
  eng::Object* surface = eng::CreateObject("Sand", field);
  surface->GetTransform()->SetPosition({0, 0, midZ});
  auto* sand = surface->AddComponent<eng::MeshRenderer>(art::MakeGroundMesh({v.width + 2.0f, depth}),
                                                        art::SandMaterial());
  TintRenderer(sand, v.groundTint);
  (void)ground;
  const float wallLength = depth;
  // Walls are one unit thick and pushed out by half of that, so their inner faces sit exactly at
  // half the field width. The ground is two units wider than the field to reach under both.
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 size{1.0f, kWallHeight, wallLength};
    eng::Object* wall =
        StaticSolid(field, side < 0 ? "WallLeft" : "WallRight",
                    {side * (v.width * 0.5f + 0.5f), kWallHeight * 0.5f, midZ}, size, eng::layers::kDefault);
    // The wall object is centred at half height for its collider, so the mural is lowered by the
    // same half to start at the ground.
    art::AddProp(*wall, "Mural", art::MakeWallMesh(size), {0, -kWallHeight * 0.5f, 0},
                 art::SkyMuralMaterial());
  }
  // The same far edge as in depth and midZ above; change all three together or the end wall will
  // no longer meet the ground.
  const float farZ = v.length + v.dollDistance + 25.0f;
  for (float z : {kBackWallZ - 0.5f, farZ + 0.5f}) {
    const Vec3 size{v.width + 3.0f, kWallHeight, 1.0f};
    eng::Object* wall = StaticSolid(field, z < 0 ? "WallBack" : "WallFar", {0, kWallHeight * 0.5f, z}, size,
                                    eng::layers::kDefault);
    art::AddProp(*wall, "Mural", art::MakeWallMesh(size), {0, -kWallHeight * 0.5f, 0},
                 art::SkyMuralMaterial());
  }
}

// Returns the line's transform for the manager to keep. The painted strip is lifted by 0.01 so it
// does not flicker against the sand at y = 0.
eng::Transform* BuildFinishLine(eng::Object* field, const RedLightVariant& v) {
  eng::Object* line = eng::CreateObject("FinishLine", field);
  line->GetTransform()->SetPosition({0, 0.01f, v.length});
  line->AddComponent<eng::MeshRenderer>(art::MakeFinishLineMesh(v.width), art::PaintMaterial());
  eng::Object* zone = eng::CreateObject("FinishZone", line);
  // The trigger is recognised by this tag. It spans the full field width, is 3 units high and only
  // 0.6 deep, so it marks the line itself rather than an area behind it.
  zone->SetTag("Finish");
  auto* box = zone->AddComponent<eng::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize({v.width, 3.0f, 0.6f});
  box->SetCenter({0, 1.5f, 0});
  return line->GetTransform();
}

// Builds the doll with its sounds, effects and two guards, and returns the component for the
// manager. The guards are children of the field, not of the doll, so the doll's scale does not
// affect them.
Doll* BuildDollAt(eng::Object* field, const RedLightVariant& v) {
  eng::Object* root = eng::CreateObject("Doll", field);
  root->GetTransform()->SetPosition({0, 0, v.length + v.dollDistance});
  root->GetTransform()->SetLocalScale(Vec3(v.dollScale));
  art::DollRig rig = art::BuildDoll(*root);
  auto* doll = root->AddComponent<Doll>();
  doll->Head = rig.head;
  doll->headTurnSpeed = 6.0f;
  doll->timeDelayEachKill = v.timeDelayEachKill;
  // Both lists are filled in the same pass and a null light is skipped for both, so an index means
  // the same eye in each.
  for (eng::Light* light : rig.eyeLights) {
    if (!light) continue;
    doll->laserFXes.emplace_back(light);
    light->SetColor(Color::FromHex(0xFF3B1F));
    doll->shootPositions.emplace_back(light->GetTransform());
  }
  using game::SynthBank;
  using game::SynthSound;
  // The position in this list selects the sound, so the empty first entry has to stay; removing it
  // would shift every clip by one.
  doll->clips = {nullptr, SynthBank::Get(SynthSound::DollRotation), SynthBank::Get(SynthSound::DollScanning),
                 SynthBank::Get(SynthSound::GunShot), SynthBank::Get(SynthSound::DollWarning)};
  doll->singClips = {SynthBank::Get(SynthSound::DollSing1), SynthBank::Get(SynthSound::DollSing2),
                     SynthBank::Get(SynthSound::DollSing3)};
  // Lengths in seconds, in the same order as singClips. Adding a phrase means extending both lists
  // and the upper end of singIndexChances.
  doll->singClipsLength = {SynthBank::Info(SynthSound::DollSing1).seconds,
                           SynthBank::Info(SynthSound::DollSing2).seconds,
                           SynthBank::Info(SynthSound::DollSing3).seconds};
  doll->dieClips = {SynthBank::Get(SynthSound::DollLaugh1), SynthBank::Get(SynthSound::DollLaugh2)};
  // Thirds of the draw pick each phrase; at the start's whole-number draws the ends of the curve hold.
  doll->singIndexChances = Curve::Linear(0.0f, -0.49f, 1.0f, 2.49f);
  // The doll keeps addresses, so these templates must stay in place for as long as it exists.
  doll->bullet = &BulletTemplate();
  doll->fxBlood = &BloodSplashTemplate();
  eng::Object* sing = eng::CreateObject("DollSing", root);
  doll->dollSing = sing->AddComponent<eng::AudioSource>();
  eng::Object* laugh = eng::CreateObject("DollLaugh", root);
  doll->dollLaugh = laugh->AddComponent<eng::AudioSource>();
  for (int i = 0; i < 2; ++i) {
    eng::Object* guard = eng::CreateObject("Guard", field);
    art::BuildGuard(*guard, i == 0 ? art::GuardRank::Triangle : art::GuardRank::Square);
    // The guards stand 7 units either side of the centre and 5 in front of the doll: at z = 89 in
    // PlainField, still past the finish line at 80.
    guard->GetTransform()->SetPosition({(i == 0 ? -1.0f : 1.0f) * 7.0f, 0, v.length + v.dollDistance - 5.0f});
    guard->GetTransform()->SetEulerAngles({0, 180, 0});
    guard->GetTransform()->SetLocalScale(Vec3(1.4f));
  }
  return doll;
}

// Stands the clock 6 units in from the left wall and 4 behind the doll, and returns the text for
// the manager to update. In PlainField that is x = -12, z = 98.
eng::TextMesh* BuildFieldClock(eng::Object* field, const RedLightVariant& v) {
  eng::Object* board = eng::CreateObject("ClockBoard", field);
  board->GetTransform()->SetPosition({-v.width * 0.5f + 6.0f, 0, v.length + v.dollDistance + 4.0f});
  art::AddProp(*board, "Post", art::CrateMesh(), {0, 0, 0})
      ->GetTransform()
      ->SetLocalScale({0.4f, 6.0f, 0.4f});
  eng::Object* face = eng::CreateObject("Face", board);
  face->GetTransform()->SetLocalPosition({0, 7.0f, 0});
  TintRenderer(art::AddProp(*face, "Panel", art::MakeWallMesh({7.0f, 3.0f, 0.3f}), {0, -1.5f, 0.2f},
                            art::PaintMaterial()),
               art::palette::kInk);
  eng::Object* digits = eng::CreateObject("Digits", face);
  // The digits sit slightly in front of the face while the panel is set back by 0.2, so the panel
  // does not cover them.
  digits->GetTransform()->SetLocalPosition({0, 0, -0.1f});
  auto* text = digits->AddComponent<eng::TextMesh>();
  text->SetCharacterSize(2.2f);
  text->SetColor(Color::FromHex(0xFF5A4E));
  return text;
}

// Only x and z of a block's centre are used; its height comes from half the size, so every block
// rests on the ground.
void BuildCover(eng::Object* field, const RedLightVariant& v) {
  int n = 0;
  for (const CoverBlock& c : v.cover) {
    const Vec3 center{c.center.x, c.size.y * 0.5f, c.center.z};
    eng::Object* block = StaticSolid(field, "Cover" + std::to_string(++n), center, c.size, layers::kObstacle);
    auto* mesh = art::AddProp(*block, "Mesh", art::SpottedBlockMesh(), {0, -c.size.y * 0.5f, 0});
    mesh->GetTransform()->SetLocalScale(c.size * 0.5f);
    auto* cover = block->AddComponent<SolidBlock>();
    // Spots hug the block's near side (away from the doll); each leaves by the nearer end.
    const float nearZ = c.center.z - c.size.z * 0.5f - 0.7f;
    for (int i = 0; i < c.spots; ++i) {
      // Spreads the spots evenly over the block's width less 0.8. A default block 3 wide with 3
      // spots gets offsets of -1.1, 0 and 1.1. A single spot is handled apart, as the division
      // would be by zero.
      const float t = c.spots == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(c.spots - 1);
      const float x = c.center.x + (t - 0.5f) * (c.size.x - 0.8f);
      eng::Object* spot = eng::CreateObject("Spot" + std::to_string(i + 1), block);
      spot->GetTransform()->SetPosition({x, 0.1f, nearZ});
      cover->positions.emplace_back(spot->GetTransform());
      eng::Object* exit = eng::CreateObject("Exit" + std::to_string(i + 1), block);
      // A spot exactly in the middle is not less than the centre, so it leaves to the right. For
      // the block at x = -10 the exits lie at -12.5 for the left spot and -7.5 for the other two.
      const float side = x < c.center.x ? -1.0f : 1.0f;
      exit->GetTransform()->SetPosition({c.center.x + side * (c.size.x * 0.5f + 1.0f), 0.1f, c.center.z});
      // Spot and exit are appended once per pass, so exits[i] always belongs to positions[i].
      cover->exits.emplace_back(exit->GetTransform());
    }
    // One further pair per block, whatever the spot count. It lies 0.2 wider than the spots' exits
    // and half a unit nearer the start than the spots.
    for (float side : {-1.0f, 1.0f}) {
      eng::Object* exit = eng::CreateObject(side < 0 ? "ExitLeft" : "ExitRight", block);
      exit->GetTransform()->SetPosition({c.center.x + side * (c.size.x * 0.5f + 1.2f), 0.1f, nearZ - 0.5f});
      cover->exitsForUnregistered.emplace_back(exit->GetTransform());
    }
  }
}

// [SECTION] Crowd
// Contestants are roots of the scene: hits look for the damaged contestant on the hit object's root.
void BuildCrowd(eng::Scene& scene, const RedLightVariant& v) {
  // The same global generator supplies the position jitter and the tuning picks, so adding or
  // reordering a draw changes the whole crowd for a given seed.
  eng::Random& random = eng::Random::Global();
  // Two units are kept free at each side. A width of 36 gives 32 / 2.4 = 13 columns; the minimum
  // of one keeps the row and column divisions valid on a narrow field.
  const int columns = std::max(1, static_cast<int>((v.width - 4.0f) / kStartColumnSpacing));
  const int total = v.botCount + 1;
  // The player takes the middle index. With 45 bots there are 46 places, so the player is index
  // 23: second row, eleventh column.
  const int playerSlot = total / 2;
  for (int i = 0; i < total; ++i) {
    const int row = i / columns;
    const int column = i % columns;
    // Columns are centred on x = 0, and odd rows shift by half a spacing so contestants stand in
    // the gaps of the row ahead.
    const float x =
        (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * kStartColumnSpacing +
        random.Range(-0.3f, 0.3f) + (row % 2 == 0 ? 0.0f : kStartColumnSpacing * 0.5f);
    // The front row starts at -1 and jitters by at most 0.25, so nobody begins on or over the
    // start line at z = 0.
    const float z = -1.0f - static_cast<float>(row) * kStartRowSpacing + random.Range(-0.25f, 0.25f);
    const float clampedX = std::clamp(x, -v.width * 0.5f + 1.5f, v.width * 0.5f - 1.5f);
    // Bot numbers follow the slot, so the player's number is skipped: with 46 places there is no
    // "Bot24".
    eng::Object* o = scene.CreateObject(i == playerSlot ? "Player" : "Bot" + std::to_string(i + 1));
    o->GetTransform()->SetPosition({clampedX, 0.1f, z});
    if (i == playerSlot) {
      BuildPlayer(*o);
    } else {
      BuildBot(*o, PickTuning(v, random));
    }
  }
}

}  // namespace

// [SECTION] Variants
RedLightVariant PlainField() {
  RedLightVariant v;
  v.name = "RedLight_Plain";
  v.gameTime = 60.0f;
  v.redTime = Curve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
  v.botCount = 45;
  v.bots = {{0.45f, Careful()}, {0.35f, Steady()}, {0.15f, Bold()}, {0.05f, Reckless()}};
  return v;
}

RedLightVariant ObstacleField() {
  // Starts from the plain field, so whatever is not set here, such as width and doll distance,
  // follows any change made there.
  RedLightVariant v = PlainField();
  v.name = "RedLight_Obstacles";
  v.gameTime = 75.0f;
  v.redTime = Curve::Linear(0.0f, 2.5f, 1.0f, 4.5f);
  v.botCount = 50;
  v.length = 85.0f;
  v.bots = {{0.35f, Careful()}, {0.35f, Steady()}, {0.2f, Bold()}, {0.1f, Reckless()}};
  // Entries with only a centre take CoverBlock's default size and its three spots; the two larger
  // blocks name both.
  v.cover = {{{-10, 0, 20}}, {{4, 0, 26}},   {{13, 0, 38}, {3.5f, 2.4f, 1.8f}, 4},
             {{-4, 0, 45}},  {{-13, 0, 56}}, {{8, 0, 62}, {4.0f, 2.4f, 1.8f}, 4},
             {{-2, 0, 72}}};
  v.groundTint = Color::FromHex(0xF3E6D0);
  return v;
}

RedLightVariant MineField() {
  RedLightVariant v = PlainField();
  v.name = "RedLight_Mines";
  v.gameTime = 70.0f;
  v.botCount = 55;
  v.length = 85.0f;
  v.bots = {{0.4f, Careful()}, {0.35f, Steady()}, {0.15f, Bold()}, {0.1f, Reckless()}};
  // Each zone is a centre and a full size in x and z: the first covers x from -13 to -5 and z from
  // 19 to 25. Zones and knife spots are plain data that decorators reach through layout.variant.
  v.mineZones = {
      {{-9, 22}, {8, 6}}, {{9, 34}, {8, 6}}, {{-3, 48}, {10, 6}}, {{11, 60}, {8, 6}}, {{-11, 68}, {8, 6}}};
  v.knifeSpots = {{-14, 12}, {0, 16}, {14, 12}};
  v.groundTint = Color::FromHex(0xE8D2B8);
  return v;
}

// [SECTION] Building
FieldLayout BuildRedLightScene(eng::Scene& scene, const RedLightVariant& v) {
  FieldLayout layout;
  // The layout keeps the variant's address, not a copy, so the variant must outlive every use of
  // the layout.
  layout.variant = &v;
  layout.scene = &scene;
  layout.finishZ = v.length;

  // The manager wakes first: every contestant registers with it as it wakes.
  eng::Object* level = scene.CreateObject("RLGLManager");
  auto* manager = level->AddComponent<RLGLManager>();
  layout.manager = manager;
  eng::Object* field = scene.CreateObject("Field");
  layout.root = field;

  BuildGround(field, v);
  manager->finishLine = BuildFinishLine(field, v);
  manager->doll = BuildDollAt(field, v);
  manager->txtTime = BuildFieldClock(field, v);
  BuildCover(field, v);
  BuildLevelLights(scene);
  BuildCameraIfMissing(scene);

  Hud hud = BuildHud(scene, v.gameTime);
  manager->rule.gameTime = v.gameTime;
  manager->rule.redTime = v.redTime;
  manager->txtTimeUGUI = hud.clock;
  manager->alivePlayerCountUGUI = hud.aliveCount;
  manager->imgGreenLight = hud.greenBanner;
  manager->imgRedLight = hud.redBanner;
  manager->redLightGreenLight = hud.indicator;
  manager->btnTime = hud.btnTime;
  manager->btnNoThanks = hud.btnNoThanks;
  manager->dollExplosion = hud.dollExplosion;
  manager->powerUpPanel = hud.powerUpPanel;
  manager->playerTemplate = &PlayerTemplate();
  manager->uiWin = RedLightWinScreen();

  // The crowd comes last, so contestants wake with the manager's doll, finish line, rules and
  // display already set.
  BuildCrowd(scene, v);
  // Runs matching decorators in the order they were added; an empty name matches every variant and
  // an empty function is skipped. A decorator must not add or clear decorators itself, as that
  // would change the list being walked.
  for (const auto& [name, decorate] : Decorators()) {
    if (decorate && (name.empty() || name == v.name)) decorate(layout);
  }
  return layout;
}

// Nothing is checked for duplicates: registering the same decorator twice makes it run twice per
// build.
void AddFieldDecorator(std::string variantName, FieldDecorator decorate) {
  Decorators().emplace_back(std::move(variantName), std::move(decorate));
}

void ClearFieldDecorators() {
  Decorators().clear();
}

std::vector<eng::SceneDef> RedLightScenes() {
  RegisterPropTemplates();
  eng::Templates::Register(PlayerTemplate().path, PlayerTemplate().build);
  // The order of these functions is the play order of the levels.
  return LevelScenes({&PlainField, &ObstacleField, &MineField}, BuildRedLightScene);
}

}  // namespace game::redlight
