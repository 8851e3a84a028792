#include "engine/core/routine.h"

#include "engine/core/time.h"

#include <map>
#include <new>
#include <vector>

namespace cr {
namespace {

/// Ended frames by size, for the next routine of that size. Routines run on the main thread only.
std::map<std::size_t, std::vector<void*>>& FreeFrames() {
  static auto* frames = new std::map<std::size_t, std::vector<void*>>();  // outlives every routine
  return *frames;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::vector<void*>& free = FreeFrames()[size];
  if (free.empty()) return ::operator new(size);
  void* frame = free.back();
  free.pop_back();
  return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  std::vector<void*>& free = FreeFrames()[size];
  try {
    free.push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
}

// Stores the current frame: a wait begun in frame 10 is ready from frame 11, even if frame 10's
// routine pass is still to come.
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = WaitFrame{Time::frameCount()};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds delay) {
  wait = WaitTime{Time::timeAsDouble() + delay.seconds};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil condition) {
  wait = std::move(condition.condition);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(AsyncSignalPtr signal) {
  wait = std::move(signal);
  return {};
}

bool Routine::IsReady(const promise_type& promise, long long frame, double time) {
  struct Visitor {
    long long frame;
    double time;
    bool operator()(std::monostate) const { return true; }
    bool operator()(const WaitFrame& w) const { return frame > w.afterFrame; }
    // Sums of 1/60 s drift just below exact multiples: count a hair's breadth as arrived.
    bool operator()(const WaitTime& w) const { return time + 1e-9 >= w.until; }
    // A null signal, like an empty predicate below, counts as ready, so the routine is not left
    // waiting forever.
    bool operator()(const AsyncSignalPtr& s) const { return !s || s->IsDone(); }
    bool operator()(const std::function<bool()>& f) const { return !f || f(); }
  };
  return std::visit(Visitor{frame, time}, promise.wait);
}

}  // namespace cr
