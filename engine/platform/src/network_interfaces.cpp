// The desktop's network report: some interface other than loopback is up and running with an address.
#include "network_interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace eng::detail {

bool NetworkUp() {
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

}  // namespace eng::detail
