// TamberRemoteConfig: the game's static facade over the remote-configuration service, with typed
// reads that fall back to the caller's default.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

/// Initialised once per process after the cloud services report ready; until that has completed,
/// and whenever the key is absent or its text does not parse, every read returns the caller's default.
/// Values fetched are visible after activation; values activated in an earlier run come back from the
/// service's own storage once initialisation completes. Main thread only; every continuation of the
/// service runs on the main thread.
class TamberRemoteConfig {
 public:
  /// How long fetched values are served from the service's cache before the source is asked again.
  static constexpr int kCacheExpirationHours = 3;

  /// Hands the service an empty default set; logs "RemoteConfig configured and ready!" and becomes
  /// ready when the service confirms. Runs once per process (later calls do nothing).
  static void RemoteConfigInit();
  /// Logs "Fetching data...", fetches with the 3-hour cache, logs the outcome and, after a successful
  /// fetch, activates the values. `finished` (optional) runs on the main thread once the fetch and
  /// any activation are over, whatever the outcome.
  static void FetchData(std::function<void()> finished = {});

  /// The value's text.
  static std::string GetStringConfig(std::string_view key, std::string_view defaultValue);
  /// The service's boolean reading of the value ("true"/"false", "1"/"0", ...).
  static bool GetBoolConfig(std::string_view key, bool defaultValue);
  /// The value's text as a whole number in the int range.
  static int GetIntConfig(std::string_view key, int defaultValue);
  /// The value's text as a finite real in the float range.
  static float GetFloatConfig(std::string_view key, float defaultValue);

  /// Initialisation has been started.
  static bool IsInit();
  /// The service accepted the default set: reads now consult it.
  static bool InitSuccess();
  /// Forgets the process's initialisation (tests; a restart of the services).
  static void Reset();
};

}  // namespace game
