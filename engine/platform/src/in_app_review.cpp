// The local in-app review stand-in.
#include "eng/platform/in_app_review.h"

#include "eng/platform/reachability.h"
#include "eng/platform/url_opener.h"
#include "eng/routine/timer.h"

namespace eng {
namespace {

// Supplies the in-app review flow through an installed service or, failing that, a local one that
// opens the store link. Requesting yields an info whose token launching requires, so the request
// comes first. Both answer with an operation that is filled in later by a timer, and the service
// pointer and link are process-wide statics.
ReviewService*& Installed() {
  static ReviewService* service = nullptr;
  return service;
}

std::string& Link() {
  static std::string link;
  return link;
}

std::shared_ptr<ReviewOperation> CompleteNextFrame(ReviewErrorCode error, ReviewInfo info) {
  auto op = std::make_shared<ReviewOperation>();
  // The timer's copy of the pointer keeps the operation alive if the caller drops it; `isDone` is
  // set last, after the results it announces.
  Timer::Once(-1.0f, [op, error, info = std::move(info)] {
    op->error = error;
    op->info = info;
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
  return "Unspecified";
}

std::shared_ptr<ReviewOperation> LocalReviewService::RequestReviewFlow() {
  if (!Reachability::IsInternetReachable()) return CompleteNextFrame(ReviewErrorCode::NetworkError, {});
  return CompleteNextFrame(ReviewErrorCode::NoError, {"local-review"});
}

std::shared_ptr<ReviewOperation> LocalReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  // A request that failed offline carries an empty info, so launching with it is refused here.
  if (info.token.empty()) return CompleteNextFrame(ReviewErrorCode::InvalidRequest, {});
  const bool opened = !InAppReview::StoreLink().empty() && UrlOpener::Open(InAppReview::StoreLink());
  return CompleteNextFrame(opened ? ReviewErrorCode::NoError : ReviewErrorCode::ServiceUnavailable, {});
}

ReviewService& InAppReview::Service() {
  static LocalReviewService local;
  // Looked up on each call, so installing null brings the local service back.
  return Installed() ? *Installed() : local;
}

void InAppReview::SetService(ReviewService* service) {
  Installed() = service;
}

void InAppReview::SetStoreLink(std::string link) {
  Link() = std::move(link);
}

const std::string& InAppReview::StoreLink() {
  return Link();
}

}  // namespace eng
