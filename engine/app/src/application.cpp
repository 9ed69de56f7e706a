// The frame loop: fixed frame time headless, measured and capped frame time windowed.
#include "eng/app/application.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "eng/app/quit_signals.h"
#include "eng/core/random.h"
#include "eng/platform/preferences.h"
#include "eng/platform/storage_sync.h"
#include "frame_wait.h"

namespace eng {

// Sets up settings storage and the world, then drives frames until a quit request, a quit signal
// or a spent budget ends the loop. The store is opened and installed as Preferences before the
// world exists, so system installers can already read settings. Run calls Step for each frame and
// flushes when the loop ends; Shutdown destroys the world and flushes again.
Application::Application(AppOptions options, const SystemInstaller& installSystems)
    : options_(std::move(options)) {
  Log::SetLevel(options_.logLevel);
  Random::Global().Seed(options_.seed);

  auto folder = DataFolder::Open(DataFolderSources::FromEnvironment(options_.dataDir));
  if (folder) {
    dataFolder_.emplace(std::move(folder).Value());
  } else {
    Log::Error("Application: no data folder, settings will not persist ({})", folder.ErrorText());
  }
  auto storePath = dataFolder_ ? dataFolder_->Child(KeyValueStore::kDefaultFileName)
                               : Result<std::filesystem::path>(Error{"no data folder"});
  // Without a data folder the path is an error, so settings live in memory for this run.
  auto store = storePath ? KeyValueStore::Open(storePath.Value()) : KeyValueStore::OpenInMemory();
  if (!store) {
    Log::Error("Application: no settings store ({})", store.ErrorText());
    std::abort();
  }
  store_.emplace(std::move(store).Value());
  Preferences::Install(&*store_);

  world_ = std::make_unique<World>();
  if (installSystems) installSystems(*world_);
}

Application::~Application() {
  Shutdown();
  // Preferences points into store_, so it is cleared only after the world is gone and before the
  // member is destroyed.
  Preferences::Install(nullptr);
}

void Application::Shutdown() {
  if (!world_) return;
  // The reset makes a second call return early, and flushing afterwards includes settings written
  // during teardown.
  world_.reset();
  FlushStore();
}

void Application::FlushStore() {
  if (!store_) return;
  if (Status s = store_->Flush(); !s) Log::Warning("Application: settings flush failed ({})", s.ErrorText());
  PersistDataFolder();
}

void Application::RequestQuit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

void Application::Step(float dt) {
  world_->Frame(dt);
  ++framesRun_;
  secondsRun_ += dt;
  afterFrame.Invoke();
}

int Application::Run() noexcept {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto started = last;
  // Asked to end by the system: finish the frame under way, then leave with the settings flushed.
  QuitSignals::Install();
  while (!quit_) {
    float dt;
    if (options_.headless) {
      dt = options_.headlessFrameTime;
    } else {
      const auto now = Clock::now();
      // A long stall is cut to a quarter second: after a 2 s hang the world advances by 0.25 s.
      dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.25f);
      last = now;
    }
    Step(dt);
    // Replaces the sum kept by Step, which would lag real time whenever dt was clamped.
    if (!options_.headless) secondsRun_ = std::chrono::duration<double>(Clock::now() - started).count();
    if (QuitSignals::Received()) {
      Log::Info("Application: quit signal received; ending after this frame");
      quit_ = true;
    }
    // Budgets are checked after the step, so even a limit of 0 runs one frame.
    if (options_.frames >= 0 && framesRun_ >= options_.frames) quit_ = true;
    if (options_.seconds >= 0 && secondsRun_ >= options_.seconds - 1e-9) quit_ = true;
    const bool capped = !options_.headless && !pacedByDisplay_ && options_.maxFrameRate > 0;
    // Sleeps only for what the frame left over: at a cap of 60, a frame that took 5 ms waits about
    // 11.7 ms.
    const double untilCap =
        capped ? 1.0 / options_.maxFrameRate - std::chrono::duration<double>(Clock::now() - last).count()
               : 0.0;
    detail::AwaitNextFrame(options_.headless, untilCap);
  }
  // Handlers run before the flush so that what they store is included.
  quitting.Invoke();
  FlushStore();
  return exitCode_;
}

}  // namespace eng
