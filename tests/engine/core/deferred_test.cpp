/*
 * Tests work that components put off: calls by method name after a delay, and coroutines that wait
 * for a frame, a time or a signal. Each test schedules something on a component, advances the
 * runtime in steps of 1/60 s, and reads the result from a counter, a flag or the probes' journal.
 * Cancelling, destroying and failing are covered too.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace cr::testing {
namespace {

class DeferredTest : public CoreTest {
 protected:
  // The base class constructor has already built the runtime when this initialiser runs, so
  // creating an object here works.
  Probe& probe = GameObject::Create("p").AddComponent<Probe>();
  /// The frame (1-based) in which the journal first shows `entry`, or 0.
  int FrameOf(const std::string& entry, int frames) {
    // The whole journal is searched after each frame, so an entry made before the call would be
    // reported as frame 1.
    for (int f = 1; f <= frames; ++f) {
      runtime->Frame(1.0 / 60);
      for (const auto& e : Probe::Journal())
        if (e == entry) return f;
    }
    return 0;
  }
};

TEST_F(DeferredTest, InvokeRunsAfterItsDelayInGameTime) {
  probe.Invoke("Ping", 0.5f);
  EXPECT_TRUE(probe.IsInvoking("Ping"));
  // 0.5 s at 60 frames a second falls due in frame 30.
  EXPECT_EQ(FrameOf("probe.Ping", 60), 30);
  EXPECT_EQ(probe.pings, 1);
  EXPECT_FALSE(probe.IsInvoking());
}

TEST_F(DeferredTest, InvokeRunsAfterUpdatesAndBeforeLateUpdates) {
  // Even without a delay the call waits for its place in the next frame instead of running here.
  probe.Invoke("Ping", 0);
  runtime->Frame(1.0 / 60);
  const auto& j = Probe::Journal();
  // A missing entry yields the journal's size, so a Ping that never ran fails the second
  // comparison.
  auto at = [&](const std::string& e) { return std::find(j.begin(), j.end(), e) - j.begin(); };
  EXPECT_LT(at("probe.OnUpdate"), at("probe.Ping"));
  EXPECT_LT(at("probe.Ping"), at("probe.OnLateUpdate"));
}

// Both probes keep the default label, so one search for "probe.Ping" covers the cancelled call and
// the orphaned one. They would be due around frame 6, well within the 20 frames run.
TEST_F(DeferredTest, CancelledAndOrphanedCallsAreDropped) {
  probe.Invoke("Ping", 0.1f);
  probe.CancelInvoke("Ping");
  auto& other = GameObject::Create("q").AddComponent<Probe>();
  other.Invoke("Ping", 0.1f);
  Destroy(other);
  EXPECT_EQ(FrameOf("probe.Ping", 20), 0);
}

TEST_F(DeferredTest, InvokeRepeatingKeepsItsRate) {
  probe.InvokeRepeating("Ping", 0.1f, 0.25f);
  runtime->RunFrames(60);  // due at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(probe.pings, 4);
  probe.CancelInvoke();
  // Without the cancel, further calls would fall due at 1.1, 1.35, 1.6 and 1.85 s.
  runtime->RunFrames(60);
  EXPECT_EQ(probe.pings, 4);
}

TEST_F(DeferredTest, InvokingAnUnknownMethodIsLogged) {
  LogCapture log;
  probe.Invoke("Missing", 0);
  runtime->Frame(1.0 / 60);
  EXPECT_TRUE(log.Contains("no method named Missing"));
}

// Counts once on starting and once per resumption, and never ends by itself. The counter is held
// by reference, so it must live as long as the routine can be resumed.
Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await NextFrame{};
  }
}

Routine WaitThenPing(Probe& p, float seconds) {
  co_await Seconds{seconds};
  p.Ping();
}

// The signal pointer is taken by value, so the routine keeps its own copy while suspended.
Routine AwaitSignal(AsyncSignalPtr signal, bool& finished) {
  co_await signal;
  finished = true;
}

Routine Fails() {
  // Waiting first makes the error arise when a frame resumes the routine, not inside StartRoutine.
  co_await NextFrame{};
  throw std::runtime_error("routine broke");
}

TEST_F(DeferredTest, RoutinesRunAtOnceThenOncePerFrame) {
  int counter = 0;
  probe.StartRoutine(CountFrames(counter));
  EXPECT_EQ(counter, 1);
  runtime->RunFrames(3);
  // One count from the start and one for each of the three frames.
  EXPECT_EQ(counter, 4);
}

TEST_F(DeferredTest, SecondsWaitInGameTime) {
  probe.StartRoutine(WaitThenPing(probe, 1.0f));
  EXPECT_EQ(FrameOf("probe.Ping", 120), 60);
}

TEST_F(DeferredTest, ASignalCompletedLaterResumesTheRoutineThatFrame) {
  auto signal = std::make_shared<AsyncSignal>();
  bool finished = false;
  probe.StartRoutine(AwaitSignal(signal, finished));
  runtime->RunFrames(5);
  EXPECT_FALSE(finished);
  signal->Complete();
  // Completing the signal happens between frames here; the routine must have continued by the end
  // of the next one.
  runtime->Frame(1.0 / 60);
  EXPECT_TRUE(finished);
}

TEST_F(DeferredTest, RoutinesEndWithTheirOwnerOrItsDeactivation) {
  int destroyed = 0, deactivated = 0, stopped = 0;
  auto& a = GameObject::Create("a").AddComponent<Quiet>();
  auto& b = GameObject::Create("b").AddComponent<Quiet>();
  auto& c = GameObject::Create("c").AddComponent<Quiet>();
  a.StartRoutine(CountFrames(destroyed));
  b.StartRoutine(CountFrames(deactivated));
  const RoutineId id = c.StartRoutine(CountFrames(stopped));
  // Brings each counter to 2, one from the start and one from this frame. The three ways of ending
  // a routine follow, and any later resumption would raise its counter.
  runtime->Frame(1.0 / 60);
  Destroy(a.gameObject());
  b.gameObject().SetActive(false);
  c.StopRoutine(id);
  runtime->RunFrames(5);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(deactivated, 2);
  EXPECT_EQ(stopped, 2);
}

TEST_F(DeferredTest, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture log;
  int counter = 0;
  probe.StartRoutine(Fails());
  probe.StartRoutine(CountFrames(counter));
  runtime->RunFrames(3);
  EXPECT_TRUE(log.Contains("routine broke"));
  // The second routine must miss no frame although the first one throws in the same frame.
  EXPECT_EQ(counter, 4);
}

}  // namespace
}  // namespace cr::testing
