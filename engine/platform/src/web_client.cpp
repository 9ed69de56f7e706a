// The web client on libcurl: a job queue, one reusable easy handle per worker, results posted to main.
// (The browser build has its own transport in web_client_web.cpp.)
#include "eng/platform/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "eng/core/log.h"
#include "eng/platform/main_thread.h"
#include "web_client_rules.h"

namespace eng {
namespace {

// Runs web requests on worker threads and brings each answer back through the main-thread queue.
// Get answers refused or offline requests itself and queues the others as jobs; a worker takes a
// job, performs it with its own curl handle and posts the result. The mutex guards the job list
// and the list of running states, while atomic flags let a transfer notice cancellation without
// locking. The destructor cancels everything and joins the workers before the shared data goes
// away.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns all that one request needs while it moves from Get to a worker. The state is shared with
// the caller's handle, which is how Cancel reaches a queued or running job.
struct Job {
  WebRequest request;
  std::function<void(const WebResponse&)> onDone;
  std::shared_ptr<WebRequestHandle::State> state;
  MainThreadWork work;  // held from the request until its answer is posted
};

// Handed to curl's callbacks of one transfer.
struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stopping = nullptr;
  const std::atomic<bool>* cancelled = nullptr;
};

std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so the body never grows past the limit. With a limit of 100 and 80
  // bytes held, a chunk of 30 would make 110 and is refused.
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
  // Cancelled.
  return (t->stopping->load() || t->cancelled->load()) ? 1 : 0;
}

long Milliseconds(float seconds, long fallback) {
  // A tiny timeout is raised to 1 ms, because curl does not treat 0 as an immediate timeout:
  // 0.0004 s would otherwise truncate to 0. Zero, negative and NaN values take the fallback.
  return seconds > 0 ? std::max(1L, static_cast<long>(seconds * 1000.0f)) : fallback;
}

}  // namespace

struct WebClient::Impl {
  Options options;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  // States of the jobs the workers hold at this moment, kept so the destructor can cancel them.
  std::vector<std::shared_ptr<WebRequestHandle::State>> running;
  std::atomic<bool> stopping{false};
  // Cleared when the client goes: answers already queued for the main thread are then dropped.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
  std::vector<std::thread> workers;

  void Deliver(Job& job, WebResponse response) {
    auto state = job.state;
    auto onDone = std::move(job.onDone);
    // The function holds its own reference to the alive flag and so can test it after the client
    // is destroyed.
    MainThread::Post([alive = alive, state, onDone = std::move(onDone), response = std::move(response)] {
      // The exchange marks the request finished and lets onDone run at most once. A cancelled
      // request gets no callback at all.
      if (!*alive || state->cancelled || state->done.exchange(true)) return;
      if (onDone) onDone(response);
    });
  }

  WebResponse Perform(CURL* curl, const Job& job) {
    const WebRequest& r = job.request;
    Transfer transfer;
    transfer.maxBytes = r.maxBytes;
    transfer.stopping = &stopping;
    transfer.cancelled = &job.state->cancelled;
    char errorText[CURL_ERROR_SIZE] = {};

    // Drops the options of the previous job, including pointers to its finished locals, but keeps
    // open connections for reuse.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR,
                     r.httpsOnly ? "https" : (r.allowFile ? "http,https,file" : "http,https"));
    // An https request is never redirected down to plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                     r.httpsOnly || detail::StartsWithNoCase(r.url, "https://") ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    // Keeps curl from using signals for timeouts, which is not safe with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeoutSeconds, 20000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectTimeoutSeconds, 10000));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // curl calls the progress function only when this is 0; without it a cancel would go unnoticed
    // during a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    WebResponse out;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    if (code == CURLE_OK) {
      // The body is kept for error statuses too, so a caller can read what the server said with a
      // 404.
      out.body = std::move(transfer.body);
      if (out.status >= 400) {
        out.error = WebError::HttpStatus;
        out.message = "HTTP status " + std::to_string(out.status);
      }
      return out;
    }
    out.message = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    // Tested first because stopping in OnWrite reaches curl as a plain write error, which would
    // otherwise be reported as Network.
    if (transfer.tooLarge) {
      out.error = WebError::TooLarge;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
      out.error = WebError::Cancelled;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      out.error = WebError::Timeout;
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      out.error = WebError::RefusedScheme;
    } else {
      out.error = WebError::Network;
    }
    return out;
  }

  void WorkerLoop() {
    // One handle per worker, since curl handles must not be used by two threads at once.
    CURL* curl = curl_easy_init();
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (stopping) break;
        job = std::move(jobs.front());
        jobs.pop_front();
        // Done under the same lock as the pop, so the destructor finds each job in one list or the
        // other.
        running.push_back(job.state);
      }
      WebResponse response;
      if (job.state->cancelled) {
        response.error = WebError::Cancelled;
      } else if (curl == nullptr) {
        response.error = WebError::Network;
        response.message = "could not create a transfer";
      } else {
        response = Perform(curl, job);
      }
      {
        std::lock_guard lock(mutex);
        std::erase(running, job.state);
      }
      if (!stopping) Deliver(job, std::move(response));
      // Comes after Deliver: once WaitForWork sees zero, the answer is already in the queue for
      // the following drain.
      job.work.Release();
    }
    if (curl != nullptr) curl_easy_cleanup(curl);
  }
};

WebClient::WebClient() : WebClient(Options{}) {}

WebClient::WebClient(Options options) : impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  impl_->options = std::move(options);
  const int count = std::clamp(impl_->options.workerThreads, 1, 8);
  // The raw pointer stays valid because the destructor joins the threads before impl_ is released.
  for (int i = 0; i < count; ++i) impl_->workers.emplace_back([impl = impl_.get()] { impl->WorkerLoop(); });
}

WebClient::~WebClient() {
  {
    std::lock_guard lock(impl_->mutex);
    // Set under the mutex so a worker cannot test the condition, miss the change and then sleep
    // through the notification.
    impl_->stopping = true;
    *impl_->alive = false;
    for (Job& job : impl_->jobs) job.state->cancelled = true;
    for (auto& state : impl_->running) state->cancelled = true;
    impl_->jobs.clear();
  }
  impl_->wake.notify_all();
  // Waits for running transfers to end; the cancelled flags make them stop at curl's next progress
  // call.
  for (std::thread& worker : impl_->workers) worker.join();
}

WebRequestHandle WebClient::Get(WebRequest request, std::function<void(const WebResponse&)> onDone) {
  Job job;
  job.state = std::make_shared<WebRequestHandle::State>();
  job.onDone = std::move(onDone);
  WebRequestHandle handle(job.state);
  // Has to read the request before it is moved into the job.
  std::optional<WebResponse> early = detail::AnswerWithoutNetwork(request);
  job.request = std::move(request);
  if (early) {
    // Even an immediate answer goes through the queue, so onDone never runs inside Get.
    impl_->Deliver(job, std::move(*early));
    return handle;
  }
  // Counted before the job becomes visible to a worker, so WaitForWork cannot see zero while it
  // sits in the queue.
  job.work = MainThreadWork::Begin();
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->stopping) return handle;
    impl_->jobs.push_back(std::move(job));
  }
  impl_->wake.notify_one();
  return handle;
}

}  // namespace eng
