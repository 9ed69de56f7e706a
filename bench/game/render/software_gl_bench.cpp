// Frame rate of the real game through the GL backend in a 540x960 window (under Xvfb that is a software
// rasteriser): the lobby, a red-light level waiting for its start with the crowd on the line, and the same
// level in play with the player running. The graphics options are the game's own choice for this GL
// ("auto"), or the ones given.
//
// Usage: software_gl_bench [--frames N] [--quality auto|full|light] [--scale S] [--msaa N] [--shadow N]
//                          [--soft-shadows 0|1] [--screenshots DIR]
// Prints, per phase: frames per second (from the median frame), mean fps, the median split of a frame
// (gather, issue the draws, finish and show) and the CPU time a frame costs over all threads (on a shared
// machine the steadier figure for comparing options).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "autoplay/autoplay_input.h"
#include "autoplay/headless_session.h"
#include "content/game_systems.h"
#include "content/redlight/red_light_scenes.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/render/render_quality.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "services/ad_overlay_presenter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

struct Options {
  int frames = 240;
  eng::RenderQuality quality = eng::RenderQuality::Auto;
  float scale = -1.0f;  // < 0: the quality's
  int msaa = -1;
  int shadow = -1;
  int softShadows = -1;
  std::string screenshots;
};

bool In(game::GameState s) {
  const game::FSMState* current = game::GameManager::Instance()->GameStateController().CurrentState();
  return current && current->GetId() == static_cast<int>(s);
}

void CloseAdverts(eng::World& world) {
  for (game::AdOverlayPresenter* ad : world.FindObjectsOfType<game::AdOverlayPresenter>()) {
    if (ad->IsPresenting()) ad->Close();
  }
}

/// CPU time of every thread of the process (the rasteriser's workers included), ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/// Draws `frames` frames of `what`, then prints the figures (and a screenshot when asked).
void Measure(eng::World& world, const char* what, const Options& o, const char* shot) {
  eng::Renderer& renderer = eng::RenderSystem::Current()->GetRenderer();
  std::vector<double> frame, prepare, submit, present;
  double total = 0;
  const double cpu0 = ProcessCpuMs();
  for (int i = 0; i < o.frames; ++i) {
    const Clock::time_point t0 = Clock::now();
    world.Frame(kFrame);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    total += ms;
    frame.push_back(ms);
    prepare.push_back(renderer.Stats().prepareMs);
    submit.push_back(renderer.Stats().submitMs);
    present.push_back(renderer.Stats().presentMs);
  }
  const double cpu = (ProcessCpuMs() - cpu0) / o.frames;
  const double median = Median(frame);
  const eng::RenderStats& stats = renderer.Stats();
  std::printf(
      "%-28s %5.1f fps (median frame %6.1f ms), mean %5.1f fps; gather %4.1f ms, draw %5.1f ms, present "
      "%5.1f ms; "
      "CPU %6.1f ms a frame (all threads); %d draws, %lld triangles\n",
      what, 1000.0 / median, median, 1000.0 * o.frames / total, Median(prepare),
      Median(submit) - Median(prepare), Median(present), cpu, stats.drawCalls,
      static_cast<long long>(stats.triangles));
  if (!o.screenshots.empty()) (void)renderer.SaveScreenshot(o.screenshots + "/" + shot);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const auto next = [&] { return i + 1 < argc ? argv[++i] : ""; };
    if (!std::strcmp(argv[i], "--frames"))
      o.frames = std::max(10, std::atoi(next()));
    else if (!std::strcmp(argv[i], "--quality"))
      o.quality = eng::ParseRenderQuality(next());
    else if (!std::strcmp(argv[i], "--scale"))
      o.scale = static_cast<float>(std::atof(next()));
    else if (!std::strcmp(argv[i], "--msaa"))
      o.msaa = std::atoi(next());
    else if (!std::strcmp(argv[i], "--shadow"))
      o.shadow = std::atoi(next());
    else if (!std::strcmp(argv[i], "--soft-shadows"))
      o.softShadows = std::atoi(next());
    else if (!std::strcmp(argv[i], "--screenshots"))
      o.screenshots = next();
  }
  eng::Log::SetLevel(eng::LogLevel::Error);
  auto window = eng::Window::Create({.title = "Recess bench", .width = 540, .height = 960, .vsync = false});
  if (!window) {
    std::printf("software_gl_bench skipped: %s\n", window.ErrorText().c_str());
    return 0;
  }
  const std::string glName = window.Value()->GlRendererName();
  eng::RendererDef def = eng::ChooseRendererDef(o.quality, glName);
  def.frameAspect = 1080.0f / 1920.0f;
  if (o.scale > 0) def.renderScale = o.scale;
  if (o.msaa >= 0) def.msaaSamples = o.msaa;
  if (o.shadow > 0) def.shadowMapSize = o.shadow;
  if (o.softShadows >= 0) def.softShadows = o.softShadows != 0;
  std::printf("GL \"%s\": msaa x%d, shadow map %d (%s), render scale %.2f, %d frames a phase\n",
              glName.c_str(), def.msaaSamples, def.shadowMapSize, def.softShadows ? "soft" : "one tap",
              def.renderScale, o.frames);
  auto renderer = eng::Renderer::CreateGl(*window.Value(), def);
  if (!renderer) {
    std::printf("software_gl_bench skipped: %s\n", renderer.ErrorText().c_str());
    return 0;
  }

  eng::KeyValueStore store = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  eng::Preferences::Install(&store);
  eng::Random::Global().Seed(1);
  {
    eng::World world;
    game::GameSystemsOptions systems;
    systems.renderer = std::move(renderer).Value();
    game::InstallGameSystems(world, std::move(systems));
    world.SetBuildScenes(game::autoplay::HeadlessBuildList({game::redlight::RedLightScenes().front()}));
    world.LoadSceneNow(0);
    // Past the splash, into the lobby.
    for (float t = 0; t < 8.0f && !(In(game::GameState::LOBBY) && t > 6.0f); t += kFrame) world.Frame(kFrame);
    CloseAdverts(world);
    Measure(world, "lobby", o, "lobby.png");

    game::GameManager::Instance()->LoadLevel();
    for (float t = 0; t < 8.0f && !In(game::GameState::PREPARATION); t += kFrame) world.Frame(kFrame);
    world.Advance(0.5f, kFrame);
    CloseAdverts(world);
    Measure(world, "red light, at the start line", o, "level_start.png");

    game::autoplay::AutoplayInput hands;
    for (float t = 0; t < 3.0f && !In(game::GameState::IN_GAME); t += kFrame) {
      CloseAdverts(world);
      hands.HoldStick({0.0f, 1.0f});
      world.Frame(kFrame);
    }
    Measure(world, "red light, running", o, "level_run.png");
  }
  eng::Preferences::Install(nullptr);
  return 0;
}
