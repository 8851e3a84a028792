/*
 * Keeps one process-wide review flow in a single slot. Current fills an empty slot with the
 * desktop flow, and SetCurrent replaces the content, destroying the flow held before. A reference
 * got from Current must not be kept across a SetCurrent.
 */
#include "engine/services/store_review.h"

#include "engine/core/log.h"

namespace cr {
namespace {

class DesktopStoreReview : public StoreReview {
 public:
  void RequestReviewFlow(RequestDone done) override {
    Log::Info("store review: this platform has no store to ask");
    if (done) done({.ok = false, .error = "no store on this platform", .info = {}});
  }
  void LaunchReviewFlow(const RequestResult& /*request*/) override {}
};

std::unique_ptr<StoreReview>& SharedSlot() {
  static std::unique_ptr<StoreReview> shared;
  return shared;
}

}  // namespace

StoreReview& StoreReview::Current() {
  if (!SharedSlot()) SharedSlot() = Desktop();
  return *SharedSlot();
}

void StoreReview::SetCurrent(std::unique_ptr<StoreReview> review) { SharedSlot() = std::move(review); }

std::unique_ptr<StoreReview> StoreReview::Desktop() { return std::make_unique<DesktopStoreReview>(); }

}  // namespace cr
