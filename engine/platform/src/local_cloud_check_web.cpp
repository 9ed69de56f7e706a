// The readiness check in the browser, which has no worker threads: the main thread's queue delivers
// the answer after the configured delay of unscaled time.
#include <algorithm>

#include "eng/platform/local_cloud_services.h"
#include "eng/platform/main_thread.h"
#include "local_cloud_check.h"

namespace eng {

void LocalCloudServices::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  auto deliver = token_.Wrap([done = std::move(done)](DependencyStatus status) {
    if (done) done(status);
  });
  const double delay = std::clamp(settings_.dependencyCheckSeconds, 0.0f, 10.0f);
  MainThread::PostDelayed(
      delay, [deliver = std::move(deliver), fails = settings_.dependencyCheckFails, root = root_]() mutable {
        deliver(fails ? DependencyStatus::UnavailableOther
                      : (detail::FolderTakesWrites(root) ? DependencyStatus::Available
                                                         : DependencyStatus::UnavailableMissing));
      });
}

}  // namespace eng
