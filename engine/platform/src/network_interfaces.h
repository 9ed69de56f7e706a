// Whether the device reports a network, one file per platform (network_interfaces*.cpp).
#pragma once

namespace eng::detail {

/// True when a network other than loopback is up (the device's own report, not a server's answer).
bool NetworkUp();

}  // namespace eng::detail
