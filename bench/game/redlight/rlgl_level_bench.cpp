// Red light, green light headless: the cost of one simulated frame by crowd size, and a whole level
// played by the autoplay bot from the lobby.
//
// Usage: rlgl_level_bench [--sizes 25,50,100,200] [--seconds 60] [--autoplay-runs 3]
//                         [--autoplay-frame 0.0167] [--only-game-headless] [--simulation-only]
//                         [--null-renderer-only] [--seeds N] [--first-seed S]
// Prints, per crowd size, the wall time of world frames at 60 frames per second of game time over a
// level's clock (median, p99, mean, max; the player stands still so the crowd plays the whole clock),
// for the simulation alone and for the whole headless frame with the null renderer; then the wall
// time of levels of the plain field with 100 contestants autoplayed from the lobby: as the game's
// headless mode runs them, with the null renderer drawing every scene, and with no render system
// (--only-game-headless stops after the first; --simulation-only stops after the simulation,
// --null-renderer-only runs only the null-renderer frames). Each crowd line ends with the outcome (alive at
// the end and a hash of when the crowd shrank) and the frames' thread CPU time, which on a shared machine
// leaves out the waits for a core. --seeds N plays the simulation of each crowd size with the
// seeds S..S+N-1 instead of the one seed 7 (S = --first-seed, default 1) and prints every seed's outcome,
// then the spread of the outcomes (alive at the end, the mean second of death) and of the frames' thread
// CPU times.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/autoplay_director.h"
#include "autoplay/headless_session.h"
#include "content/redlight/red_light_scenes.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "eng/render/render_system.h"
#include "eng/ui/ui_system.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/redlight/rlgl_action.h"
#include "modes/redlight/rlgl_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of this thread in ms: on a shared machine it leaves out the time the thread waited for a
// core, which wall time counts.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Session {
  eng::World world;
  eng::KeyValueStore store = std::move(eng::KeyValueStore::OpenInMemory()).Value();

  explicit Session(const game::redlight::RedLightVariant& variant, bool withRenderer = true) {
    eng::Preferences::Install(&store);
    game::autoplay::InstallHeadlessSystems(world, withRenderer);
    game::redlight::RedLightVariant v = variant;
    world.SetBuildScenes(game::autoplay::HeadlessBuildList(
        {{v.name, [v](eng::Scene& scene) { game::redlight::BuildRedLightScene(scene, v); }}}));
    world.LoadSceneNow(0);
  }
  ~Session() { eng::Preferences::Install(nullptr); }

  bool In(game::GameState state) {
    game::GameManager* gm = game::GameManager::Instance();
    const game::FSMState* current = gm ? gm->GameStateController().CurrentState() : nullptr;
    return current && current->GetId() == static_cast<int>(state);
  }
  bool RunUntil(game::GameState state, float limit) {
    for (float t = 0; t < limit && !In(state); t += kFrame) world.Frame(kFrame);
    return In(state);
  }
};

struct Stats {
  double median = 0, p99 = 0, mean = 0, max = 0;
};

Stats Summarise(std::vector<double> ms) {
  Stats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.median = ms[ms.size() / 2];
  s.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
  double total = 0;
  for (double v : ms) total += v;
  s.mean = total / static_cast<double>(ms.size());
  s.max = ms.back();
  return s;
}

// What one crowd's run played and cost.
struct Outcome {
  bool ran = false;
  size_t alive = 0;
  uint64_t deaths = 0;
  double meanDeathSecond = 0;  // over every death, 0 for none
  Stats frames;
  Stats cpu;
};

