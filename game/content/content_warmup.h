// ContentWarmup: paints the procedural textures and renders the synthesised sounds on worker threads while
// the splash screen is up, so a windowed run's first frames and first music only upload or play them.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "eng/core/component.h"
#include "eng/core/object.h"

namespace game {

/// Work is queued on the main thread and run by the workers in that order. Nobody waits for it: a
/// texture or clip the main thread needs before a worker reaches it is made there, and one a worker
/// has in hand is waited for, so results are the same with or without the warm-up. A job may only make
/// what it captured (painted textures and deferred clips whose functions touch nothing shared), and
/// never touches the random source, the log or the scene. Destroying the component lets each worker
/// finish its current job and joins them.
class ContentWarmup : public eng::Behaviour {
 public:
  ContentWarmup();
  ~ContentWarmup() override;
  ContentWarmup(const ContentWarmup&) = delete;
  ContentWarmup& operator=(const ContentWarmup&) = delete;

  /// Adds the game's warm-up to `host`: the lobby music first, then the UI, icon, skin, face and surface
  /// textures, then every other clip of the sound table, on `threads` workers (clamped to 1..8). Builds
  /// the catalogues it reads, on this thread.
  static ContentWarmup* Start(eng::Object& host, int threads);
  /// Workers for this machine: half its cores, 1..4.
  static int DefaultThreads();

  /// Queues one job; only before Begin (later calls are ignored with a log line).
  void Add(std::function<void()> job);
  /// Starts `threads` workers (clamped to 1..8); once.
  void Begin(int threads);
  /// Blocks until every job has run (tests and benchmarks).
  void Wait();
  /// Jobs queued, and jobs finished so far.
  size_t JobCount() const { return jobs_.size(); }
  size_t FinishedCount() const { return finished_.load(std::memory_order_acquire); }

  std::string TypeName() const override { return "ContentWarmup"; }

 protected:
  void OnDestroy() override;

 private:
  void Run();
  void Stop();

  std::vector<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  std::atomic<size_t> next_{0};
  std::atomic<size_t> finished_{0};
  std::atomic<bool> stop_{false};
};

}  // namespace game
