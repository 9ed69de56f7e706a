// Internet reachability as the device reports it, with a switch that simulates being offline.
#pragma once

#include <string_view>

namespace eng {

/// Whether the device has a network to reach the internet through. Like a phone's own report this
/// says a network is up, not that a particular server answers. Any thread.
class Reachability {
 public:
  /// Environment variable read by `ApplyEnvironment`: "1"/"true" simulates offline, "0"/"false" not.
  static constexpr std::string_view kOfflineVariable = "RECESS_OFFLINE";

  /// While set, `IsInternetReachable` is false and the web client and the service stand-ins behave
  /// as without a network.
  static void SetSimulatedOffline(bool offline);
  static bool SimulatedOffline();
  /// Applies `RECESS_OFFLINE` when it is set; another value is logged and ignored. Returns true when
  /// the variable was applied.
  static bool ApplyEnvironment();
  /// False while simulated offline; otherwise true when some network interface other than loopback
  /// is up with an address (looked up at most once a second).
  static bool IsInternetReachable();
};

}  // namespace eng