Outcome CrowdCost(int contestants, float seconds, bool withRenderer, uint64_t seed = 7, bool print = true) {
  Outcome out;
  eng::Random::Global().Seed(seed);
  game::redlight::RedLightVariant v = game::redlight::PlainField();
  v.botCount = contestants - 1;
  v.gameTime = seconds;
  Session s(v, withRenderer);
  if (!s.RunUntil(game::GameState::LOBBY, 5.0f)) {
    std::printf("%4d contestants: the lobby never came\n", contestants);
    return out;
  }
  game::GameManager::Instance()->LoadLevel();
  if (!s.RunUntil(game::GameState::PREPARATION, 5.0f)) {
    std::printf("%4d contestants: the level never loaded\n", contestants);
    return out;
  }
  game::GameManager::Instance()->StartCurrentLevel();
  game::RLGLManager* level = game::RLGLManager::Instance();
  std::vector<double> frames, cpu;
  const int count = static_cast<int>(seconds / kFrame);
  frames.reserve(static_cast<size_t>(count));
  cpu.reserve(static_cast<size_t>(count));
  // The outcome: when the crowd shrank and to what (FNV-1a over frame and count), so that a faster
  // simulation can be checked to play the same game.
  uint64_t deaths = 1469598103934665603ull;
  size_t alive = level ? level->Characters().size() : 0;
  double deathSeconds = 0;
  size_t died = 0;
  for (int i = 0; i < count; ++i) {
    const auto t0 = Clock::now();
    const double c0 = ThreadCpuMs();
    s.world.Frame(kFrame);
    cpu.push_back(ThreadCpuMs() - c0);
    frames.push_back(Ms(Clock::now() - t0));
    const size_t now = level ? level->Characters().size() : 0;
    if (std::getenv("RLGL_TRACE") && frames.back() > 2.0)
      std::printf("  slow frame %d: %.2f ms, %zu alive\n", i, frames.back(), now);
    if (now != alive) {
      if (std::getenv("RLGL_TRACE")) std::printf("  frame %d: %zu -> %zu alive\n", i, alive, now);
      for (uint64_t v : {static_cast<uint64_t>(i), static_cast<uint64_t>(now)})
        deaths = (deaths ^ v) * 1099511628211ull;
      if (now < alive) {
        deathSeconds += static_cast<double>(alive - now) * static_cast<double>(i) * kFrame;
        died += alive - now;
      }
      alive = now;
    }
  }
  const Stats st = Summarise(frames);
  const Stats ct = Summarise(cpu);
  out = {true, alive, deaths, died ? deathSeconds / static_cast<double>(died) : 0.0, st, ct};
  if (!print) return out;
  std::printf(
      "%4d contestants: frame median %.3f ms, p99 %.3f ms, mean %.3f ms, max %.3f ms (%d frames, %zu alive "
      "at the end, deaths %016llx; thread CPU median %.3f ms, p99 %.3f ms)\n",
      contestants, st.median, st.p99, st.mean, st.max, count, alive, static_cast<unsigned long long>(deaths),
      ct.median, ct.p99);
  return out;
}

struct Spread {
  double mean = 0, sd = 0, min = 0, max = 0;
};

Spread SpreadOf(const std::vector<double>& values) {
  Spread s;
  if (values.empty()) return s;
  s.min = *std::min_element(values.begin(), values.end());
  s.max = *std::max_element(values.begin(), values.end());
  for (double v : values) s.mean += v;
  s.mean /= static_cast<double>(values.size());
  for (double v : values) s.sd += (v - s.mean) * (v - s.mean);
  s.sd = values.size() > 1 ? std::sqrt(s.sd / static_cast<double>(values.size() - 1)) : 0.0;
  return s;
}

// The same crowd over many seeds: is a change to the simulation still the same game on the whole?
void CrowdOverSeeds(int contestants, float seconds, uint64_t firstSeed, int seeds) {
  std::vector<double> alive, deathSecond, median, p99;
  for (int i = 0; i < seeds; ++i) {
    const uint64_t seed = firstSeed + static_cast<uint64_t>(i);
    const Outcome o = CrowdCost(contestants, seconds, false, seed, false);
    if (!o.ran) {
      std::printf("%4d contestants, seed %llu: the level never ran\n", contestants,
                  static_cast<unsigned long long>(seed));
      continue;
    }
    std::printf(
        "%4d contestants, seed %3llu: %3zu alive, mean death at %5.2f s, deaths %016llx, thread CPU "
        "a frame median %.3f ms, p99 %.3f ms\n",
        contestants, static_cast<unsigned long long>(seed), o.alive, o.meanDeathSecond,
        static_cast<unsigned long long>(o.deaths), o.cpu.median, o.cpu.p99);
    alive.push_back(static_cast<double>(o.alive));
    deathSecond.push_back(o.meanDeathSecond);
    median.push_back(o.cpu.median);
    p99.push_back(o.cpu.p99);
  }
  const Spread a = SpreadOf(alive), d = SpreadOf(deathSecond), m = SpreadOf(median), p = SpreadOf(p99);
  std::printf(
      "%4d contestants over %zu seeds: alive mean %.2f sd %.2f (%.0f..%.0f); mean death at %.2f s sd %.2f; "
      "thread CPU a frame: median %.3f ms (%.3f..%.3f), p99 %.3f ms (%.3f..%.3f)\n",
      contestants, alive.size(), a.mean, a.sd, a.min, a.max, d.mean, d.sd, m.mean, m.min, m.max, p.mean,
      p.min, p.max);
}

