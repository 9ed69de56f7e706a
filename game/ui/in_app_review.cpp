// The local in-app review stand-in.
#include "ui/in_app_review.h"

#include "eng/platform/reachability.h"
#include "eng/routine/timer.h"
#include "flow/tamber_config.h"
#include "ui/url_opener.h"

namespace game {
namespace {

// Runs the review flow in two steps, request then launch, through the installed service or the
// local one. The local steps decide their outcome at once but hand it to CompleteNextFrame, which
// returns an unfinished operation and fills it in from a timer, so callers poll in the same way
// for success and failure. The launch refuses an empty token, so it has to be given the info of a
// successful request.
ReviewService*& Installed() {
  static ReviewService* service = nullptr;
  return service;
}

std::shared_ptr<ReviewOperation> CompleteNextFrame(ReviewErrorCode error, ReviewInfo info) {
  auto op = std::make_shared<ReviewOperation>();
  // The callback shares ownership of the operation, so the operation survives until the timer
  // fires even if the caller drops its pointer.
  eng::Timer::Once(-1.0f, [op, error, info = std::move(info)] {
    op->error = error;
    op->info = info;
    // Set last, so whoever sees isDone also finds the error and info in place.
    op->isDone = true;
  });
  return op;
}

}  // namespace

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::ServiceUnavailable:
      return "ServiceUnavailable";
    case ReviewErrorCode::NetworkError:
      return "NetworkError";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::Unspecified:
      return "Unspecified";
  }
  // Reached only by a value outside the enumerators, such as one cast from an int.
  return "Unspecified";
}

std::shared_ptr<ReviewOperation> LocalReviewService::RequestReviewFlow() {
  if (!eng::Reachability::IsInternetReachable()) return CompleteNextFrame(ReviewErrorCode::NetworkError, {});
  return CompleteNextFrame(ReviewErrorCode::NoError, {"local-review"});
}

std::shared_ptr<ReviewOperation> LocalReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  if (info.token.empty()) return CompleteNextFrame(ReviewErrorCode::InvalidRequest, {});
  // The package id is tested first: when it is empty the opener is not called and the launch
  // reports ServiceUnavailable.
  const bool opened =
      !TamberConfig::AppPackageIdentifier().empty() && UrlOpener::Open(TamberConfig::StoreLink());
  return CompleteNextFrame(opened ? ReviewErrorCode::NoError : ReviewErrorCode::ServiceUnavailable, {});
}

ReviewService& InAppReview::Service() {
  static LocalReviewService local;
  return Installed() ? *Installed() : local;
}

void InAppReview::SetService(ReviewService* service) {
  Installed() = service;
}

}  // namespace game
