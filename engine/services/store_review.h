#pragma once
#include <functional>
#include <memory>
#include <string>

namespace cr {

/// The store's in-app review flow: first a request (the store says whether a review may be asked
/// for now and hands back what launching needs), then the launch of the review dialog itself.
/// Platforms with a store put their own implementation in with SetCurrent; the default is the
/// desktop one, which has no store.
class StoreReview {
 public:
  /// How a review request ended: `info` is what the store returned, for LaunchReviewFlow.
  struct RequestResult {
    bool ok = false;
    std::string error;
    std::string info;
  };
  using RequestDone = std::function<void(const RequestResult&)>;

  virtual ~StoreReview() = default;

  /// Asks the store for a review request; `done` runs on the main loop when it completes.
  virtual void RequestReviewFlow(RequestDone done) = 0;
  /// Shows the review dialog for a request that completed without error.
  virtual void LaunchReviewFlow(const RequestResult& request) = 0;

  /// The process-wide flow; the desktop one until SetCurrent gives another.
  static StoreReview& Current();
  /// Replaces the process-wide flow; null restores the desktop one.
  static void SetCurrent(std::unique_ptr<StoreReview> review);
  /// No store: every request completes at once with an error (one log line), so nothing launches.
  static std::unique_ptr<StoreReview> Desktop();
};

}  // namespace cr
