#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace cr {
namespace {

/// A pacer on a made-up clock: each frame's work takes the given milliseconds (a negative time: a
/// frame drawing a still picture, after which the next may wait `stillWait` frames); what the pacer
/// decides, frame by frame, is written as "d" (drawn after a wait), "D" (drawn at once) or "-" (run
/// without drawing to catch up).
std::string Pace(const std::vector<double>& workMs, int stillWait = FramePacer::kStillWait) {
  double now = 0;
  double slept = 0;
  FramePacer pacer(
      1.0 / 60, 0.25, [&] { return now; },
      [&](double seconds) {
        now += seconds;
        slept = seconds;
      });
  std::string decisions;
  bool still = false;
  for (const double ms : workMs) {
    slept = 0;
    const bool draw = pacer.WaitForFrame(still ? stillWait : 1);
    decisions += !draw ? '-' : slept > 0 ? 'd' : 'D';
    now += std::abs(ms) / 1000;
    still = ms < 0;
  }
  return decisions;
}

TEST(FramePacer, FramesFollowTheRealClockInWholeSteps) {
  const struct {
    const char* what;
    std::vector<double> workMs;
    const char* decisions;
    int stillWait = FramePacer::kStillWait;
  } rows[] = {
      {"a machine with time to spare waits for each frame", {5, 5, 5, 5}, "Dddd"},
      // 40 ms is two steps and a half: the next frame runs undrawn, the one after is on time.
      {"one slow frame is caught up on without drawing", {5, 40, 5, 8, 8, 8}, "Dd-DDd"},
      {"a machine too slow for the rate still draws every fourth frame", {40, 40, 40, 40, 40, 40}, "D---D-"},
      {"a long stall is given up rather than caught up on", {5, 1000, 5, 5}, "DdDd"},
      // The wait after a still picture lasts four frames; three of them are caught up on at once.
      {"a still picture waits longer, and the frames it passed follow undrawn", {5, -5, 5, 5, 5, 5, 5}, "Dd---DD"},
      // All seven frames a long wait passed run undrawn, more than a slow machine may skip.
      {"a long still wait draws only the frame it led to",
       {1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       "Dd-------Dd",
       FramePacer::kLongStillWait},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Pace(row.workMs, row.stillWait), row.decisions);
  }
}

// The main loop learns that the picture moves again only from frames it draws, so a still picture
// asks for the long wait on every frame, the catching-up ones included.
TEST(FramePacer, AStillPictureKeepsTheGameClockToTheRealOne) {
  const double step = 1.0 / 60;
  for (const int wait : {FramePacer::kStillWait, FramePacer::kLongStillWait})
    for (const double workMs : {0.5, 4.0}) {
      SCOPED_TRACE(testing::Message() << wait << " frames' wait, " << workMs << " ms a frame");
      double now = 0;
      int waits = 0;
      FramePacer pacer(
          step, 0.25, [&] { return now; },
          [&](double seconds) {
            now += seconds;
            ++waits;
          });
      int frames = 0, drawn = 0;
      while (now < 10) {
        drawn += pacer.WaitForFrame(wait);
        ++frames;
        now += workMs / 1000;
      }
      // Each frame is one step of game time: ten seconds of real time are 600 frames, give or take
      // the long wait's lag.
      EXPECT_NEAR(frames * step, now, wait * step);
      // Only one frame per wait is drawn, and the loop sleeps once for each drawn frame: the frames
      // between run back to back instead of waking the process every step.
      EXPECT_NEAR(drawn, frames / wait, 2);
      EXPECT_NEAR(waits, drawn, 2);
    }
}

// Where nothing may wait (the browser's refreshes pace the loop), Due tells whether a refresh is
// to run a frame: a refresh a little early still does, a display at twice the rate every other.
TEST(FramePacer, DueTellsARefreshWhetherAFrameIsDueWithoutWaiting) {
  double now = 0;
  FramePacer pacer(
      1.0 / 60, 0.25, [&] { return now; }, [&](double) { FAIL() << "the pacer waited"; });
  EXPECT_TRUE(pacer.Due());
  pacer.WaitForFrame();
  now = 1.0 / 60 - 0.004;
  EXPECT_TRUE(pacer.Due()) << "a refresh a little early";
  std::string run;
  now = 0;
  FramePacer fast(
      1.0 / 60, 0.25, [&] { return now; }, [&](double) {});
  for (int refresh = 0; refresh < 8; ++refresh, now += 1.0 / 120) {
    const bool due = fast.Due();
    if (due) fast.WaitForFrame();
    run += due ? 'F' : '.';
  }
  EXPECT_EQ(run, "F.F.F.F.") << "a 120 Hz display runs a frame on every other refresh";
}

}  // namespace
}  // namespace cr
