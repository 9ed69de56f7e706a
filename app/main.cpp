// recess: the game's executable. Parses the command line, sets up the engine backends and the game,
// and runs the frame loop.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/autoplay_director.h"
#include "content/game_boot.h"
#include "flow/tamber_config.h"
#include "eng/anim/animator_system.h"
#include "eng/app/application.h"
#include "eng/audio/audio_system.h"
#include "eng/input/input_system.h"
#include "eng/input/sdl_input_source.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/physics/physics_system.h"
#include "eng/platform/local_services.h"
#include "eng/platform/main_thread.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "eng/ui/ui_system.h"

namespace {

struct CommandLine {
  eng::AppOptions app;
  std::string screenshot;
  bool autoplay = false;
  int levels = 1;
  bool noLobby = false;
};

eng::LogLevel ParseLogLevel(const std::string& name) {
  static const std::map<std::string, eng::LogLevel> levels = {
      {"debug", eng::LogLevel::Debug}, {"info", eng::LogLevel::Info}, {"warning", eng::LogLevel::Warning},
      {"error", eng::LogLevel::Error}, {"off", eng::LogLevel::Off}};
  auto it = levels.find(name);
  return it == levels.end() ? eng::LogLevel::Info : it->second;
}

/// The window, its renderer and the input source, or the headless stand-ins.
class Backends {
 public:
  bool Install(eng::Application& app, const CommandLine& cmd) {
    eng::World& world = app.GetWorld();
    const bool headless = cmd.app.headless;
    // Headless runs wait for background answers each frame, so a seed gives the same run every time.
    eng::MainThreadSystem::Install(world).SetWaitForWork(headless);
    eng::InputSystem& input = eng::InputSystem::Install(world);
    std::unique_ptr<eng::Renderer> renderer;
    if (!headless) {
      auto window = eng::Window::Create();
      if (!window) {
        eng::Log::Error("recess: no window could be opened ({}); try --headless", window.ErrorText());
        return false;
      }
      window_ = std::move(window).Value();
      auto gl = eng::Renderer::CreateGl(*window_);
      if (!gl) {
        eng::Log::Error("recess: no usable GL renderer ({})", gl.ErrorText());
        return false;
      }
      renderer = std::move(gl).Value();
      input.SetSource(eng::SdlInputSource::ForNativeWindow(window_->NativeHandle()));
    }
    // Nobody sees a headless run: the cameras skip their draw lists and the UI is laid out, not drawn.
    eng::RenderSystem::Install(world, std::move(renderer)).SetDrawScenes(!headless);
    eng::AudioSettings audio;
    audio.backend = headless ? eng::AudioBackend::Null : eng::AudioBackend::Device;
    eng::AudioSystem& sound = eng::AudioSystem::Install(world, audio);
    eng::UISystem::Install(world).SetDrawing(!headless);
    eng::PhysicsSystem::Install(world);
    eng::NavMeshSystem& nav = eng::NavMeshSystem::Install(world);
    eng::AnimatorSystem::Install(world);
    if (const eng::DataFolder* data = app.Data()) {
      if (auto cache = data->ChildFolder("cache/nav")) {
        eng::NavSystemSettings settings = nav.Settings();
        settings.cacheDirectory = cache.Value().string();
        nav.SetSettings(settings);
      }
      game::TamberConfig::LoadIdentity(*data);
      services_ = std::make_unique<eng::LocalServices>(*data, eng::LocalServiceSettings::Load(*data), cmd.app.seed);
      services_->Install();
    }

    // The app going to the background: pause the sound and make the settings safe.
    input.onPauseChanged.Add([&app, &sound](bool background) {
      sound.SetPaused(background);
      if (background) app.FlushStore();
    });
    input.onQuitRequested.Add([&app] { app.RequestQuit(0); });
    return true;
  }

  void SaveScreenshot(const std::string& path) {
    eng::RenderSystem* render = eng::RenderSystem::Current();
    if (!render) return;
    if (auto saved = render->GetRenderer().SaveScreenshot(path); !saved) {
      eng::Log::Error("recess: screenshot failed ({})", saved.ErrorText());
    } else {
      eng::Log::Info("recess: screenshot written to {}", path);
    }
  }

 private:
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::LocalServices> services_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Recess: survive a season of deadly playground games."};
  CommandLine cmd;
  std::string logLevel = "info";
  cli.add_flag("--headless", cmd.app.headless, "Run without a window or sound (deterministic with --seed)");
  cli.add_option("--seed", cmd.app.seed, "Seed of the random source")->capture_default_str();
  cli.add_option("--frames", cmd.app.frames, "Quit after this many frames");
  cli.add_option("--seconds", cmd.app.seconds, "Quit after this many seconds");
  cli.add_option("--data-dir", cmd.app.dataDir, "Folder for saved data (default: $XDG_DATA_HOME/recess)");
  cli.add_option("--screenshot", cmd.screenshot, "Write a PNG of the last frame when the run ends");
  cli.add_flag("--autoplay", cmd.autoplay, "Let the built-in player bot play, then print a JSON summary");
  cli.add_option("--levels", cmd.levels, "Levels the bot plays from the lobby (with --autoplay)")
      ->check(CLI::Range(1, 1000))
      ->capture_default_str();
  cli.add_flag("--no-lobby", cmd.noLobby, "With --autoplay: only play, leaving the lobby's screens alone");
  cli.add_option("--log-level", logLevel, "debug, info, warning, error or off (given: the log stays on)")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}))
      ->capture_default_str();
  cli.set_version_flag("--version", "1.0.1");
  CLI11_PARSE(cli, argc, argv);
  cmd.app.logLevel = ParseLogLevel(logLevel);

  eng::Application app(cmd.app);
  Backends backends;
  if (!backends.Install(app, cmd)) return 1;
  game::BootOptions boot;
  boot.headless = cmd.app.headless;
  // Asking for a log level keeps the log on; otherwise the game switches it off once it starts.
  boot.keepDiagnosticLog = cli.count("--log-level") > 0;
  game::BootGame(app.GetWorld(), boot);

  game::autoplay::AutoplayDirector* bot = nullptr;
  if (cmd.autoplay) {
    bot = game::autoplay::AutoplayDirector::Create({.levels = cmd.levels, .useLobby = !cmd.noLobby});
    eng::Ref<game::autoplay::AutoplayDirector> watched(bot);
    app.afterFrame.Add([&app, watched] {
      if (watched && watched->Finished()) app.RequestQuit(watched->Succeeded() ? 0 : 1);
    });
  }
  int code = app.Run();
  if (cmd.autoplay) {
    eng::Ref<game::autoplay::AutoplayDirector> watched(bot);
    if (watched) {
      if (!watched->Finished()) {
        watched->Abandon("the run's time ran out before the bot finished its levels");
        code = 1;
      }
      fmt::print("{}\n", watched->SummaryJson());
    }
  }
  if (!cmd.screenshot.empty()) backends.SaveScreenshot(cmd.screenshot);
  eng::Log::Info("recess: ran {} frames ({:.2f} s)", app.FramesRun(), app.SecondsRun());
  app.Shutdown();
  return code;
}
