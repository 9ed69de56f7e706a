// What the level benchmarks share: a headless game (null renderer) in the lobby around given level
// scenes, the wall time from PLAY to a playable level, and frame-time statistics.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/headless_session.h"
#include "eng/core/log.h"
#include "eng/core/random.h"
#include "eng/core/world.h"
#include "eng/platform/key_value_store.h"
#include "eng/platform/preferences.h"
#include "flow/fsm_state.h"
#include "flow/game_manager.h"
#include "services/ad_overlay_presenter.h"

namespace game::bench {

inline constexpr float kFrame = 1.0f / 60.0f;

class LevelBench {
 public:
  explicit LevelBench(std::vector<eng::SceneDef> levels) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Preferences::Install(&store_);
    eng::Random::Global().Seed(1);
    autoplay::InstallHeadlessSystems(world_, true);
    world_.SetBuildScenes(autoplay::HeadlessBuildList(std::move(levels)));
    world_.LoadSceneNow(0);
    world_.Advance(6.0f, kFrame);
  }
  ~LevelBench() { eng::Preferences::Install(nullptr); }
  LevelBench(const LevelBench&) = delete;
  LevelBench& operator=(const LevelBench&) = delete;

  eng::World& World() { return world_; }
  bool In(GameState s) {
    const FSMState* current = GameManager::Instance()->GameStateController().CurrentState();
    return current && current->GetId() == static_cast<int>(s);
  }
  /// PLAY pressed in the lobby until the level is playable (its preparation state); wall ms, or a
  /// negative number when it did not get there within 5 s of game time. The start advert is closed.
  double LoadToPlayable() {
    const auto t0 = std::chrono::steady_clock::now();
    GameManager::Instance()->LoadLevel();
    for (float t = 0; t < 5.0f && !In(GameState::PREPARATION); t += kFrame) world_.Frame(kFrame);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (AdOverlayPresenter* ad : world_.FindObjectsOfType<AdOverlayPresenter>()) {
      if (ad->IsPresenting()) ad->Close();
    }
    return In(GameState::PREPARATION) ? ms : -1.0;
  }
  /// Back to the lobby (for the next level's load).
  void BackToLobby() {
    GameManager::Instance()->LoadLobby();
    for (float t = 0; t < 5.0f && !In(GameState::LOBBY); t += kFrame) world_.Frame(kFrame);
  }
  /// One frame, timed (wall ms).
  double TimedFrame() {
    const auto t0 = std::chrono::steady_clock::now();
    world_.Frame(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  /// Loads the level twice and prints both times: the first load of a run also builds the shared
  /// meshes and clips, the second is a day's load. False when the second never became playable.
  bool PrintLoadTimes(const std::string& name) {
    const double cold = LoadToPlayable();
    BackToLobby();
    const double load = LoadToPlayable();
    std::printf("%s: PLAY to playable %.1f ms (first load of the run %.1f ms)\n", name.c_str(), load, cold);
    return load >= 0.0;
  }
  /// Lets `bot` play the preparation (at most 5 s of game time) until the level is in play.
  template <typename Bot, typename Level, typename Input>
  void PlayPreparation(Bot& bot, Level* level, Input& input) {
    bot.Begin(level);
    for (float t = 0; t < 5.0f && !In(GameState::IN_GAME); t += kFrame) {
      bot.Play(level, input);
      world_.Frame(kFrame);
    }
  }

 private:
  eng::KeyValueStore store_ = std::move(eng::KeyValueStore::OpenInMemory()).Value();
  eng::World world_;
};

/// Prints "<what>: N frames: median, p99, worst" of `ms` (sorted in place).
inline void PrintFrames(const std::string& what, std::vector<double>& ms) {
  if (ms.empty()) {
    std::printf("%s: no frames\n", what.c_str());
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%s: %zu frames, median %.3f ms, p99 %.3f ms, worst %.3f ms\n", what.c_str(), ms.size(),
              ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
}

}  // namespace game::bench
