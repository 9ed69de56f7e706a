// Renders the red-light obstacle field, the mine field and the doll blow-up to PNGs for looking at.
// Usage: hazards_preview OUTPUT_DIR (needs a display or a virtual one).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "characters/camera_controller.h"
#include "content/redlight/red_light_scenes.h"
#include "content/redlight/rlgl_hazard_layouts.h"
#include "eng/anim/animator_system.h"
#include "eng/audio/audio_system.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/input/input_system.h"
#include "eng/physics/physics_system.h"
#include "eng/pool/pool.h"
#include "eng/render/camera.h"
#include "eng/render/render_system.h"
#include "eng/render/window.h"
#include "eng/routine/routine_system.h"
#include "eng/tween/tween_system.h"
#include "eng/ui/canvas.h"
#include "eng/ui/ui_system.h"
#include "modes/redlight/obstacles/moving_trap.h"
#include "modes/redlight/obstacles/trap_spike.h"
#include "modes/redlight/powerups/mine.h"
#include "modes/redlight/powerups/rlgl_doll_explosion.h"
#include "modes/redlight/rlgl_bot.h"

namespace {

using eng::Vec3;
constexpr float kStep = 1.0f / 50.0f;

// One picture: the file name inside the output folder, the camera position, the point it looks at
// and the view angle. Shots are written as brace lists, so the field order matters; leaving out
// the last value gives 55.
struct Shot {
  std::string file;
  Vec3 from;
  Vec3 at;
  float fov = 55.0f;
};

/// Takes a picture of the field as it is now.
using Shoot = std::function<void(const Shot&)>;

/// Something done to the field (which may take pictures as it goes), then the pictures taken after.
struct Step {
  std::function<void(eng::World&, const Shoot&)> action;
  std::vector<Shot> shots;
};

// False means there was no main camera or the file could not be written.
bool Render(eng::World& world, eng::RenderSystem& rs, const Shot& shot, const std::string& dir) {
  eng::Camera* camera = eng::Camera::Main();
  if (!camera) return false;
  camera->SetFieldOfView(shot.fov);
  camera->GetTransform()->SetPosition(shot.from);
  camera->GetTransform()->LookAt(shot.at);
  // The frame draws the view from the new camera pose, so it has to come between the move and the
  // save. It also adds 1/60 s to the world's time, so shots in a row show slightly different
  // moments.
  world.Frame(1.0f / 60.0f);
  const std::string path = dir + "/" + shot.file;
  if (!rs.GetRenderer().SaveScreenshot(path)) {
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  return true;
}

bool Field(eng::Window& window, const game::redlight::RedLightVariant& variant, const std::string& dir,
           const std::vector<Step>& steps) {
  auto renderer = eng::Renderer::CreateGl(window);
  if (!renderer) return false;
  eng::World world;
  eng::InputSystem::Install(world);
  eng::RoutineSystem::Install(world);
  eng::TweenSystem::Install(world);
  eng::UISystem::Install(world);
  eng::RenderSystem& rs = eng::RenderSystem::Install(world, std::move(renderer).Value());
  rs.SetPresent(false);
  eng::AudioSettings audio;
  audio.backend = eng::AudioBackend::Null;
  eng::AudioSystem::Install(world, audio);
  eng::PhysicsSystem::Install(world);
  eng::AnimatorSystem::Install(world);
  eng::Pool::Install(world);
  game::redlight::RedLightVariant v = variant;
  world.SetBuildScenes({{v.name, [v](eng::Scene& scene) { game::redlight::BuildRedLightScene(scene, v); }}});
  world.LoadSceneNow(0);
  world.Advance(1.5f, kStep);
  // The pictures are of the field: no display over it, and the camera stays where it is put.
  for (auto* canvas : world.FindObjectsOfType<eng::Canvas>()) canvas->SetEnabled(false);
  // `Render` runs a frame after placing the camera, and an enabled rig could move it again before
  // the save.
  for (auto* rig : world.FindObjectsOfType<game::CameraController>()) rig->SetEnabled(false);
  bool ok = true;
  // `Render` stands left of `&&`, so one failed picture does not stop the later ones, yet `ok`
  // stays false.
  const Shoot shoot = [&](const Shot& s) { ok = Render(world, rs, s, dir) && ok; };
  for (const Step& step : steps) {
    if (step.action) step.action(world, shoot);
    for (const Shot& s : step.shots) shoot(s);
  }
  return ok;
}

// A bot stands beside the first mine of the nearest zone, which then goes off.
void BlastNearBot(eng::World& world, const Shoot&) {
  // Takes the mine with the smallest z among those with z below 24 and x below -6; on a tie the
  // first one found stays.
  game::Mine* mine = nullptr;
  for (game::Mine* m : world.FindObjectsOfType<game::Mine>()) {
    const Vec3 p = m->GetTransform()->Position();
    if (p.z < 24.0f && p.x < -6.0f && (!mine || p.z < mine->GetTransform()->Position().z)) mine = m;
  }
  if (!mine) return;
  const Vec3 at = mine->GetTransform()->Position();
  auto bots = world.FindObjectsOfType<game::RLGLBot>();
  // Up to three bots line up 1.4 units before the mine, at x offsets of -1.2, 0 and 1.2.
  for (size_t i = 0; i < bots.size() && i < 3; ++i) {
    bots[i]->GetTransform()->SetPosition(at + Vec3(-1.2f + 1.2f * static_cast<float>(i), 0.1f, -1.4f));
  }
  mine->Trigger();
  // Waits out the mine's own delay and 1.2 s more, so the picture shows the blast under way.
  world.Advance(mine->TriggerTime() + 1.2f, kStep);
}

// A close look at the first saw on its rail, a spike plate striking and a spinning bar behind it.
void AimAtFirstSaw(eng::World& world, const Shoot& shoot) {
  auto saws = world.FindObjectsOfType<game::MovingTrap>();
  auto plates = world.FindObjectsOfType<game::TrapSpike>();
  // Without a saw or a plate no close-up is taken, and the run still counts as successful.
  if (saws.empty() || plates.empty()) return;
  for (game::TrapSpike* plate : plates) plate->ActiveSpike();
  world.Advance(0.62f, kStep);
  // Read after the advance, because the saw travels during those 0.62 s.
  const Vec3 p = saws.front()->GetTransform()->Position();
  shoot({"obstacle_saw.png", p + Vec3(2.5f, 3.0f, -5.0f), p + Vec3(0, 0.5f, 0), 55});
  const Vec3 q = plates.front()->GetTransform()->Position();
  shoot({"obstacle_spikes.png", q + Vec3(2.0f, 2.5f, -4.0f), q + Vec3(0, 0.4f, 0), 55});
}

void BlowUpDoll(eng::World& world, const Shoot&) {
  for (auto* offer : world.FindObjectsOfType<game::RLGLDollExplosion>(true)) offer->BlowUpDoll(1);
  world.Advance(2.0f + 0.5f, kStep);
}

}  // namespace

// Exit codes: 0 when the pictures were written, 1 when no window could be made, 3 when a renderer
// or a picture failed.
int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  auto window = eng::Window::Create({.title = "hazards", .width = 540, .height = 960, .vsync = false, .hidden = true});
  if (!window) {
    std::fprintf(stderr, "%s\n", window.ErrorText().c_str());
    return 1;
  }
  game::redlight::RegisterRedLightHazards();
  bool ok = Field(*window.Value(), game::redlight::ObstacleField(), dir,
                  {{nullptr,
                    {{"obstacle_field.png", {0, 42, -26}, {0, 0, 40}},
                     {"obstacle_field_close.png", {1, 7.5f, -9}, {-3, 0, 11}, 62},
                     {"obstacle_traps.png", {-6, 5.5f, -1}, {-7, 0, 12}, 70}}},
                   {AimAtFirstSaw, {}}});
  ok = Field(*window.Value(), game::redlight::MineField(), dir,
             {{nullptr, {{"mine_field.png", {0, 42, -26}, {0, 0, 40}}}},
              {BlastNearBot, {{"mine_field_blast.png", {-4, 6, 8}, {-9, 0.5f, 21}, 60}}}}) &&
       ok;
  // Both steps share one world, so the second picture comes about 5.5 s after the blow-up: 2.5 s
  // in the first step and 3 s here.
  ok = Field(*window.Value(), game::redlight::PlainField(), dir,
             {{BlowUpDoll, {{"doll_blowup.png", {0, 14, 62}, {0, 8, 92}, 60}}},
              {[](eng::World& world, const Shoot&) { world.Advance(3.0f, kStep); },
               {{"doll_landed.png", {0, 14, 62}, {0, 2, 88}, 60}}}}) &&
       ok;
  return ok ? 0 : 3;
}
