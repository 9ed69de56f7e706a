// The settings files of the data folder: the services settings and the identity settings.
#include "eng/platform/local_services.h"
#include "eng/platform/settings_file.h"
#include "flow/tamber_config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto file = eng::SettingsFile::Parse(fuzz::AsText(data, size), "fuzzed settings");
  const auto services = eng::LocalServiceSettings::From(file);
  (void)services;
  game::TamberConfig::LoadIdentity(file);
  (void)game::TamberConfig::StoreLink();
  game::TamberConfig::Reset();
  return 0;
}
