/*
 * Checks ChildProcess against real programs: Start gives a value or nothing, Poll is asked until
 * the program has ended, and then output and exit code are read. Needs /bin/sh and /bin/sleep.
 */
#include "engine/services/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"

namespace cr {
namespace {

/// Polls as a frame would, until the program ends (false after ten seconds).
bool WaitForEnd(ChildProcess& child) {
  // Ten thousand polls with a pause of 1 ms keep a program that never ends from hanging the run.
  for (int i = 0; i < 10000; ++i) {
    if (child.Poll()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Standard output and standard error arrive in one text, in the order written. A program killed by
// a signal has no exit status of its own and reads as −1.
TEST(ChildProcess, WhatTheProgramWritesAndItsExitStatusAreCollected) {
  const struct {
    const char* script;
    const char* output;
    int exitCode;
  } rows[] = {
      {"echo verified", "verified\n", 0},
      {"echo out; echo err >&2; exit 3", "out\nerr\n", 3},
      {"kill -9 $$", "", -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    std::optional<ChildProcess> child = ChildProcess::Start({"/bin/sh", "-c", row.script});
    ASSERT_TRUE(child.has_value());
    ASSERT_TRUE(WaitForEnd(*child));
    EXPECT_EQ(child->output(), row.output);
    EXPECT_EQ(child->exitCode(), row.exitCode);
  }
}

TEST(ChildProcess, AProgramThatCannotStartIsReported) {
  LogCapture log;
  EXPECT_FALSE(ChildProcess::Start({"/no/such/program"}).has_value());
  EXPECT_TRUE(log.Contains("cannot start /no/such/program"));
}

// Poll returns false at once while the program sleeps, and leaving the inner scope destroys the
// child. If either waited for the 30 seconds of sleep, the limit of 10 below would be passed.
TEST(ChildProcess, ItsEndIsNotWaitedForAndDroppingItEndsTheProgram) {
  const auto started = std::chrono::steady_clock::now();
  {
    std::optional<ChildProcess> child = ChildProcess::Start({"/bin/sleep", "30"});
    ASSERT_TRUE(child.has_value());
    EXPECT_FALSE(child->Poll());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

}  // namespace
}  // namespace cr