// How the autoplayed levels draw: the null renderer building every camera's draw lists, or as
// `recess --headless` runs (render system in, scenes and UI not drawn), or no render system at all.
enum class Drawing { NullRendererScenes, GameHeadless, NoRenderer };

void AutoplayedLevels(int runs, Drawing drawing, float frame) {
  for (int run = 0; run < runs; ++run) {
    eng::Random::Global().Seed(100 + static_cast<uint64_t>(run));
    game::redlight::RedLightVariant v = game::redlight::PlainField();
    v.botCount = 99;
    Session s(v, drawing != Drawing::NoRenderer);
    if (drawing == Drawing::GameHeadless) {
      s.world.GetSystem<eng::RenderSystem>()->SetDrawScenes(false);
      s.world.GetSystem<eng::UISystem>()->SetDrawing(false);
    }
    game::autoplay::AutoplayOptions options;
    options.levels = 1;
    auto* director = game::autoplay::AutoplayDirector::Create(options);
    const auto t0 = Clock::now();
    int frames = 0;
    while (!director->Finished() && static_cast<float>(frames) * frame < 600.0f) {
      s.world.Frame(frame);
      ++frames;
    }
    const double wall = Ms(Clock::now() - t0) / 1000.0;
    const auto& levels = director->Levels();
    std::printf("  run %d: level %s after %.1f s of game in %.2f s wall (whole run %.2f s wall, %d frames)\n",
                run + 1, levels.empty() ? "unfinished" : levels.front().result.c_str(),
                levels.empty() ? 0.0 : levels.front().gameSeconds, director->LevelWallSeconds(0), wall,
                frames);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {25, 50, 100, 200};
  float seconds = 60.0f;
  int runs = 3;
  float autoplayFrame = kFrame;
  bool onlyGameHeadless = false;
  bool simulationOnly = false;
  bool nullRendererOnly = false;
  int seeds = 0;
  uint64_t firstSeed = 1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--only-game-headless")) onlyGameHeadless = true;
    if (!std::strcmp(argv[i], "--simulation-only")) simulationOnly = true;
    if (!std::strcmp(argv[i], "--null-renderer-only")) nullRendererOnly = true;
    if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc) {
      sizes.clear();
      std::stringstream list(argv[++i]);
      for (std::string item; std::getline(list, item, ',');) sizes.push_back(std::atoi(item.c_str()));
    } else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
      seconds = static_cast<float>(std::atof(argv[++i]));
    } else if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc) {
      seeds = std::max(0, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--first-seed") && i + 1 < argc) {
      firstSeed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!std::strcmp(argv[i], "--autoplay-runs") && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--autoplay-frame") && i + 1 < argc) {
      autoplayFrame = std::clamp(static_cast<float>(std::atof(argv[++i])), 0.005f, 0.1f);
    }
  }
  eng::Log::SetLevel(eng::LogLevel::Error);
  if (seeds > 0) {
    std::printf("simulation outcome over seeds %llu..%llu (no renderer):\n",
                static_cast<unsigned long long>(firstSeed),
                static_cast<unsigned long long>(firstSeed + static_cast<uint64_t>(seeds) - 1));
    for (int n : sizes) CrowdOverSeeds(std::max(2, n), seconds, firstSeed, seeds);
    return 0;
  }
  if (!nullRendererOnly) {
    std::printf("simulation per frame (no renderer):\n");
    for (int n : sizes) CrowdCost(std::max(2, n), seconds, false);
  }
  if (simulationOnly) return 0;
  std::printf("whole headless frame (null renderer):\n");
  for (int n : sizes) CrowdCost(std::max(2, n), seconds, true);
  if (nullRendererOnly) return 0;
  if (runs > 0) {
    const double f = autoplayFrame;
    std::printf("autoplayed level from the lobby, 100 contestants, %.4f s frames, as recess --headless:\n",
                f);
    AutoplayedLevels(runs, Drawing::GameHeadless, autoplayFrame);
    std::printf("autoplayed level from the lobby, 100 contestants, %.4f s frames, null renderer drawing:\n",
                f);
    if (onlyGameHeadless) return 0;
    AutoplayedLevels(runs, Drawing::NullRendererScenes, autoplayFrame);
    std::printf("autoplayed level from the lobby, 100 contestants, %.4f s frames, no render system:\n", f);
    AutoplayedLevels(runs, Drawing::NoRenderer, autoplayFrame);
  }
  return 0;
}
