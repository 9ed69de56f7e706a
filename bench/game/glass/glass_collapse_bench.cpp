// The glass bridge headless: per-frame cost while every panel of a 10-row bridge shatters (the time-out
// collapse, 20 panels of 16 falling shards each). Prints the median, p99 and worst frame in ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "autoplay/headless_session.h"
#include "content/glass/glass_scenes.h"
#include "data/player_data_manager.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "modes/glass/glass_bridge.h"
#include "modes/glass/glass_stepping_manager.h"

int main() {
  constexpr float kFrame = 1.0f / 60.0f;
  eng::Log::SetLevel(eng::LogLevel::Error);
  eng::KeyValueStore store = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  eng::Preferences::Install(&store);
  (void)store.SetInt("GlassCount", 10);
  eng::Random::Global().Seed(1);
  eng::World world;
  game::autoplay::InstallHeadlessSystems(world, true);
  const game::glass::GlassVariant v = game::glass::NightHall();
  world.SetBuildScenes(game::autoplay::HeadlessBuildList(
      {{v.name, [v](eng::Scene& scene) { game::glass::BuildGlassScene(scene, v); }}}));
  world.LoadSceneNow(0);
  world.Advance(6.0f, kFrame);
  game::GameManager::Instance()->LoadLevel();
  world.Advance(2.0f, kFrame);
  game::GlassSteppingManager* level = game::GlassSteppingManager::Instance();
  if (!level || level->GetGlassBridge()->GlassCount() != 10) {
    std::fprintf(stderr, "the 10-row bridge did not load\n");
    return 1;
  }
  const int panels = level->GetGlassBridge()->BlowUpAllGlasses();
  std::vector<double> ms;
  // The collapse takes 2 s; the shards fall for 5 s after the last break.
  for (int i = 0; i < 7 * 60; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(kFrame);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "glass collapse, %d panels shattering, %zu frames (headless, null renderer): median %.3f ms, p99 %.3f "
      "ms, worst %.3f ms\n",
      panels, ms.size(), ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
  eng::Preferences::Install(nullptr);
  return 0;
}
