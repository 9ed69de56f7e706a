// Crowd render benchmark: 100 (or --contestants N) animated contestants on a sand field with 50 props, the
// doll at the far end and the main light's shadows. Prints draw counts and per-frame CPU times (median and
// p90) for the null backend and, when a display can be opened, the GL backend. "issue" is the time spent
// handing the draws to the backend; on a software rasteriser it includes the driver's own drawing, so for
// the game's share alone run the GL part on the no-op driver (GALLIUM_NOOP=1).
//
// Usage: bench_render_crowd [--frames N] [--contestants N] [--headless] [--msaa N] [--no-shadows]
//                           [--screenshot FILE]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/art/art_materials.h"
#include "content/art/art_textures.h"
#include "content/art/contestant.h"
#include "content/art/doll.h"
#include "content/art/palette.h"
#include "content/art/props.h"
#include "eng/core/object.h"
#include "eng/core/world.h"
#include "eng/render/camera.h"
#include "eng/render/light.h"
#include "eng/render/render_environment.h"
#include "eng/render/render_system.h"
#include "eng/render/window.h"

namespace {

using namespace game::art;
using eng::Vec3;

// Builds the same crowd scene for each backend and times its frames. main reads the options, then
// calls Run with the null renderer and, unless told otherwise or no window opens, with GL. Run
// owns a fresh world, lets BuildField fill it, and calls Animate before each timed world.Frame,
// collecting the renderer's own timings beside the wall time. BuildField reads gContestants and
// gShadows, so both must be set before Run.
constexpr int kProps = 50;
int gContestants = 100;

// The field's shared placement stream (32-bit LCG).
struct Lcg {
  uint32_t s;
  float Next() {
    // Unsigned overflow wraps, which supplies the modulo 2^32 of the generator.
    s = s * 1664525u + 1013904223u;
    // Dividing by 2^32 scales the state to 0..1: a state of 2^31 gives 0.5. The very largest
    // states round up in the float conversion and give exactly 1.
    return static_cast<float>(s) / 4294967296.0f;
  }
};

// The two vectors run in parallel: index i is the same contestant in both. The root pointers refer
// to objects of the world, so they are only usable while it lives.
struct Crowd {
  std::vector<ContestantRig> rigs;
  std::vector<eng::Transform*> roots;
};

bool gShadows = true;

// Objects are created without naming a world, so Run makes the world and installs the render
// system first. Only the contestants are returned, because nothing else moves.
Crowd BuildField() {
  eng::Object* cam = eng::CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>()->SetClipPlanes(0.3f, 400.0f);
  cam->GetTransform()->SetPosition({0, 12, -19});
  cam->GetTransform()->SetEulerAngles({16, 0, 0});
  eng::Object* sun = eng::CreateObject("Sun");
  eng::Light* light = sun->AddComponent<eng::Light>(eng::LightType::Directional);
  light->SetShadows(gShadows);
  light->SetIntensity(0.85f);
  sun->GetTransform()->SetEulerAngles({50, 150, 0});  // from beyond the doll: shadows fall towards the camera
  eng::CreateObject("Environment")->AddComponent<eng::RenderEnvironment>();

  eng::Object* field = eng::CreateObject("Field");
  AddProp(*field, "Ground", MakeGroundMesh({60, 240}), {0, 0, 90}, SandMaterial());
  for (float x : {-30.5f, 30.5f}) {
    AddProp(*field, "Wall", MakeWallMesh({1, 8, 200}), {x, 0, 100}, SkyMuralMaterial());
  }
  AddProp(*field, "Finish", MakeFinishLineMesh(60), {0, 0, 190});
  eng::Object* doll = eng::CreateObject("Doll");
  BuildDoll(*doll);
  doll->GetTransform()->SetPosition({0, 0, 210});
  doll->GetTransform()->SetEulerAngles({0, 180, 0});

  // The order matters: index 0 is the crate, which the i % 5 == 0 test below gives the larger
  // scale. With 50 props each mesh appears ten times.
  const std::shared_ptr<eng::Mesh>* obstacles[] = {&CrateMesh(), &SpikesMesh(), &SawBaseMesh(), &MineMesh(),
                                                   &SpottedBlockMesh()};
  // Seeding here, not globally, gives the null and GL runs the same prop layout.
  Lcg lcg{20240601u};
  for (int i = 0; i < kProps; ++i) {
    // x and z take separate draws in this order, and swapping them would change the layout. Draws
    // of 0.25 would give x -14 and z 62.5.
    const float x = -28 + 56 * lcg.Next();
    const float z = 20 + 170 * lcg.Next();
    AddProp(*field, "Obstacle", *obstacles[i % 5], {x, 0, z})
        ->GetTransform()
        ->SetLocalScale(Vec3(i % 5 == 0 ? 2.0f : 1.5f));
  }

  Crowd crowd;
  for (int i = 0; i < gContestants; ++i) {
    eng::Object* o = eng::CreateObject("Contestant");
    // The remainders spread the looks evenly and repeatably over the crowd. Every fourth
    // contestant gets a hat index, so i = 20 gets 2 while i = 21 gets -1.
    crowd.rigs.push_back(
        BuildContestant(*o, {.skin = i % SkinCount(),
                             .number = i + 1,
                             .face = i % 5,
                             .skinTone = i % 5,
                             .hair = static_cast<HairStyle>(i % static_cast<int>(HairStyle::Count)),
                             .hairColor = i % 6,
                             .hat = i % 4 == 0 ? i % 18 : -1}));
    // Rows of 20, 1.5 apart, centred on x 0. For i = 45 the column is 5 and the row 2, so x is
    // -6.75 and z is 5.
    o->GetTransform()->SetPosition(
        {-14.25f + static_cast<float>(i % 20) * 1.5f, 0, 2.0f + static_cast<float>(i / 20) * 1.5f});
    crowd.roots.push_back(o->GetTransform());
  }
  return crowd;
}

// A running pose: legs and arms swing, the head looks around, everyone moves up the field.
void Animate(Crowd& crowd, float t, float dt) {
  using eng::Bone;
  for (size_t i = 0; i < crowd.rigs.size(); ++i) {
    const eng::BoneTransforms& b = crowd.rigs[i].bones;
    // The 0.7 radian offset per index keeps neighbours out of step, so the poses differ within a
    // frame.
    const float phase = t * 9.0f + static_cast<float>(i) * 0.7f;
    const float swing = std::sin(phase) * 40.0f;
    b[static_cast<size_t>(Bone::UpperLegL)]->SetLocalEulerAngles({swing, 0, 0});
    b[static_cast<size_t>(Bone::UpperLegR)]->SetLocalEulerAngles({-swing, 0, 0});
    // A knee bends further only while its own thigh has a negative swing. At swing -40 the left
    // knee is at 50 degrees and the right at 10.
    b[static_cast<size_t>(Bone::LowerLegL)]->SetLocalEulerAngles({std::max(0.0f, -swing) + 10, 0, 0});
    b[static_cast<size_t>(Bone::LowerLegR)]->SetLocalEulerAngles({std::max(0.0f, swing) + 10, 0, 0});
    b[static_cast<size_t>(Bone::UpperArmL)]->SetLocalEulerAngles({-swing, 0, -8});
    b[static_cast<size_t>(Bone::UpperArmR)]->SetLocalEulerAngles({swing, 0, 8});
    b[static_cast<size_t>(Bone::LowerArmL)]->SetLocalEulerAngles({-30, 0, 0});
    b[static_cast<size_t>(Bone::LowerArmR)]->SetLocalEulerAngles({-30, 0, 0});
    b[static_cast<size_t>(Bone::Head)]->SetLocalEulerAngles({0, std::sin(phase * 0.3f) * 20.0f, 0});
    // The absolute value peaks twice per cycle, giving one bounce per step, between 0.78 and 0.83.
    b[static_cast<size_t>(Bone::Hips)]->SetLocalPosition({0, 0.78f + std::abs(std::sin(phase)) * 0.05f, 0});
    // Unlike the angles, which are set afresh from t, this move adds up: 330 frames at 1/60 s
    // carry everyone 27.5 units.
    crowd.roots[i]->Translate({0, 0, 5.0f * dt}, true);
  }
}

struct Sample {
  // All four are milliseconds. The first three come from the renderer's statistics, and frame is
  // the wall time around world.Frame.
  double prepare, submit, present, frame;
};

// Takes the vector by value, so sorting leaves the caller's order alone.
double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  // The index is p times the size, rounded down and capped at the last element: ten values at 0.5
  // give index 5. The empty test also keeps size() - 1 from wrapping.
  return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void Run(const char* label, std::unique_ptr<eng::Renderer> renderer, int frames,
         const std::string& screenshot) {
  eng::World world;
  eng::RenderSystem& rs = eng::RenderSystem::Install(world, std::move(renderer));
  Crowd crowd = BuildField();
  const float dt = 1.0f / 60.0f;
  std::vector<Sample> samples;
  // Runs 30 warm-up frames on top of the requested ones, so samples ends up with exactly frames
  // entries.
  for (int f = 0; f < frames + 30; ++f) {
    // Posing happens before the clock starts, so its cost is not in the wall time.
    Animate(crowd, static_cast<float>(f) * dt, dt);
    const auto start = std::chrono::steady_clock::now();
    world.Frame(dt);
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const eng::RenderStats& s = rs.GetRenderer().Stats();
    if (f >= 30)
      samples.push_back({s.prepareMs, s.submitMs, s.presentMs, wall});  // the first frames upload everything
  }
  // The counts printed below describe the last frame only, while the times cover all samples.
  const eng::RenderStats& s = rs.GetRenderer().Stats();
  std::vector<double> prepare, submit, present, frame;
  for (const Sample& x : samples) {
    prepare.push_back(x.prepare);
    submit.push_back(x.submit);
    present.push_back(x.present);
    frame.push_back(x.frame);
  }
  std::printf(
      "%-8s draws %d (scene %d, shadow %d, 2D %d)  instances %d  triangles %lld  visible %d culled %d\n",
      label, s.drawCalls, s.sceneDrawCalls, s.shadowDrawCalls, s.canvasDrawCalls, s.instances,
      static_cast<long long>(s.triangles), s.visibleRenderers, s.culledRenderers);
  std::printf("%-8s prepare (gather, cull, batch) median %.3f ms  p90 %.3f ms\n", label,
              Percentile(prepare, 0.5), Percentile(prepare, 0.9));
  std::printf("%-8s submit (prepare + issuing every draw) median %.3f ms  p90 %.3f ms\n", label,
              Percentile(submit, 0.5), Percentile(submit, 0.9));
  std::vector<double> issue;
  // Subtracted frame by frame, since the difference of two medians need not be the median of the
  // differences.
  for (const Sample& x : samples) issue.push_back(x.submit - x.prepare);
  std::printf("%-8s issue (submit minus prepare) median %.3f ms  p90 %.3f ms\n", label,
              Percentile(issue, 0.5), Percentile(issue, 0.9));
  std::printf("%-8s present (finish and show) median %.3f ms  p90 %.3f ms\n", label, Percentile(present, 0.5),
              Percentile(present, 0.9));
  std::printf("%-8s whole frame (world.Frame) median %.3f ms  p90 %.3f ms\n", label, Percentile(frame, 0.5),
              Percentile(frame, 0.9));
  if (!screenshot.empty() && !rs.GetRenderer().IsHeadless()) {
    if (!rs.GetRenderer().SaveScreenshot(screenshot)) std::printf("could not write %s\n", screenshot.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 300;
  bool headlessOnly = false;
  int msaa = 4;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    // The bounds check comes before argv[++i], which also consumes the value. Text that is not a
    // number reads as 0 and is raised to one frame.
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--contestants") && i + 1 < argc)
      gContestants = std::clamp(std::atoi(argv[++i]), 0, 1000);
    else if (!std::strcmp(argv[i], "--headless"))
      headlessOnly = true;
    else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
      screenshot = argv[++i];
    else if (!std::strcmp(argv[i], "--msaa") && i + 1 < argc)
      msaa = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--no-shadows"))
      gShadows = false;
  }
  std::printf("crowd render: %d contestants, %d props, %d frames, 540 x 960, msaa %d, shadows %s\n",
              gContestants, kProps, frames, msaa, gShadows ? "on" : "off");
  Run("null", eng::Renderer::CreateNull({540, 960}), frames, "");
  if (headlessOnly) return 0;
  // With vsync off, the present time is not stretched by waiting for the display's refresh.
  auto window = eng::Window::Create({.title = "bench", .width = 540, .height = 960, .vsync = false});
  // A missing display counts as a normal outcome and exits with 0, while a GL renderer that cannot
  // be created exits with 1.
  if (!window) {
    std::printf("gl       skipped: %s\n", window.ErrorText().c_str());
    return 0;
  }
  auto renderer = eng::Renderer::CreateGl(*window.Value(), {.msaaSamples = msaa});
  if (!renderer) return 1;
  Run("gl", std::move(renderer).Value(), frames, screenshot);
  return 0;
}
