// Renders the coffin room through its own camera and a pair of armed guards, one firing, to PNGs for
// looking at. Usage: guards_preview OUTPUT_DIR (needs a display or a virtual one).
#include <cstdio>
#include <string>

#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/coffin_room.h"
#include "content/redlight/rlgl_props.h"
#include "content/soldier_figures.h"
#include "eng/anim/animator_system.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/physics_system.h"
#include "eng/pool/pool.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/render_environment.h"
#include "eng/render/render_system.h"
#include "eng/render/window.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "modes/finale/soldier.h"

namespace {

using eng::Vec3;

// Tells main whether the picture was written, and main turns that into its exit code. The output
// directory is used as given and is not created here, so a path that cannot be written ends in the
// message on stderr and a false result.
bool Save(eng::RenderSystem& rs, const std::string& path) {
  if (!rs.GetRenderer().SaveScreenshot(path)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  return true;
}

}  // namespace

// Exit codes tell the failures apart: 1 for no window, 2 for no renderer, 3 when at least one of
// the two pictures could not be written. With no argument the pictures go to the current
// directory.
int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  auto window = eng::Window::Create({.title = "guards", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) {
    std::fprintf(stderr, "%s\n", window.ErrorText().c_str());
    return 1;
  }
  auto renderer = eng::Renderer::CreateGl(*window.Value());
  if (!renderer) return 2;
  eng::World world;
  eng::RenderSystem& rs = eng::RenderSystem::Install(world, std::move(renderer).Value());
  // Nothing is shown on screen: the window is hidden, and the pictures are taken from the renderer
  // by Save.
  rs.SetPresent(false);
  // Every system is installed before the first object is created, so objects and components built
  // below already have the systems they run on.
  eng::RoutineSystem::Install(world);
  eng::TweenSystem::Install(world);
  eng::PhysicsSystem::Install(world);
  eng::AnimatorSystem::Install(world);
  eng::Pool::Install(world);

  eng::Object* sun = eng::CreateObject("Sun");
  eng::Light* light = sun->AddComponent<eng::Light>(eng::LightType::Directional);
  light->SetShadows(true);
  light->SetIntensity(0.9f);
  light->SetColor(eng::Color::FromHex(0xFFF4E0));
  sun->GetTransform()->SetEulerAngles({50, -35, 0});
  eng::EnvironmentSettings env;
  env.ambientSky = eng::Color(0.55f, 0.60f, 0.70f);
  env.ambientGround = eng::Color(0.45f, 0.40f, 0.36f);
  env.skyTop = game::art::palette::kSkyTop;
  env.skyHorizon = game::art::palette::kSkyHorizon;
  eng::CreateObject("Environment")->AddComponent<eng::RenderEnvironment>(env);

  // Two armed guards on sand, one aiming, one firing at a crate.
  eng::Object* yard = eng::CreateObject("Yard");
  yard->AddComponent<eng::MeshRenderer>(game::art::MakeGroundMesh({40, 40}), game::art::SandMaterial());
  // The yard is only a picture of the ground, and this box is what can be touched. It is 1 high
  // and centred at y = -0.5, so its top lies at y = 0, level with the guards' feet.
  eng::Object* floor = eng::CreateObject("Floor");
  floor->SetStatic(true);
  floor->GetTransform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<eng::BoxCollider>()->SetSize({40, 1, 40});
  eng::Object* crate = eng::CreateObject("Target");
  crate->SetStatic(true);
  crate->GetTransform()->SetPosition({0, 0, 9});
  crate->AddComponent<eng::MeshRenderer>(game::art::CrateMesh(), game::art::PaintMaterial());
  // The collider's centre is raised to y = 0.5, the height both guards aim at with {0, 0.5, 9}.
  crate->AddComponent<eng::BoxCollider>()->SetCenter({0, 0.5f, 0});
  // The guards and the room are assembled inside one BeginBuild/EndBuild pair, and time does not
  // advance until it is closed.
  world.BeginBuild();
  game::Soldier* aiming = nullptr;
  game::Soldier* firing = nullptr;
  // Pass 0 builds the Triangle guard at x = -1.2 and keeps it in aiming; pass 1 builds the Circle
  // guard at x = 1.2 and keeps it in firing. Both pointers are therefore set before they are used
  // below.
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = eng::CreateObject(i == 0 ? "Aiming" : "Firing");
    o->GetTransform()->SetPosition({i == 0 ? -1.2f : 1.2f, 0, 0});
    game::Soldier* s = game::BuildSoldier(*o, i == 0 ? game::art::GuardRank::Triangle : game::art::GuardRank::Circle,
                                          &game::redlight::BulletTemplate());
    (i == 0 ? aiming : firing) = s;
  }
  eng::Object* main = eng::CreateObject("Main");
  eng::Object* room = game::BuildCoffinRoom(*main);
  world.EndBuild();

  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->SetFieldOfView(50);
  world.Advance(0.3f, 1.0f / 50.0f);
  aiming->Aim({0, 0.5f, 9});
  firing->Aim({0, 0.5f, 9});
  // Thirty steps of 0.02 s give both guards time to move into the aiming pose before one of them
  // fires.
  world.Advance(0.6f, 1.0f / 50.0f);
  firing->ShootAt({0, 0.5f, 9});
  // Only three steps follow the shot, so that the picture catches the moment of firing. A long
  // wait here would show a guard whose shot is already over.
  world.Advance(0.06f, 1.0f / 50.0f);
  // The position is set before LookAt, because the direction to look in depends on where the
  // camera stands. The camera is ahead of the guards at z = 5.5 and looks back at them.
  cam->GetTransform()->SetPosition({4.0f, 2.2f, 5.5f});
  cam->GetTransform()->LookAt({0, 1.1f, 0.5f});
  // A frame has to run after the camera is moved, so that the saved picture is seen from the new
  // place.
  world.Frame(1.0f / 60.0f);
  bool ok = Save(rs, dir + "/armed_guards.png");

  // The coffin room, as the game shows it: the main camera off, the room's own camera on.
  cam->SetActive(false);
  // BuildCoffinRoom leaves the room inactive, so it must be switched on here. The 1.3 s that
  // follow let its guards get into their dance before the picture is taken.
  room->SetActive(true);
  world.Advance(1.3f, 1.0f / 50.0f);
  // Save stands on the left of && so that the second picture is still attempted when the first one
  // failed; the other way round, a false ok would skip it.
  ok = Save(rs, dir + "/coffin_room.png") && ok;
  return ok ? 0 : 3;
}
