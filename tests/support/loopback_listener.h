// What the local test servers share: a listening socket on 127.0.0.1 at a port the system picks, and a
// wait that a stopping server cuts short.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace eng::test {

/// A TCP socket listening on 127.0.0.1 (a backlog of 16); `port` gets the port the system gave it.
inline int ListenOnLoopback(int& port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(listener, 16);
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return listener;
}

/// Waits `delay` in steps of `step`, or less once `stop` is set.
inline void WaitUnlessStopped(std::chrono::milliseconds delay, const std::atomic<bool>& stop,
                              std::chrono::milliseconds step) {
  const auto until = std::chrono::steady_clock::now() + delay;
  while (!stop && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(step);
}

}  // namespace eng::test
