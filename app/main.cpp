// recess: the game's executable. Parses the command line, sets up the application and runs it.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <map>
#include <string>

#include "eng/app/application.h"

namespace {

eng::LogLevel ParseLogLevel(const std::string& name) {
  static const std::map<std::string, eng::LogLevel> levels = {
      {"debug", eng::LogLevel::Debug}, {"info", eng::LogLevel::Info}, {"warning", eng::LogLevel::Warning},
      {"error", eng::LogLevel::Error}, {"off", eng::LogLevel::Off}};
  auto it = levels.find(name);
  return it == levels.end() ? eng::LogLevel::Info : it->second;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Recess: survive a season of deadly playground games."};
  eng::AppOptions options;
  std::string logLevel = "info";
  cli.add_flag("--headless", options.headless, "Run without a window or sound (deterministic with --seed)");
  cli.add_option("--seed", options.seed, "Seed of the random source")->capture_default_str();
  cli.add_option("--frames", options.frames, "Quit after this many frames");
  cli.add_option("--seconds", options.seconds, "Quit after this many seconds");
  cli.add_option("--data-dir", options.dataDir, "Folder for saved data (default: $XDG_DATA_HOME/recess)");
  cli.add_option("--log-level", logLevel, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}))
      ->capture_default_str();
  cli.set_version_flag("--version", "1.0.1");
  CLI11_PARSE(cli, argc, argv);
  options.logLevel = ParseLogLevel(logLevel);

  eng::Application app(options);
  const int code = app.Run();
  eng::Log::Info("recess: ran {} frames ({:.2f} s)", app.FramesRun(), app.SecondsRun());
  return code;
}
