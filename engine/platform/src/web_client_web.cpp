// The web client in the browser: each GET is a fetch of the page's own (the browser checks the
// certificates and follows redirects; an https page never loads plain http), file:// reads the page's
// virtual file system. There are no worker threads: the browser calls back on the main thread between
// frames and the answer is queued for the next drain like any other.
#include <emscripten/fetch.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <utility>

#include "eng/core/log.h"
#include "eng/platform/main_thread.h"
#include "eng/platform/web_client.h"
#include "web_client_rules.h"

namespace eng {
namespace {

using Clock = std::chrono::steady_clock;
using Done = std::function<void(const WebResponse&)>;

/// One fetch in flight, owned by the fetch's callbacks (they free it).
struct Transfer {
  // Shared with the client, so a late callback can still read it after the client is gone.
  std::shared_ptr<bool> alive;
  std::shared_ptr<WebRequestHandle::State> state;
  Done onDone;
  std::size_t maxBytes = 0;
  float timeoutSeconds = 0;
  // Lets Finish tell a timeout from another failure by the time that has passed.
  Clock::time_point started;
};

void Deliver(const std::shared_ptr<bool>& alive, std::shared_ptr<WebRequestHandle::State> state, Done onDone,
             WebResponse response) {
  MainThread::Post(
      [alive, state = std::move(state), onDone = std::move(onDone), response = std::move(response)] {
        // Checked when the queue runs, not when the answer arrives, so a cancel or a destroyed
        // client in between still drops it. The exchange allows a single onDone call.
        if (!*alive || state->cancelled || state->done.exchange(true)) return;
        if (onDone) onDone(response);
      });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Lets FilePath recognise a bad digit, as valid digits give 0 to 15.
  return -1;
}

/// The path of a file:// URL, percent-decoded (nothing for a malformed escape).
std::optional<std::string> FilePath(std::string_view url) {
  std::string_view rest = url.substr(std::strlen("file://"));
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must lie inside the text, so an escape cut short at the end, such as "%4", is
    // malformed.
    if (i + 2 >= rest.size() || HexValue(rest[i + 1]) < 0 || HexValue(rest[i + 2]) < 0) return std::nullopt;
    // "%20" gives 2 * 16 + 0 = 32, a space. The loop's own step covers the percent sign and the 2
    // below covers the digits.
    path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
    i += 2;
  }
  return path;
}

WebResponse ReadFile(std::string_view url, std::size_t maxBytes) {
  WebResponse out;
  const std::optional<std::string> path = FilePath(url);
  std::ifstream in;
  if (path) in.open(*path, std::ios::binary);
  if (!in) {
    out.error = WebError::Network;
    out.message = "the file could not be read";
    return out;
  }
  std::string body;
  char buffer[16384];
  // The last, partly filled block makes read fail but still has a count. A file of 20000 bytes
  // comes as 16384 and then 3616, and the next pass reads nothing and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    body.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Stops a large file early; the body has passed the limit by one buffer at most and is
    // discarded.
    if (body.size() > maxBytes) {
      out.error = WebError::TooLarge;
      out.message = "the file is larger than allowed";
      return out;
    }
  }
  out.body = std::move(body);
  return out;
}

// The common end of both fetch callbacks. It turns the result into a WebResponse, queues it and
// then frees the transfer and the fetch, so neither may be used afterwards.
void Finish(emscripten_fetch_t* fetch, bool succeeded) {
  auto* transfer = static_cast<Transfer*>(fetch->userData);
  WebResponse out;
  out.status = fetch->status;
  const auto bytes = static_cast<std::size_t>(fetch->numBytes);
  // The fetch loads the whole answer into memory first, so the limit decides what is handed on,
  // not how much is downloaded.
  if (bytes > transfer->maxBytes) {
    out.error = WebError::TooLarge;
    out.message = "the answer is larger than allowed";
  } else {
    if (fetch->data && bytes > 0) out.body.assign(fetch->data, bytes);
    // Tested before succeeded because emscripten sends statuses such as 404 to onerror as well.
    // These keep their body and are reported as HttpStatus.
    if (out.status >= 400) {
      out.error = WebError::HttpStatus;
      out.message = "HTTP status " + std::to_string(out.status);
    } else if (!succeeded) {
      const double waited = std::chrono::duration<double>(Clock::now() - transfer->started).count();
      // The cause is judged by elapsed time, with 5 percent of slack for timer differences: with a
      // 20 s limit, a failure after 19 s or more counts as a timeout.
      out.error = waited >= transfer->timeoutSeconds * 0.95 ? WebError::Timeout : WebError::Network;
      out.message = out.error == WebError::Timeout ? "no answer in time" : "the request failed";
      out.body.clear();
    }
  }
  Deliver(transfer->alive, transfer->state, std::move(transfer->onDone), std::move(out));
  delete transfer;
  // Frees the fetch's data, which is fine by now because the body was copied out of it.
  emscripten_fetch_close(fetch);
}

}  // namespace

struct WebClient::Impl {
  Options options;
  // Cleared when the client goes: answers arriving later are dropped.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

WebClient::WebClient() : WebClient(Options{}) {}

WebClient::WebClient(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

WebClient::~WebClient() {
  *impl_->alive = false;
}

// Takes no MainThreadWork ticket, so WaitForWork does not wait for fetches. Their callbacks need
// the main thread, which such a wait would block.
WebRequestHandle WebClient::Get(WebRequest request, std::function<void(const WebResponse&)> onDone) {
  auto state = std::make_shared<WebRequestHandle::State>();
  WebRequestHandle handle(state);
  if (std::optional<WebResponse> early = detail::AnswerWithoutNetwork(request)) {
    Deliver(impl_->alive, state, std::move(onDone), std::move(*early));
    return handle;
  }
  if (detail::StartsWithNoCase(request.url, "file://")) {
    // The file is read right here, before Get returns; only the callback is put off until the next
    // drain.
    Deliver(impl_->alive, state, std::move(onDone), ReadFile(request.url, request.maxBytes));
    return handle;
  }

  // Passed to the callbacks as a raw pointer through userData, and deleted by Finish once the
  // fetch ends.
  auto* transfer = new Transfer{impl_->alive,
                                state,
                                std::move(onDone),
                                request.maxBytes,
                                request.timeoutSeconds > 0 ? request.timeoutSeconds : 20.0f,
                                Clock::now()};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(transfer->timeoutSeconds * 1000.0f);
  attr.userData = transfer;
  // These must stay free of captures to convert to the plain function pointers the C interface
  // takes.
  attr.onsuccess = [](emscripten_fetch_t* fetch) { Finish(fetch, true); };
  attr.onerror = [](emscripten_fetch_t* fetch) { Finish(fetch, false); };
  if (!emscripten_fetch(&attr, request.url.c_str())) {
    WebResponse failed;
    failed.error = WebError::Network;
    failed.message = "the browser refused the request";
    // Without a fetch the transfer has to be answered and freed here, and the caller still hears
    // of the failure through the queue.
    Deliver(transfer->alive, state, std::move(transfer->onDone), std::move(failed));
    delete transfer;
  }
  return handle;
}

}  // namespace eng
