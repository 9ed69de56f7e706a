// The night-time fight headless: per-frame cost with 30 contestants fighting on the walkable mesh
// (bots wandering, reach tests, stabs, deaths). Prints the walkable mesh's build time, then the median,
// p99 and worst frame in ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "autoplay/headless_session.h"
#include "content/fight/fight_scenes.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "flow/game_manager.h"
#include "modes/fight/ntf_actions.h"
#include "modes/fight/ntf_manager.h"

namespace {

// Plays one seeded fight at a fixed time step and measures the real time of each frame.
// FightFrames installs the store and the headless systems, loads the scene, starts the level and
// only then begins timing. Each stage gets some game time to finish before the next one relies on
// it.
constexpr float kFrame = 1.0f / 60.0f;

void FightFrames() {
  // Declared before the world so that it is destroyed after it; Preferences only receives its
  // address.
  eng::KeyValueStore store = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  eng::Preferences::Install(&store);
  eng::Random::Global().Seed(1);
  eng::World world;
  game::autoplay::InstallHeadlessSystems(world, true);
  game::fight::FightVariant v = game::fight::BigDormitory();
  v.botCount = 29;
  // Far longer than the 30 seconds timed, so the level's clock does not end the fight early.
  v.gameTime = 600.0f;
  // The lambda copies v, so the bot count and game time must be set before this line.
  world.SetBuildScenes(game::autoplay::HeadlessBuildList(
      {{v.name, [v](eng::Scene& scene) { game::fight::BuildFightScene(scene, v); }}}));
  world.LoadSceneNow(0);
  world.Advance(6.0f, kFrame);
  game::GameManager::Instance()->LoadLevel();
  world.Advance(1.0f, kFrame);
  game::NTFManager* level = game::NTFManager::Instance();
  if (!level) {
    std::fprintf(stderr, "the fight did not load\n");
    return;
  }
  // Counted before the level starts, because deaths lower the number later.
  const size_t contestants = level->Characters().size();
  if (const eng::NavMeshSystem* nav = eng::NavMeshSystem::Get()) {
    const eng::NavBuildReport& build = nav->LastBuild();
    std::printf("walkable mesh of %s: %.2f ms to %s, %d polygons\n", v.name.c_str(), build.milliseconds,
                build.fromCache ? "load" : "build", build.polygons);
  }
  game::GameManager::Instance()->StartCurrentLevel();
  world.Advance(0.5f, kFrame);
  std::vector<double> ms;
  for (int i = 0; i < 30 * 60; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    // The frame's time is already stored here, so printing slow frames does not add to it.
    if (std::getenv("FIGHT_BENCH_TRACE") && ms.back() > 2.5 && game::NTFManager::Instance())
      std::printf("frame %d: %.2f ms, %zu alive\n", i, ms.back(),
                  game::NTFManager::Instance()->Characters().size());
  }
  // The manager is looked up again, and a missing one counts as 0 left.
  const size_t left = game::NTFManager::Instance() ? game::NTFManager::Instance()->Characters().size() : 0;
  // Sorting turns percentiles into indexes: of 1800 frames the median is at 900, p99 at 1782 and
  // the worst last.
  std::sort(ms.begin(), ms.end());
  std::printf(
      "fight, %zu contestants (%zu left after 30 s), %zu frames (headless, null renderer): median %.3f ms, "
      "p99 %.3f ms, worst %.3f ms\n",
      contestants, left, ms.size(), ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
  // Clears the pointer before the local store goes out of scope.
  eng::Preferences::Install(nullptr);
}

}  // namespace

int main() {
  eng::Log::SetLevel(eng::LogLevel::Error);
  FightFrames();
  return 0;
}
