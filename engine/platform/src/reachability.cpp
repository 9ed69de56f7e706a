// Reachability from the interface list, cached for a second, behind the simulated-offline switch.
#include "eng/platform/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>

#include "eng/core/log.h"

namespace eng {
namespace {

std::atomic<bool> gSimulatedOffline{false};

bool InterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* it = list; it != nullptr && !up; it = it->ifa_next) {
    if (it->ifa_addr == nullptr) continue;
    const int family = it->ifa_addr->sa_family;
    const bool running = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_RUNNING) != 0;
    const bool loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
    up = running && !loopback && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

void Reachability::SetSimulatedOffline(bool offline) {
  gSimulatedOffline = offline;
}
bool Reachability::SimulatedOffline() {
  return gSimulatedOffline;
}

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
  std::lock_guard lock(mutex);
  const Clock::time_point now = Clock::now();
  if (!checked || now - checkedAt >= std::chrono::seconds(1)) {
    cached = InterfaceUp();
    checkedAt = now;
    checked = true;
  }
  return cached;
}

}  // namespace eng
