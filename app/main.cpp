// recess: the game's executable. Parses the command line, sets up the engine backends and the game,
// and runs the frame loop.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/autoplay_director.h"
#include "content/game_boot.h"
#include "content/game_systems.h"
#include "eng/app/application.h"
#include "eng/input/input_system.h"
#include "eng/input/sdl_input_source.h"
#include "eng/nav/nav_mesh_system.h"
#include "eng/platform/data_folder.h"
#include "eng/platform/local_services.h"
#include "eng/platform/settings_file.h"
#include "eng/render/render_quality.h"
#include "eng/render/render_system.h"
#include "eng/render/renderer.h"
#include "eng/render/window.h"
#include "flow/tamber_config.h"
#include "services/promotion_cache.h"

namespace {

struct CommandLine {
  eng::AppOptions app;
  std::string screenshot;
  bool autoplay = false;
  int levels = 1;
  bool noLobby = false;
};

eng::LogLevel ParseLogLevel(const std::string& name) {
  static const std::map<std::string, eng::LogLevel> levels = {{"debug", eng::LogLevel::Debug},
                                                              {"info", eng::LogLevel::Info},
                                                              {"warning", eng::LogLevel::Warning},
                                                              {"error", eng::LogLevel::Error},
                                                              {"off", eng::LogLevel::Off}};
  auto it = levels.find(name);
  return it == levels.end() ? eng::LogLevel::Info : it->second;
}

/// The GL options for `glName` from `graphics.json` in the data folder: its "quality" ("auto" when the
/// file or the key is missing), and its "renderScale" (0.25..1) over the quality's own when given.
eng::RendererDef GraphicsOptions(const CommandLine& cmd, const std::string& glName) {
  auto root = eng::DataFolder::ResolvePath(eng::DataFolderSources::FromEnvironment(cmd.app.dataDir));
  if (!root) return eng::ChooseRendererDef(eng::RenderQuality::Auto, glName);
  const auto settings = eng::SettingsFile::Load(root.Value() / "graphics.json", "graphics settings");
  const std::optional<std::string> quality = settings.GetString("quality");
  eng::RendererDef def =
      eng::ChooseRendererDef(quality ? eng::ParseRenderQuality(*quality) : eng::RenderQuality::Auto, glName);
  if (const std::optional<double> scale = settings.GetNumber("renderScale")) {
    if (*scale >= 0.25 && *scale <= 1.0) {
      def.renderScale = static_cast<float>(*scale);
    } else {
      eng::Log::Warning("recess: graphics renderScale {} is outside 0.25..1; using {}", *scale,
                        def.renderScale);
    }
  }
  return def;
}

/// The window, its renderer and the input source, or the headless stand-ins.
class Backends {
 public:
  /// Opens the window and its renderer (windowed runs only). False, logged, when either fails.
  bool Open(const CommandLine& cmd) {
    if (cmd.app.headless) return true;
    auto window = eng::Window::Create();
    if (!window) {
      eng::Log::Error("recess: no window could be opened ({}); try --headless", window.ErrorText());
      return false;
    }
    window_ = std::move(window).Value();
    const std::string glName = window_->GlRendererName();
    eng::RendererDef def = GraphicsOptions(cmd, glName);
    // The game is laid out for a portrait phone screen: other windows show it whole, with bars.
    def.frameAspect = 1080.0f / 1920.0f;
    eng::Log::Info("recess: GL renderer \"{}\", anti-aliasing x{}, shadow map {}{}, render scale {}", glName,
                   def.msaaSamples, def.shadowMapSize, def.softShadows ? "" : " (one lookup)",
                   def.renderScale);
    auto gl = eng::Renderer::CreateGl(*window_, def);
    if (!gl) {
      eng::Log::Error("recess: no usable GL renderer ({})", gl.ErrorText());
      return false;
    }
    renderer_ = std::move(gl).Value();
    return true;
  }

  /// Installs the game's systems on the opened backends (the null ones headless).
  void InstallSystems(eng::World& world, const CommandLine& cmd) {
    game::GameSystemsOptions options;
    // Headless runs wait for background answers each frame, so a seed gives the same run every time.
    options.unseen = cmd.app.headless;
    options.renderer = std::move(renderer_);
    if (window_) options.inputSource = eng::SdlInputSource::ForNativeWindow(window_->NativeHandle());
    options.audio.backend = cmd.app.headless ? eng::AudioBackend::Null : eng::AudioBackend::Device;
    systems_.emplace(game::InstallGameSystems(world, std::move(options)));
  }

  /// The data folder's caches and services, and what the app does on pause and quit.
  void Connect(eng::Application& app, const CommandLine& cmd) {
    if (!systems_) return;
    eng::InputSystem& input = systems_->input;
    if (const eng::DataFolder* data = app.Data()) {
      if (auto cache = data->ChildFolder("cache/nav")) {
        eng::NavSystemSettings settings = systems_->nav.Settings();
        settings.cacheDirectory = cache.Value().string();
        systems_->nav.SetSettings(settings);
      }
      game::TamberConfig::LoadIdentity(*data);
      game::PromotionCache::SetRoot(data->Root());
      services_ =
          std::make_unique<eng::LocalServices>(*data, eng::LocalServiceSettings::Load(*data), cmd.app.seed);
      services_->Install();
    }

    // The app going to the background makes the settings safe (the game pauses itself and its sound).
    input.onPauseChanged.Add([&app](bool background) {
      if (background) app.FlushStore();
    });
    input.onQuitRequested.Add([&app] { app.RequestQuit(0); });
  }

  /// Drops the services and the window; call after the application has shut its world down.
  void Close() {
    services_.reset();
    systems_.reset();
    window_.reset();
  }

  // Does nothing when there is no render system. A failed save is logged but does not change the
  // exit code. It needs the live renderer, which is why main calls it before Shutdown.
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
  std::unique_ptr<eng::Renderer> renderer_;
  std::optional<game::GameSystems> systems_;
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
  cli.set_version_flag("--version", std::string(game::TamberConfig::kVersionName));
  CLI11_PARSE(cli, argc, argv);
  cmd.app.logLevel = ParseLogLevel(logLevel);

  Backends backends;
  if (!backends.Open(cmd)) return 1;
  eng::Application app(cmd.app, [&](eng::World& world) { backends.InstallSystems(world, cmd); });
  backends.Connect(app, cmd);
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
  backends.Close();
  return code;
}
