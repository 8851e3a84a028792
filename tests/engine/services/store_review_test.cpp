/*
 * Checks the review flow used on the desktop, which reports failure through the callback before
 * the request returns, and the swapping of the shared flow.
 */
#include "engine/services/store_review.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace cr {
namespace {

TEST(StoreReview, TheDesktopRequestFailsAtOnceWithOneLogLine) {
  LogCapture log;
  auto review = StoreReview::Desktop();
  int calls = 0;
  // Starts as a success without an error, so the checks below pass only if the callback has
  // overwritten it.
  StoreReview::RequestResult result{.ok = true, .error = {}, .info = {}};
  review->RequestReviewFlow([&](const StoreReview::RequestResult& r) {
    ++calls;
    result = r;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(StoreReview, TheSharedFlowIsTheDesktopOneUntilReplaced) {
  struct Counting : StoreReview {
    // Points at a counter in the test, which stays readable after the shared slot has taken
    // ownership of this object and dropped it.
    int* requests;
    explicit Counting(int* count) : requests(count) {}
    void RequestReviewFlow(RequestDone) override { ++*requests; }
    void LaunchReviewFlow(const RequestResult&) override {}
  };
  int requests = 0;
  StoreReview::SetCurrent(std::make_unique<Counting>(&requests));
  StoreReview::Current().RequestReviewFlow(nullptr);
  EXPECT_EQ(requests, 1);
  StoreReview::SetCurrent(nullptr);
  LogCapture log;
  StoreReview::Current().RequestReviewFlow(nullptr);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(log.Lines().size(), 1u) << "the desktop flow is back";
}

}  // namespace
}  // namespace cr
