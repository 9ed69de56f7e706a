// The readiness check on a worker thread: it waits the configured delay, then tries the data folder.
#include <algorithm>
#include <chrono>
#include <thread>

#include "eng/platform/local_cloud_services.h"
#include "eng/platform/main_thread.h"
#include "local_cloud_check.h"

namespace eng {

void LocalCloudServices::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  if (checker_.joinable()) checker_.join();  // a finished earlier check
  auto deliver = token_.Wrap([done = std::move(done)](DependencyStatus status) {
    if (done) done(status);
  });
  const auto delay = std::chrono::duration<float>(std::clamp(settings_.dependencyCheckSeconds, 0.0f, 10.0f));
  checker_ =
      std::thread([deliver = std::move(deliver), delay, stop = stop_, fails = settings_.dependencyCheckFails,
                   root = root_, work = MainThreadWork::Begin()]() mutable {
        const auto until = std::chrono::steady_clock::now() + delay;
        while (!*stop && std::chrono::steady_clock::now() < until) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (*stop) return;
        const DependencyStatus status =
            fails ? DependencyStatus::UnavailableOther
                  : (detail::FolderTakesWrites(root) ? DependencyStatus::Available
                                                     : DependencyStatus::UnavailableMissing);
        MainThread::Post([deliver = std::move(deliver), status]() mutable { deliver(status); });
        work.Release();
      });
}

}  // namespace eng
