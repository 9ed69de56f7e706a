// Renders a line-up of dressed contestants — skins, numbers, hats, masks, pets, and one knocked down as a
// ragdoll — to a PNG for looking at. Usage: characters_preview OUTPUT.png (needs a display or a virtual one).
#include <cstdio>
#include <string>

#include "characters/character.h"
#include "characters/pet.h"
#include "characters/ragdoll_controller.h"
#include "characters/skin_changer.h"
#include "content/art/art_materials.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "content/characters/contestant_body.h"
#include "content/game_systems.h"
#include "eng/anim/animator.h"
#include "eng/anim/animator_system.h"
#include "eng/anim/ragdoll.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/physics/box_collider.h"
#include "eng/physics/physics_system.h"
#include "eng/physics/rigidbody.h"
#include "eng/pool/pool.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/mesh_renderer.h"
#include "eng/render/render_environment.h"
#include "eng/render/render_system.h"
#include "eng/render/window.h"
#include "eng/routine/routine_system.h"

namespace {

using eng::Vec3;

// Builds a small stage with camera, sun, ground and floor, sets eight contestants on it in two
// rows, and saves one picture. Bodies are made first and the world runs a few steps; only then is
// each dressed from its entry in a table of looks, matched by index. One body, built with a
// ragdoll, is then pushed over and given time to fall before the camera is placed and the frame
// saved. The world moves only through explicit fixed steps of 1/50 s, so real time plays no part.
struct Look {
  int skin, number, hat, mask, pet;
};

}  // namespace

// The exit code tells which stage failed: 1 for the window, 2 for the renderer, 3 for writing the
// picture.
int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "characters.png";
  auto window = eng::Window::Create(
      {.title = "characters", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) {
    std::fprintf(stderr, "%s\n", window.ErrorText().c_str());
    return 1;
  }
  auto renderer = eng::Renderer::CreateGl(*window.Value());
  if (!renderer) return 2;

  // Declared after the window, so it is destroyed before it; the renderer handed to the systems
  // below draws into that window.
  eng::World world;
  game::InstallGameSystems(world, {.renderer = std::move(renderer).Value()});
  eng::RenderSystem& rs = *world.GetSystem<eng::RenderSystem>();
  rs.SetPresent(false);

  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>()->SetFieldOfView(44);
  eng::Object* sun = eng::CreateObject("Sun");
  eng::Light* light = sun->AddComponent<eng::Light>(eng::LightType::Directional);
  light->SetShadows(true);
  light->SetIntensity(0.85f);
  light->SetColor(eng::Color::FromHex(0xFFF4E0));
  sun->GetTransform()->SetEulerAngles({50, -35, 0});
  eng::EnvironmentSettings env;
  env.ambientSky = eng::Color(0.55f, 0.60f, 0.70f);
  env.ambientGround = eng::Color(0.45f, 0.40f, 0.36f);
  env.skyTop = game::art::palette::kSkyTop;
  env.skyHorizon = game::art::palette::kSkyHorizon;
  eng::CreateObject("Environment")->AddComponent<eng::RenderEnvironment>(env);
  eng::Object* ground = eng::CreateObject("Ground");
  ground->AddComponent<eng::MeshRenderer>(game::art::MakeGroundMesh({60, 60}), game::art::SandMaterial());
  // The ground above is only a mesh to look at; this box is what the ragdoll lands on. Its centre
  // is at -0.5 and it is 1 high, so its top lies at y = 0, level with the contestants' feet.
  eng::Object* floor = eng::CreateObject("Floor");
  floor->SetStatic(true);
  floor->GetTransform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<eng::BoxCollider>()->SetSize({60, 1, 60});

  // Two rows facing the camera; the third of the front row is knocked down.
  const Look looks[] = {{0, 0, 11, -1, 0},   {1, 67, 4, -1, -1}, {2, 218, -1, 3, 2}, {3, 101, 7, -1, -1},
                        {6, 333, 16, -1, 4}, {9, 45, 0, 4, -1},  {4, 12, 12, 6, 1},  {5, 199, 2, -1, -1}};
  game::RagdollController* knocked = nullptr;
  // Filled together with spots in the build loop, so entry i of skins, spots and looks all mean
  // the same contestant. The fixed indices 2 and 6 further down rely on that order too.
  std::vector<game::SkinChanger*> skins;
  std::vector<Vec3> spots;
  world.BeginBuild();
  for (int i = 0; i < 8; ++i) {
    const int row = i / 4, col = i % 4;
    // The back row is shifted by half a gap so its members show between those in front: i = 1
    // stands at x = -0.6, z = 0, while i = 5 stands at x = 0, z = 1.7.
    const Vec3 at{-1.8f + col * 1.2f + row * 0.6f, 0, row * 1.7f};
    eng::Object* o = eng::CreateObject("Contestant" + std::to_string(i));
    o->GetTransform()->SetPosition(at);
    // Facing 180 turns them towards the camera on the negative z side; the columns fan out from
    // 165 to 195 degrees.
    o->GetTransform()->SetEulerAngles({0, 180.0f + (col - 1.5f) * 10.0f, 0});
    game::ContestantBodyOptions options;
    options.ragdoll = i == 2;
    game::ContestantBody body = game::AddContestantBody(*o, options);
    auto* character = o->AddComponent<game::Character>();
    character->petOffset = {-0.55f, 0, -0.35f};
    if (body.ragdollController) knocked = body.ragdollController;
    skins.push_back(body.skin);
    spots.push_back(at);
  }
  world.EndBuild();
  world.Advance(0.1f, 1.0f / 50.0f);

  for (size_t i = 0; i < skins.size(); ++i) {
    const Look& l = looks[i];
    game::SkinChanger* s = skins[i];
    s->ChangeSkin(l.skin);
    s->ChangeNumber(l.number);
    s->ChangeHat(l.hat);
    s->ChangeMask(l.mask);
    s->ChangePet(l.pet);
    // A look may leave the contestant without a pet, hence the check. Movement is switched off
    // first so the pet stays where it is put, in front of its owner: for contestant 0 that is x =
    // -1.3, z = -0.7.
    if (game::Pet* pet = s->GetPet()) {
      pet->SetCanMove(false);
      pet->GetTransform()->SetPosition(spots[i] + Vec3(0.5f, 0, -0.7f));
      pet->GetTransform()->SetEulerAngles({0, 200, 0});
    }
  }
  skins[6]->ChangeToWinTexture();
  if (knocked) {
    skins[2]->ChangeToDieTexture();
    knocked->SetRagdollActive(true);
    // VelocityChange ignores mass, so the chest gains 3 m/s towards the camera however heavy it
    // is. The ragdoll has to be active before the push.
    if (eng::Rigidbody* chest = knocked->RagdollRigidbodies()[1])
      chest->AddForce({0.3f, 1.0f, -3.0f}, eng::ForceMode::VelocityChange);
  }
  world.Advance(2.5f, 1.0f / 50.0f);

  cam->GetTransform()->SetPosition({0.0f, 3.6f, -9.4f});
  cam->GetTransform()->LookAt({0.0f, 0.6f, 0.9f});
  // Runs a few more steps after the camera is moved, so that the saved picture shows the new view.
  world.Advance(0.1f, 1.0f / 50.0f);
  if (!rs.GetRenderer().SaveScreenshot(out)) {
    std::fprintf(stderr, "could not write %s\n", out.c_str());
    return 3;
  }
  std::printf("wrote %s\n", out.c_str());
  return 0;
}
