// Asynchronous web GETs on worker threads; answers are delivered on the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Why a request did not give an answer.
enum class WebError {
  None,           ///< an answer arrived (check `status` for the HTTP code)
  RefusedScheme,  ///< the URL's scheme is not allowed (only http and https; file when asked for)
  Offline,        ///< no network (or simulated offline); nothing was sent
  Timeout,        ///< no complete answer within the time limit
  Network,        ///< could not connect, TLS verification failed, the file could not be read, ...
  HttpStatus,     ///< the server answered with a status of 400 or more (the body is kept)
  TooLarge,       ///< the answer exceeded `maxBytes`
  Cancelled,      ///< the client shut down while the request ran
};

/// Readable name of a WebError ("timeout", "refused scheme", ...).
std::string_view WebErrorName(WebError error);

/// One GET.
struct WebRequest {
  std::string url;
  float timeoutSeconds = 20;         ///< whole request, > 0
  float connectTimeoutSeconds = 10;  ///< connection set-up, > 0
  std::size_t maxBytes = 16u << 20;  ///< largest accepted body, bytes
  /// Lets `file://` URLs through (reading local configuration only; never for URLs from outside).
  bool allowFile = false;
  /// Only https, redirects included (content from outside that must arrive encrypted).
  bool httpsOnly = false;
};

/// The outcome of a request.
struct WebResponse {
  WebError error = WebError::None;
  long status = 0;      ///< HTTP status; 0 for file reads and failures before an answer
  std::string body;     ///< the raw bytes of the answer (text or binary)
  std::string message;  ///< what failed, for logs; empty on success
  /// True for an answer with a status below 400 (any file read that worked).
  bool Ok() const { return error == WebError::None; }
  /// The body as bytes.
  std::vector<std::uint8_t> Bytes() const { return {body.begin(), body.end()}; }
};

/// Names one request. Cancelling it means its callback never runs (the transfer is abandoned soon).
class WebRequestHandle {
 public:
  WebRequestHandle() = default;
  /// Safe to call at any time, also after the answer arrived.
  void Cancel();
  /// True until the callback has run or the request was cancelled.
  bool IsPending() const;

  /// Shared by the handle and the transfer.
  struct State {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
  };

 private:
  friend class WebClient;
  explicit WebRequestHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

/// A small pool of worker threads doing GETs with TLS verification always on (peer and host name),
/// redirects followed only to http/https (at most 5; from https only to https), and the time limits of
/// each request.
///
/// Callbacks run on the main thread (through `MainThread`), never inside `Get`, and at most once.
/// Destroying the client cancels what is queued or running and joins the workers; no callback of
/// it runs afterwards. The client logs no URLs (they may hold settings).
class WebClient {
 public:
  struct Options {
    int workerThreads = 2;  ///< 1..8
    std::string userAgent = "Recess";
    /// Extra certificate authorities to trust (a PEM file; empty: the system's only). Verification
    /// stays on either way.
    std::string caFile;
  };

  explicit WebClient(Options options);
  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// Starts a GET. A refused scheme or no network fails without touching the network (still through
  /// the main-thread queue). Any thread.
  WebRequestHandle Get(WebRequest request, std::function<void(const WebResponse&)> onDone);

  /// The `file://` URL of an absolute local path, percent-encoded.
  static std::string FileUrl(const std::filesystem::path& path);
  /// True when `url` starts with "http://" or "https://" (any case), or "file://" when `allowFile`.
  static bool IsAllowedScheme(std::string_view url, bool allowFile);
  /// True for an "https://" URL, and for a plain "http://" one only when its host is this machine
  /// (127.0.0.1, localhost or [::1]: local test servers). Any case.
  static bool IsSecureOrLoopback(std::string_view url);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
