#pragma once
#include <functional>

namespace cr {

/// Paces a window's main loop in whole frames of one fixed step each, so that a run played in a
/// window replays headless exactly: every frame is the same length of game time and the loop waits
/// until the next one is due by the real clock. When the machine falls behind, frames run without
/// drawing to catch up (never more than kMaxUndrawn in a row); beyond `maxBehind` seconds the time
/// lost is given up and the game runs slower instead. While the picture is still, a drawn frame may
/// be followed by a wait of several frames (the sleep, woken by input, ends sooner); the frames it
/// passed are then caught up on without waiting or drawing, so the game's clock keeps to the real one.
class FramePacer {
 public:
  static constexpr int kMaxUndrawn = 3;
  /// The wait after a still picture, and after one that has not changed for a while, in frames.
  static constexpr int kStillWait = 4;
  static constexpr int kLongStillWait = 8;
  /// Seconds on a steady clock, and a wait of at most that many seconds.
  using Now = std::function<double()>;
  using Sleep = std::function<void(double)>;

  /// On the steady clock.
  FramePacer(double step, Sleep sleep, double maxBehind = 0.25);
  FramePacer(double step, double maxBehind, Now now, Sleep sleep);

  /// Waits until the next frame is due, or after a drawn frame for up to `frames` frames (a still
  /// picture); whether to draw it (false while catching up).
  bool WaitForFrame(int frames = 1);
  /// True when WaitForFrame would not wait: where the platform paces the loop (the browser's
  /// refreshes) and nothing may sleep, a refresh that comes sooner runs no frame.
  bool Due(int frames = 1) const;

 private:
  /// When the next frame may start.
  double Wake(int frames) const;
  double step_;
  double maxBehind_;
  Now now_;
  Sleep sleep_;
  bool started_ = false;
  double due_ = 0;
  int undrawn_ = 0;
  int undrawnLimit_ = kMaxUndrawn;
};

}  // namespace cr
