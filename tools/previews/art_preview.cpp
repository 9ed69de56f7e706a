// Renders the game's art to PNG files for looking at: a contestant line-up, the doll with guards, and a
// sheet of props, accessories and pets. Usage: art_preview OUTPUT_DIR (needs a display or a virtual one).
#include <cstdio>
#include <string>

#include "content/art/accessories.h"
#include "content/art/art_materials.h"
#include "content/art/art_textures.h"
#include "content/art/contestant.h"
#include "content/art/doll.h"
#include "content/art/guard.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/game_systems.h"
#include "eng/core/log.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/render_environment.h"
#include "eng/render/render_system.h"
#include "eng/render/window.h"

using namespace game::art;
using eng::Vec3;

namespace {

// Builds a small lit world for each picture, lets one scene function fill it, and saves what the
// camera sees as a PNG. Main walks a table of shots and gives each its own hidden window, renderer
// and Stage, so objects of one scene do not show up in the next. The scene functions create their
// objects without naming a world, so a Stage must exist before they run; each ends with a call to
// Shoot, which places the camera, advances the world and writes the file.
struct Stage {
  eng::World world;
  eng::RenderSystem* rs = nullptr;
  eng::Camera* camera = nullptr;

  explicit Stage(std::unique_ptr<eng::Renderer> renderer) {
    game::InstallGameSystems(world, {.renderer = std::move(renderer)});
    // The render system can be fetched only after InstallGameSystems has put it, with the
    // renderer, into the world.
    rs = world.GetSystem<eng::RenderSystem>();
    // The window stays hidden and the picture is taken by SaveScreenshot, so frames need not be
    // presented.
    rs->SetPresent(false);
    eng::Object* cam = eng::CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<eng::Camera>();
    camera->SetFieldOfView(40);
    eng::Object* sun = eng::CreateObject("Sun");
    eng::Light* light = sun->AddComponent<eng::Light>(eng::LightType::Directional);
    light->SetShadows(true);
    light->SetIntensity(0.85f);
    light->SetColor(Color::FromHex(0xFFF4E0));
    sun->GetTransform()->SetEulerAngles({48, -30, 0});
    eng::EnvironmentSettings env;
    env.ambientSky = Color(0.55f, 0.60f, 0.70f);
    env.ambientGround = Color(0.45f, 0.40f, 0.36f);
    env.skyTop = palette::kSkyTop;
    env.skyHorizon = palette::kSkyHorizon;
    eng::CreateObject("Environment")->AddComponent<eng::RenderEnvironment>(env);
    eng::Object* ground = eng::CreateObject("Ground");
    ground->AddComponent<eng::MeshRenderer>(MakeGroundMesh({80, 80}), SandMaterial());
  }
  void Shoot(const std::string& path, Vec3 from, Vec3 at) {
    camera->GetTransform()->SetPosition(from);
    camera->GetTransform()->LookAt(at);
    // Advancing comes after the camera is placed and before the save, so the picture shows the new
    // view and the objects the scene has just added. The statistics below belong to that rendering
    // too.
    world.Advance(0.1f, 1.0f / 30.0f);
    // A failed save is reported on stderr only; the remaining shots still run.
    if (!rs->GetRenderer().SaveScreenshot(path)) std::fprintf(stderr, "could not write %s\n", path.c_str());
    const auto& s = rs->GetRenderer().Stats();
    std::printf("%s: %d draws (%d shadow), %lld triangles, %d instances\n", path.c_str(), s.drawCalls,
                s.shadowDrawCalls, static_cast<long long>(s.triangles), s.instances);
  }
};

void Lineup(Stage& st, const std::string& dir) {
  for (int i = 0; i < 12; ++i) {
    eng::Object* o = eng::CreateObject("Contestant");
    ContestantLook look;
    look.skin = i;
    // The first contestant wears 456, the others 1 + 37 * i, so i = 2 gives 75 and i = 11 gives
    // 408.
    look.number = i == 0 ? 456 : 1 + i * 37;
    look.face = i % FaceCount();
    look.skinTone = i % 5;
    // Skin tone and hair style both follow i % 5, so a given tone comes with the same style each
    // time; change one of the formulas to see other pairs.
    look.hair = static_cast<HairStyle>(i % 5);
    look.hairColor = (i * 7) % 6;
    // Contestants 2, 5, 8 and 11 get a hat index, wrapped to stay below kHatCount; the rest get
    // -1, which is no valid index.
    look.hat = i % 3 == 2 ? (i * 5) % kHatCount : -1;
    ContestantRig rig = BuildContestant(*o, look);
    if (i == 4) SetContestantFace(rig, WinFaceTexture());
    if (i == 7) SetContestantFace(rig, LoseFaceTexture());
    // Twelve contestants make three rows of four. Odd rows shift by half a column so they show
    // through the gaps in front: i = 6 is row 1, column 2 and stands at x = -1.65 + 2.2 + 0.55 =
    // 1.1, z = 1.5.
    const int row = i / 4, col = i % 4;
    o->GetTransform()->SetPosition({-1.65f + col * 1.1f + (row % 2) * 0.55f, 0, row * 1.5f});
    o->GetTransform()->SetEulerAngles({0, 180.0f + (col - 1.5f) * 8.0f, 0});
    if (i == 1) rig.bones[static_cast<size_t>(eng::Bone::UpperArmR)]->SetLocalEulerAngles({0, 0, 150});
    // Replaces the yaw set above, which runs from 168 to 192 degrees across the columns, so that
    // one contestant shows its other side.
    if (i == 3) o->GetTransform()->SetEulerAngles({0, 0, 0});
  }
  st.Shoot(dir + "/lineup.png", {0, 3.2f, -7.5f}, {0, 1.0f, 1.2f});
}

void Closeup(Stage& st, const std::string& dir) {
  eng::Object* o = eng::CreateObject("Contestant");
  ContestantRig rig = BuildContestant(*o, {.skin = 0, .number = 456, .face = 0, .skinTone = 1, .hat = -1});
  o->GetTransform()->SetEulerAngles({0, 200, 0});
  rig.bones[static_cast<size_t>(eng::Bone::UpperArmL)]->SetLocalEulerAngles({0, 0, -20});
  eng::Object* pet = eng::CreateObject("Pet");
  BuildPet(*pet, 0);
  pet->GetTransform()->SetPosition({0.7f, 0, -0.4f});
  pet->GetTransform()->SetEulerAngles({0, 210, 0});
  st.Shoot(dir + "/closeup.png", {0.2f, 1.5f, -3.0f}, {0.1f, 1.0f, 0});
}

void CandyScene(Stage& st, const std::string& dir) {
  // Count ends the loop, so a shape added before it gets a slab by itself. Slabs fill two columns:
  // s = 3 lands at x = 0.6, z = 0.6.
  for (int s = 0; s < static_cast<int>(CandyShape::Count); ++s) {
    eng::Object* slab = eng::CreateObject("slab");
    slab->GetTransform()->SetPosition({(s % 2) * 1.2f - 0.6f, 0.0f, (s / 2) * 1.2f - 0.6f});
    for (const CandyPiece& p : CandyPieces(static_cast<CandyShape>(s))) {
      // Inside pieces stay in place while outside ones move along their own centre by 6 %, which
      // opens visible cracks: a centre at x = 0.5 shifts by 0.03.
      AddProp(*slab, p.inside ? "inside" : "outside", p.mesh, p.inside ? Vec3(0, 0.0f, 0) : p.center * 0.06f);
    }
    AddProp(*slab, "tin", TinBoxMesh(), {0, -0.2f, 0})->GetTransform()->SetLocalScale({2.2f, 1.2f, 2.8f});
  }
  st.Shoot(dir + "/candy.png", {0, 3.4f, -1.2f}, {0, 0, 0});
}

void DollScene(Stage& st, const std::string& dir) {
  eng::Object* doll = eng::CreateObject("Doll");
  DollRig rig = BuildDoll(*doll);
  doll->GetTransform()->SetEulerAngles({0, 180, 0});
  rig.head->SetLocalEulerAngles({0, 25, 0});
  for (int i = 0; i < 3; ++i) {
    eng::Object* g = eng::CreateObject("Guard");
    BuildGuard(*g, static_cast<GuardRank>(i));
    // The middle guard stands at z = -5, one unit nearer to the camera than the two at -4.
    g->GetTransform()->SetPosition({-3.5f + i * 3.5f, 0, -4.0f - (i == 1 ? 1.0f : 0.0f)});
    g->GetTransform()->SetEulerAngles({0, 180, 0});
  }
  eng::Object* line = eng::CreateObject("Finish");
  line->AddComponent<eng::MeshRenderer>(MakeFinishLineMesh(20), PaintMaterial());
  line->GetTransform()->SetPosition({0, 0, -6.5f});
  st.Shoot(dir + "/doll.png", {0, 3.2f, -20}, {0, 3.6f, 0});
}

void Portraits(Stage& st, const std::string& dir) {
  eng::Object* doll = eng::CreateObject("Doll");
  DollRig rig = BuildDoll(*doll);
  // Sunk 4 units into the ground and set 6 behind the guards, the tall doll brings its head down
  // to the height of this level camera view.
  doll->GetTransform()->SetPosition({0, -4.0f, 6.0f});
  doll->GetTransform()->SetEulerAngles({0, 180, 0});
  rig.eyeLights[0]->SetIntensity(2.0f);
  rig.eyeLights[1]->SetIntensity(2.0f);
  // The two lights shine on what is around them; the emission colour makes the eyes themselves
  // glow.
  rig.eyes->GetMaterial()->SetEmissionColor(Color(0.8f, 0.1f, 0.05f));
  for (int i = 0; i < 2; ++i) {
    eng::Object* g = eng::CreateObject("Guard");
    BuildGuard(*g, i == 0 ? GuardRank::Circle : GuardRank::Square);
    g->GetTransform()->SetPosition({-0.9f + i * 1.8f, 0, 0});
    g->GetTransform()->SetEulerAngles({0, 180 + (i == 0 ? 15.0f : -15.0f), 0});
  }
  st.Shoot(dir + "/portraits.png", {0, 1.9f, -7.0f}, {0, 1.9f, 0});
}

void PropSheet(Stage& st, const std::string& dir) {
  eng::Object* root = eng::CreateObject("Props");
  // The scale brings models of different sizes to about one grid cell. A null material is handed
  // to AddProp as it is; only the glass items and hat 14 name their own.
  struct Item {
    std::shared_ptr<eng::Mesh> mesh;
    float scale;
    std::shared_ptr<eng::Material> material;
  };
  std::vector<Item> items = {
      {CrateMesh(), 0.8f, nullptr},         {SpikesMesh(), 0.8f, nullptr},
      {SawBaseMesh(), 0.6f, nullptr},       {MineMesh(), 1.5f, nullptr},
      {TinBoxMesh(), 1.2f, nullptr},        {NeedleMesh(), 2.0f, nullptr},
      {MarbleMesh(), 0.4f, nullptr},        {PaperTileMesh(), 1.6f, nullptr},
      {KnifeMesh(), 2.0f, nullptr},         {SwordMesh(), 0.8f, nullptr},
      {ShieldMesh(), 1.0f, nullptr},        {CoinMesh(), 1.5f, nullptr},
      {MoneyStackMesh(), 1.5f, nullptr},    {ChairMesh(), 0.8f, nullptr},
      {TableMesh(), 0.5f, nullptr},         {LockerMesh(), 0.5f, nullptr},
      {BunkBedMesh(), 0.4f, nullptr},       {CoffinMesh(), 0.4f, nullptr},
      {SpottedBlockMesh(), 0.35f, nullptr}, {SpinnerPostMesh(), 0.6f, nullptr},
      {PodiumMesh(), 0.3f, nullptr},        {GlassPanelMesh(), 0.7f, GlassMaterial()},
      {MakeRopeMesh(1.2f), 1.0f, nullptr},  {PuddleMesh(), 0.5f, GlassMaterial()},
  };
  for (int i = 0; i < kHatCount; ++i) items.push_back({HatMesh(i), 1.5f, i == 14 ? GlowMaterial() : nullptr});
  for (int i = 0; i < kPetCount; ++i) items.push_back({PetMesh(i), 1.2f, nullptr});
  for (int i = 0; i < kMaskCount; ++i) items.push_back({MaskMesh(i), 1.4f, nullptr});
  // The pieces of the first shape, each in a cell of its own; whole slabs of every shape follow at
  // the end of the sheet.
  for (const CandyPiece& p : CandyPieces(static_cast<CandyShape>(0)))
    items.push_back({p.mesh, 0.5f, nullptr});
  const int columns = 9;
  for (size_t i = 0; i < items.size(); ++i) {
    // Nine columns centred on x = 0, with rows running towards negative z: item 20 is column 2,
    // row 2 and lies at x = -2, z = -2.
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const Vec3 at(-4.0f + col * 1.0f, 0.02f, -row * 1.0f);
    eng::MeshRenderer* r = AddProp(*root, "prop", items[i].mesh, at, items[i].material);
    r->GetTransform()->SetLocalScale(Vec3(items[i].scale));
    // Marbles and masks float at a readable height.
    if (items[i].mesh == MarbleMesh()) r->GetTransform()->SetLocalPosition(at + Vec3(0, 0.2f, 0));
    // These are pointer comparisons, so MarbleMesh and MaskMesh must return the same shared mesh
    // on each call for an item to be recognised and lifted.
    for (int m = 0; m < kMaskCount; ++m) {
      if (items[i].mesh == MaskMesh(m)) r->GetTransform()->SetLocalPosition(at + Vec3(0, 0.35f, 0));
    }
  }
  // The candy slabs at the end, whole.
  for (int s = 0; s < static_cast<int>(CandyShape::Count); ++s) {
    eng::Object* slab = eng::CreateObject("slab", root);
    // The slabs have a fixed z, while the grid grows by a row for every nine items. Item index 63
    // would start row 7 at z = -7, close enough to run into them, so move the slabs if the list
    // gets that long.
    slab->GetTransform()->SetLocalPosition({-3.0f + s * 2.0f, 0.02f, -7.5f});
    slab->GetTransform()->SetLocalScale(Vec3(1.0f));
    for (const CandyPiece& p : CandyPieces(static_cast<CandyShape>(s))) AddProp(*slab, "piece", p.mesh);
  }
  st.Shoot(dir + "/props.png", {0, 8.5f, 4.5f}, {0, 0, -3.6f});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  // An optional second argument draws just the shot of that name; a name not in the table draws
  // nothing and the program still returns 0.
  const std::string only = argc > 2 ? argv[2] : "";
  using Scene = void (*)(Stage&, const std::string&);
  struct Shot {
    const char* name;
    Scene scene;
    int width, height;
  };
  // A new scene function is run only once it has an entry here. The name is what the second
  // argument is matched against, while the file name is set in the scene itself.
  const Shot shots[] = {{"lineup", Lineup, 540, 960},       {"closeup", Closeup, 540, 960},
                        {"candy", CandyScene, 540, 960},    {"doll", DollScene, 540, 960},
                        {"portraits", Portraits, 540, 960}, {"props", PropSheet, 1000, 1000}};
  for (const auto& [name, scene, width, height] : shots) {
    if (!only.empty() && only != name) continue;
    // Declared before the renderer and the stage, the window is destroyed after them on each pass,
    // so it is still there while they release their graphics resources.
    auto window = eng::Window::Create(
        {.title = "art", .width = width, .height = height, .vsync = false, .hidden = true});
    if (!window) {
      std::fprintf(stderr, "%s\n", window.ErrorText().c_str());
      return 1;
    }
    auto renderer = eng::Renderer::CreateGl(*window.Value());
    // Exit code 2 tells a renderer failure from a window failure, which returns 1. Either one ends
    // the run, and pictures already written stay.
    if (!renderer) return 2;
    Stage stage(std::move(renderer).Value());
    scene(stage, dir);
  }
  return 0;
}
