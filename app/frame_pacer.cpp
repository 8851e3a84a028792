#include "app/frame_pacer.h"

#include <algorithm>
#include <chrono>

namespace cr {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FramePacer::FramePacer(double step, Sleep sleep, double maxBehind)
    : FramePacer(step, maxBehind, SteadySeconds, std::move(sleep)) {}

FramePacer::FramePacer(double step, double maxBehind, Now now, Sleep sleep)
    : step_(step), maxBehind_(maxBehind), now_(std::move(now)), sleep_(std::move(sleep)) {}

double FramePacer::Wake(int frames) const {
  // Only a drawn frame waits long: the frames that wait passed then run back to back, so a still
  // picture costs one wake-up per wait, not one per frame.
  return frames > 1 && undrawn_ == 0 ? due_ + (frames - 1) * step_ : due_;
}

bool FramePacer::Due(int frames) const {
  // A refresh a little early (its clock is not the game's) still takes the frame.
  return !started_ || now_() + step_ / 4 >= Wake(frames);
}

bool FramePacer::WaitForFrame(int frames) {
  double now = now_();
  if (!started_) {
    started_ = true;
    due_ = now;
  }
  const double wake = Wake(frames);
  if (now < wake) {
    sleep_(wake - now);
    now = now_();
    // The frames the wait passed are caught up on undrawn: the picture they lead to is drawn once.
    undrawnLimit_ = std::max(kMaxUndrawn, frames - 1);
  }
  // A stall (the window dragged, the machine busy elsewhere) is given up, not caught up on.
  if (now - due_ > maxBehind_) due_ = now;
  due_ += step_;
  const bool behind = now >= due_;
  const bool draw = !behind || undrawn_ >= undrawnLimit_;
  undrawn_ = draw ? 0 : undrawn_ + 1;
  if (draw) undrawnLimit_ = kMaxUndrawn;
  return draw;
}

}  // namespace cr
