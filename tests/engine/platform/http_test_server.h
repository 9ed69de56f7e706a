// A tiny HTTP/1.0 server on 127.0.0.1 for web-client tests: fixed answers by path, one thread per connection.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../../support/loopback_listener.h"

namespace eng::test {

// Answers loopback HTTP requests with replies registered by path, so client tests run over real
// sockets. An acceptor thread hands each accepted connection to a new handler thread, which reads
// one request, looks up its path, waits for the reply's delay, sends and closes. The routes and
// the handler list share one mutex, while the stop flag and the request count are atomics.
class HttpTestServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string extraHeaders;            ///< full header lines, each ending in "\r\n"
    std::chrono::milliseconds delay{0};  ///< before anything is sent
  };

  HttpTestServer() {
    listener_ = ListenOnLoopback(port_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  ~HttpTestServer() {
    stop_ = true;
    acceptor_.join();
    // The acceptor is joined first, so no poll or accept can run on a closed descriptor.
    close(listener_);
    std::lock_guard lock(mutex_);
    for (auto& t : handlers_) t.join();
  }

  void Route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Requests() const { return requests_; }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      // The 20 ms timeout brings the loop back to stop_; a blocking accept with no client would
      // keep the destructor's join waiting.
      if (poll(&p, 1, 20) <= 0) continue;
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      handlers_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    ++requests_;
    const size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.0" start is 4 and the next space is at 6, so the path is the two
    // characters "/a"; a query string stays part of it.
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Reply reply{404, "not found", {}, {}};
    {
      std::lock_guard lock(mutex_);
      if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    WaitUnlessStopped(reply.delay, stop_, std::chrono::milliseconds(5));
    const std::string text = "HTTP/1.0 " + std::to_string(reply.status) +
                             " X\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                             reply.extraHeaders + "\r\n" + reply.body;
    // With MSG_NOSIGNAL a client that has hung up causes an error return here instead of a
    // SIGPIPE, which would end the test process.
    send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> handlers_;
  std::map<std::string, Reply> routes_;
};

}  // namespace eng::test
