// The remote-configuration service's own state file (activated and fetched values, fetch history),
// read at every start.
#include <fstream>

#include "eng/platform/local_remote_config.h"
#include "eng/platform/web_client.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static eng::WebClient web(eng::WebClient::Options{.workerThreads = 1});
  const auto state = fuzz::ScratchFolder() / std::string(eng::LocalRemoteConfig::kStateFileName);
  std::ofstream(state, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  eng::LocalRemoteConfig config(state, eng::LocalRemoteConfigSettings{}, web);
  for (const auto& key : config.Keys()) (void)config.GetValue(key);
  return 0;
}
