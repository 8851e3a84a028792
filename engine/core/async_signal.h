#pragma once
#include <memory>

namespace cr {

/// A one-shot completion flag that a routine can await (`co_await signal`). Services that finish
/// work on a later frame (HTTP requests, scene unloads) hold one and call Complete(); the runtime
/// resumes the waiting routine in its next routine pass.
class AsyncSignal {
 public:
  bool IsDone() const { return done_; }
  void Complete() { done_ = true; }

 private:
  bool done_ = false;
};

using AsyncSignalPtr = std::shared_ptr<AsyncSignal>;

}  // namespace cr
