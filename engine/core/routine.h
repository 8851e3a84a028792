#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

#include "engine/core/async_signal.h"

namespace cr {

/// Identifies a running routine so it can be stopped.
using RoutineId = std::uint64_t;

/// `co_await NextFrame{}`: resume in the next frame's routine pass.
struct NextFrame {};
/// `co_await Seconds{t}`: resume once `t` seconds of game time have passed.
struct Seconds {
  float seconds;
};
/// `co_await WaitUntil{pred}`: resume in the first routine pass where `pred()` is true.
struct WaitUntil {
  std::function<bool()> condition;
};

/// A C++20 coroutine owned by a component (see Component::StartRoutine). It runs at once up to its
/// first `co_await`, then the runtime resumes it after the frame's delayed calls; it ends when its
/// owner is destroyed or its object deactivated. `co_await` takes NextFrame, Seconds, WaitUntil and
/// an AsyncSignalPtr (completed by a service such as an HTTP request).
class Routine {
 public:
  struct WaitFrame {
    long long afterFrame;
  };
  struct WaitTime {
    double until;
  };
  using Wait = std::variant<std::monostate, WaitFrame, WaitTime, AsyncSignalPtr, std::function<bool()>>;

  struct promise_type {
    Wait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    /// Frames come from a free list kept per size, so starting a routine mid-play allocates
    /// nothing once one of its size has ended.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds delay);
    std::suspend_always await_transform(WaitUntil condition);
    std::suspend_always await_transform(AsyncSignalPtr signal);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Hands the coroutine frame over (the runtime takes ownership).
  Handle Release() { return std::exchange(handle_, {}); }

  /// True when the awaited condition is met at frame `frame` and game time `time`.
  static bool IsReady(const promise_type& promise, long long frame, double time);

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace cr
