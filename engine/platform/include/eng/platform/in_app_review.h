// InAppReview: the store's in-app review flow (request, then launch), behind a replaceable service
// with a local stand-in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class ReviewErrorCode : int {
  NoError = 0,
  ServiceUnavailable = 1,
  NetworkError = 2,
  InvalidRequest = 3,
  Unspecified = 4,
};

/// "NoError", "ServiceUnavailable", ...
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

/// What a successful request hands to the launch.
struct ReviewInfo {
  std::string token;
};

/// An operation that completes on a later frame; poll `isDone` (e.g. from a routine).
struct ReviewOperation {
  bool isDone = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  ReviewInfo info;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

/// The local stand-in: a request completes on the next frame (NetworkError while offline); the
/// launch opens the store page set with InAppReview::SetStoreLink (through UrlOpener) and completes
/// on the next frame (ServiceUnavailable when no page is set or it could not be opened).
class LocalReviewService final : public ReviewService {
 public:
  std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;
};

class InAppReview {
 public:
  /// The installed service, else the local stand-in.
  static ReviewService& Service();
  /// Installs `service` (not owned; must outlive its use). Null restores the stand-in.
  static void SetService(ReviewService* service);
  /// The app's store page the stand-in opens ("market://details?id=<package>"); empty: none.
  static void SetStoreLink(std::string link);
  static const std::string& StoreLink();
};

}  // namespace eng
