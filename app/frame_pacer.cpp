#include "app/frame_pacer.h"

#include <chrono>
#include <thread>

namespace cr {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

FramePacer::FramePacer(double step, double maxBehind) : FramePacer(step, maxBehind, SteadySeconds, SleepSeconds) {}

FramePacer::FramePacer(double step, double maxBehind, Now now, Sleep sleep)
    : step_(step), maxBehind_(maxBehind), now_(std::move(now)), sleep_(std::move(sleep)) {}

bool FramePacer::WaitForFrame() {
  double now = now_();
  if (!started_) {
    started_ = true;
    due_ = now;
  }
  if (now < due_) {
    sleep_(due_ - now);
    now = now_();
  }
  // A stall (the window dragged, the machine busy elsewhere) is given up, not caught up on.
  if (now - due_ > maxBehind_) due_ = now;
  due_ += step_;
  const bool behind = now >= due_;
  const bool draw = !behind || undrawn_ >= kMaxUndrawn;
  undrawn_ = draw ? 0 : undrawn_ + 1;
  return draw;
}

}  // namespace cr
