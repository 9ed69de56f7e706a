// Application: owns the world and runs the frame loop until quit or a frame/time budget is spent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "eng/core/event.h"
#include "eng/core/log.h"
#include "eng/core/world.h"
#include "eng/platform/data_folder.h"
#include "eng/platform/key_value_store.h"

namespace eng {

struct AppOptions {
  bool headless = false;  ///< null render/audio backends, fixed frame time, no pacing
  uint64_t seed = 1;      ///< seeds the global random source
  int64_t frames = -1;    ///< quit after this many frames (-1: no limit)
  double seconds = -1;    ///< quit after this long (game-loop seconds headless, real windowed)
  float headlessFrameTime = 1.0f / 60.0f;  ///< seconds per frame when headless (deterministic)
  float maxFrameRate = 60.0f;              ///< windowed frame cap when the display does not pace us
  std::string dataDir;                     ///< empty: the platform default
  LogLevel logLevel = LogLevel::Info;
};

/// Installs the systems a world runs on (the game hands in its one installer).
using SystemInstaller = std::function<void(World&)>;

/// The process's one application: opens the data folder and the settings store (installed as the
/// process's Preferences), makes the world and has `installSystems` install its systems (none when
/// empty), and runs the frame loop.
class Application {
 public:
  explicit Application(AppOptions options, const SystemInstaller& installSystems = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  World& GetWorld() { return *world_; }
  /// The data folder (null when even the fallback could not be made; already logged).
  const DataFolder* Data() const { return dataFolder_ ? &*dataFolder_ : nullptr; }
  KeyValueStore& Store() { return *store_; }
  /// Makes committed settings safe from power loss; called on pause and quit.
  void FlushStore();
  const AppOptions& Options() const { return options_; }

  /// Runs frames until RequestQuit or the frame/second budget. Returns the exit code. In the browser
  /// it hands every frame back to the page (which needs the loop to throw nothing; a throw out of a
  /// frame ends the program on either).
  int Run() noexcept;
  /// Runs exactly one frame of `dt` seconds (tools and tests).
  void Step(float dt);
  /// Tears the world down now (every scene, then every system) and flushes the store. Call it before
  /// destroying what the systems draw or play through (the window and its GL context). Idempotent.
  void Shutdown();
  /// Ends the loop after the current frame.
  void RequestQuit(int exitCode = 0);
  bool QuitRequested() const { return quit_; }
  int64_t FramesRun() const { return framesRun_; }
  /// Seconds the loop has run: simulated when headless, real when windowed.
  double SecondsRun() const { return secondsRun_; }

  /// Raised after every frame's world update (present, screenshots, soak checks).
  Event<> afterFrame;
  /// Raised once when the loop ends, before the world is torn down (flush stores here).
  Event<> quitting;
  /// When set (windowed with vsync), the loop does not sleep to cap the frame rate.
  void SetPacedByDisplay(bool paced) { pacedByDisplay_ = paced; }

 private:
  AppOptions options_;
  std::optional<DataFolder> dataFolder_;
  std::optional<KeyValueStore> store_;
  std::unique_ptr<World> world_;
  bool quit_ = false;
  int exitCode_ = 0;
  int64_t framesRun_ = 0;
  double secondsRun_ = 0;
  bool pacedByDisplay_ = false;
};

}  // namespace eng
