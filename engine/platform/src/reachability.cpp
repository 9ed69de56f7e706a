// Reachability from the network interfaces (network_interfaces.h), cached for a second, behind the
// simulated-offline switch.
#include "eng/platform/reachability.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>

#include "eng/core/log.h"
#include "network_interfaces.h"

namespace eng {
namespace {

// Answers whether the internet looks reachable, with a switch that forces the answer to offline.
// The switch is atomic and is read ahead of the cached interface check, so flipping it takes
// effect on the next call and leaves the cache untouched.
std::atomic<bool> gSimulatedOffline{false};

}  // namespace

void Reachability::SetSimulatedOffline(bool offline) {
  gSimulatedOffline = offline;
}
bool Reachability::SimulatedOffline() {
  return gSimulatedOffline;
}

// The result says whether the variable held a recognised value, not whether the device is now
// offline: "0" returns true as well.
bool Reachability::ApplyEnvironment() {
  const char* raw = std::getenv(std::string(kOfflineVariable).c_str());
  if (raw == nullptr) return false;
  const std::string value = raw;
  if (value == "1" || value == "true") {
    SetSimulatedOffline(true);
  } else if (value == "0" || value == "false") {
    SetSimulatedOffline(false);
  } else {
    Log::Warning("Reachability::ApplyEnvironment: {} must be 0, 1, true or false; ignored", kOfflineVariable);
    return false;
  }
  return true;
}

bool Reachability::IsInternetReachable() {
  if (gSimulatedOffline) return false;
  using Clock = std::chrono::steady_clock;
  static std::mutex mutex;
  static Clock::time_point checkedAt;
  static bool checked = false;
  static bool cached = false;
  // Held during the interface query too, so threads arriving together share one query per second.
  std::lock_guard lock(mutex);
  const Clock::time_point now = Clock::now();
  if (!checked || now - checkedAt >= std::chrono::seconds(1)) {
    cached = detail::NetworkUp();
    checkedAt = now;
    checked = true;
  }
  return cached;
}

}  // namespace eng
