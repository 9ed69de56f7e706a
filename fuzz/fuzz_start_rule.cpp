// The start-of-level interstitial rule from remote configuration.
#include <nlohmann/json.hpp>

#include "flow/remote_config_keys.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  auto rule = game::InfoInterAds::FromJson(fuzz::AsText(data, size));
  if (!rule) return 0;
  // Holds just the two fields compared below; a field added to the rule goes unchecked until it is
  // added both here and in that comparison, since FromJson sees only this text.
  const std::string written = nlohmann::json{{"TurnOn", rule->TurnOn}, {"Configs", rule->Configs}}.dump();
  auto again = game::InfoInterAds::FromJson(written);
  if (!again || again->TurnOn != rule->TurnOn || again->Configs != rule->Configs) {
    fuzz::Fail("a rule it accepted, written back, reads differently");
  }
  return 0;
}
