// TamberRemoteConfig over the installed cloud services.
#include "flow/remote_config.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "data/date_time.h"
#include "eng/core/log.h"
#include "eng/platform/cloud_services.h"
#include "eng/platform/json_reader.h"
#include "eng/platform/services.h"
#include "flow/remote_config_keys.h"

namespace game {
namespace {

// Reads remote settings through the platform's cloud service and falls back to the caller's
// default when a value can't be used. One shared state records whether initialisation was started
// and whether it succeeded; until it has succeeded, reads don't consult the service. Fetching is a
// separate step: the fetch callback checks the service's status and, on success, activates the new
// values before calling the caller's continuation. Callbacks hold a weak reference to the state's
// generation, so those of a forgotten run stop early.
struct State {
  bool isInit = false;
  bool InitSuccess = false;
  // Bumped by Reset so continuations of a forgotten initialisation do nothing.
  std::shared_ptr<int> generation = std::make_shared<int>(0);
};

State& S() {
  static State state;
  return state;
}

eng::RemoteConfigService* Service() {
  eng::CloudServices* cloud = eng::Services::Cloud();
  return cloud ? &cloud->RemoteConfig() : nullptr;
}

// The value of `key` when reads may consult the service and the key is in its key set.
std::optional<eng::RemoteConfigValue> Lookup(std::string_view key) {
  if (!S().InitSuccess) return std::nullopt;
  eng::RemoteConfigService* service = Service();
  if (service == nullptr) return std::nullopt;
  eng::RemoteConfigValue value = service->GetValue(key);
  if (!value.Present()) return std::nullopt;
  return value;
}

// Needs an available service, which FetchData has checked just before. The activation's outcome is
// ignored, so the continuation runs whether or not new values were applied.
void ActivateFetched(std::function<void()> finished) {
  eng::RemoteConfigService* service = Service();
  service->Activate([finished = std::move(finished)](eng::TaskOutcome, bool) {
    // Looked up again because the service may have gone by the time this callback runs.
    eng::RemoteConfigService* now = Service();
    const std::string when = now ? FormatDateTime(now->Info().fetchTime) : std::string();
    eng::Log::Info("Remote data loaded and ready (last fetch time {}).", when);
    if (finished) finished();
  });
}

}  // namespace

std::optional<InfoInterAds> InfoInterAds::FromJson(std::string_view text) {
  const auto j = eng::ParseJsonObject(text, "start-of-level advert rule");
  if (!j) return std::nullopt;
  auto fitsInt = [](const nlohmann::json& v) {
    // Unsigned values are tested first because is_number_integer also accepts them, and a huge one
    // would wrap when read as signed. 3000000000 is refused here, and a fraction such as 1.5 fails
    // the next test.
    if (v.is_number_unsigned())
      return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  };
  // A missing key keeps its default, but a key with an unusable value rejects the whole rule, so a
  // half-read list is never returned.
  InfoInterAds out;
  if (auto it = j->find("TurnOn"); it != j->end()) {
    if (!fitsInt(*it)) return std::nullopt;
    out.TurnOn = it->get<int>();
  }
  if (auto it = j->find("Configs"); it != j->end()) {
    if (!it->is_array()) return std::nullopt;
    for (const auto& v : *it) {
      if (!fitsInt(v)) return std::nullopt;
      out.Configs.push_back(v.get<int>());
    }
  }
  return out;
}

void TamberRemoteConfig::RemoteConfigInit() {
  State& s = S();
  if (s.isInit) return;
  // Set even when no service is found, so a later call does not try again until Reset.
  s.isInit = true;
  eng::RemoteConfigService* service = Service();
  if (service == nullptr) {
    eng::Log::Warning("TamberRemoteConfig::RemoteConfigInit: no remote configuration service; defaults only");
    return;
  }
  std::weak_ptr<int> generation = s.generation;
  service->SetDefaults({}, [generation](eng::TaskOutcome outcome) {
    // The weak reference expires once Reset replaces the state, which keeps a late answer from
    // marking the new state as initialised.
    if (generation.expired() || outcome != eng::TaskOutcome::Completed) return;
    eng::Log::Info("RemoteConfig configured and ready!");
    S().InitSuccess = true;
  });
}

void TamberRemoteConfig::FetchData(std::function<void()> finished) {
  eng::Log::Info("Fetching data...");
  eng::RemoteConfigService* service = Service();
  if (service == nullptr) {
    eng::Log::Info("Fetch encountered an error.");
    eng::Log::Info("Fetch failed for unknown reason");
    if (finished) finished();
    return;
  }
  std::weak_ptr<int> generation = S().generation;
  service->Fetch(std::chrono::hours(kCacheExpirationHours),
                 [generation, finished = std::move(finished)](eng::TaskOutcome outcome) mutable {
                   // After a Reset the continuation is dropped without being called, so callers
                   // must not count on it in that case.
                   if (generation.expired()) return;
                   if (outcome == eng::TaskOutcome::Cancelled) {
                     eng::Log::Info("Fetch canceled.");
                   } else if (outcome == eng::TaskOutcome::Faulted) {
                     eng::Log::Info("Fetch encountered an error.");
                   } else {
                     eng::Log::Info("Fetch completed successfully!");
                   }
                   eng::RemoteConfigService* now = Service();
                   if (now == nullptr) {
                     if (finished) finished();
                     return;
                   }
                   const eng::RemoteConfigInfo info = now->Info();
                   // The task outcome above is only logged; the service's own last fetch status
                   // decides what follows.
                   switch (info.lastFetchStatus) {
                     case eng::FetchStatus::Success:
                       ActivateFetched(std::move(finished));
                       // The continuation has been moved into the activation, which calls it;
                       // going on to the call below would use an emptied function.
                       return;
                     case eng::FetchStatus::Failure:
                       if (info.lastFetchFailureReason == eng::FetchFailureReason::Throttled) {
                         eng::Log::Info("Fetch throttled until {}", FormatDateTime(info.throttledEndTime));
                       } else {
                         eng::Log::Info("Fetch failed for unknown reason");
                       }
                       break;
                     case eng::FetchStatus::Pending:
                       eng::Log::Info("Latest Fetch call still pending.");
                       break;
                   }
                   if (finished) finished();
                 });
}

std::string TamberRemoteConfig::GetStringConfig(std::string_view key, std::string_view defaultValue) {
  const auto value = Lookup(key);
  return value ? value->AsString() : std::string(defaultValue);
}

bool TamberRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
  const auto value = Lookup(key);
  // The default also covers a value that is present but can't be read as a boolean.
  return value ? value->AsBool().value_or(defaultValue) : defaultValue;
}

int TamberRemoteConfig::GetIntConfig(std::string_view key, int defaultValue) {
  const auto value = Lookup(key);
  if (!value) return defaultValue;
  const auto n = value->AsLong();
  // Checked before narrowing: 3000000000 fits the long but not an int, so the default is returned
  // instead of a wrapped number.
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(*n);
}

float TamberRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
  const auto value = Lookup(key);
  if (!value) return defaultValue;
  const auto d = value->AsDouble();
  // A double such as 1e39 is beyond the float range, and converting it would be undefined
  // behaviour.
  if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return defaultValue;
  return static_cast<float>(*d);
}

bool TamberRemoteConfig::IsInit() {
  return S().isInit;
}
bool TamberRemoteConfig::InitSuccess() {
  return S().InitSuccess;
}

void TamberRemoteConfig::Reset() {
  // Assigning a fresh state releases the only lasting strong reference to the old generation,
  // which is what expires the weak ones held by pending callbacks.
  S() = State{};
}

}  // namespace game
