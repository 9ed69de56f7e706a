// A small HTTPS server on 127.0.0.1 for the promotion and video tests, with a self-signed certificate it
// makes itself: fixed answers by path, optional delays and stalls, bounded in connections and in time.
#pragma once

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback_listener.h"

namespace eng::test {

class TlsTestServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
    std::string extraHeaders;  ///< full header lines, each ending in "\r\n"
    /// Body bytes sent before the answer stalls (the connection stays open, silent, until the client
    /// hangs up, the server stops or kMaxStall passes).
    std::size_t stallAfter = std::string::npos;
  };
  static constexpr std::chrono::seconds kMaxStall{30};
  /// Connections served at most (further ones are closed at once).
  static constexpr int kMaxConnections = 64;

  /// `certFile`: where the certificate is written (PEM), to be trusted by a client that wants to.
  explicit TlsTestServer(const std::string& certFile) {
    // A client that stops reading (a size cap) must not kill the test process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    MakeCertificate(certFile);
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TlsTestServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
    SSL_CTX_free(ctx_);
  }

  void Route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
  }
  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Requests() const { return requests_; }
  /// The request line's target of the last request.
  std::string LastTarget() {
    std::lock_guard lock(mutex_);
    return lastTarget_;
  }

 private:
  void MakeCertificate(const std::string& certFile) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    X509_set_version(cert, X509_VERSION_3);  // it carries extensions; strict clients refuse them in a v1
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());
    if (std::FILE* f = std::fopen(certFile.c_str(), "w")) {
      PEM_write_X509(f, cert);
      std::fclose(f);
    }
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx_, cert);
    SSL_CTX_use_PrivateKey(ctx_, key);
    X509_free(cert);
    EVP_PKEY_free(key);
  }

  void Serve() {
    int served = 0;
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      if (++served > kMaxConnections) {
        close(fd);
        continue;
      }
      workers_.emplace_back([this, fd] {
        Handle(fd);
        close(fd);
      });
    }
    for (std::thread& t : workers_) t.join();
  }

  void Handle(int fd) {
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) <= 0) {  // a client that does not trust us hangs up here
      SSL_free(ssl);
      return;
    }
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      const int n = SSL_read(ssl, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    ++requests_;
    const size_t sp1 = request.find(' ');
    const size_t sp2 = request.find(' ', sp1 + 1);
    const std::string target =
        sp1 == std::string::npos || sp2 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
    Reply reply{404, "missing", {}};
    {
      std::lock_guard lock(mutex_);
      lastTarget_ = target;
      const std::string path = target.substr(0, target.find('?'));
      if (auto it = routes_.find(path); it != routes_.end()) reply = it->second;
    }
    WaitUnlessStopped(reply.delay, stop_, std::chrono::milliseconds(10));
    // A byte range ("Range: bytes=N-" or "bytes=N-M") of a 200 answer is served as 206, so players
    // can seek in what they stream.
    size_t from = 0, to = reply.body.size();
    std::string ranged;
    if (const size_t r = Lowered(request).find("\r\nrange: bytes=");
        r != std::string::npos && reply.status == 200) {
      const char* spec = request.c_str() + r + 15;
      char* end = nullptr;
      const unsigned long long first = std::strtoull(spec, &end, 10);
      const unsigned long long last = *end == '-' && std::isdigit(static_cast<unsigned char>(end[1]))
                                          ? std::strtoull(end + 1, nullptr, 10) + 1
                                          : reply.body.size();
      from = std::min<size_t>(first, reply.body.size());
      to = std::clamp<size_t>(last, from, reply.body.size());
      ranged = "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(to - 1) + "/" +
               std::to_string(reply.body.size()) + "\r\n";
    }
    std::string head = "HTTP/1.0 " + std::to_string(ranged.empty() ? reply.status : 206) +
                       " X\r\nContent-Length: " + std::to_string(to - from) + "\r\nAccept-Ranges: bytes\r\n" +
                       ranged + reply.extraHeaders + "Connection: close\r\n\r\n";
    SSL_write(ssl, head.data(), static_cast<int>(head.size()));
    const size_t sent = std::max(from, std::min(to, reply.stallAfter));
    for (size_t at = from; at < sent && !stop_;) {
      const int n =
          SSL_write(ssl, reply.body.data() + at, static_cast<int>(std::min<size_t>(65536, sent - at)));
      if (n <= 0) break;  // the client stopped reading (a size cap)
      at += static_cast<size_t>(n);
    }
    if (sent < to) Stall(fd);
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }

  static std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  /// Holds the connection silent until the client hangs up, the server stops or kMaxStall passes.
  void Stall(int fd) {
    const auto until = std::chrono::steady_clock::now() + kMaxStall;
    char buf[256];
    while (!stop_ && std::chrono::steady_clock::now() < until) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0 && recv(fd, buf, sizeof buf, MSG_DONTWAIT) <= 0) return;  // hung up
    }
  }

  SSL_CTX* ctx_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Reply> routes_;
  std::string lastTarget_;
  std::thread thread_;
  std::vector<std::thread> workers_;  ///< one per connection, at most kMaxConnections
};

}  // namespace eng::test
