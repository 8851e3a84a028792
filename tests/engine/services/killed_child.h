#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace cr {

/// Runs `work` in a forked child, which hands its one-character verdict back through a pipe and
/// then waits to be killed with SIGKILL, as the system ends an app: what it wrote to disk and did
/// not flush is lost. Returns the verdict, or 0 when the child died before giving one.
inline char RunThenKill(const std::function<char()>& work) {
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  EXPECT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    const char verdict = work();
    if (write(pipeEnds[1], &verdict, 1) != 1) _exit(1);
    for (;;) pause();  // killed here
  }
  close(pipeEnds[1]);
  char verdict = 0;
  if (read(pipeEnds[0], &verdict, 1) != 1) verdict = 0;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipeEnds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return verdict;
}

/// Runs `work` in a forked child and returns its exit code, or -1 when it died of a signal, which
/// includes not ending within `limitSeconds` (a read that blocks for ever). The child leaves with
/// _exit, running no destructors of what it inherited.
inline int RunInChild(const std::function<int()>& work, unsigned limitSeconds = 30) {
  const pid_t child = fork();
  EXPECT_GE(child, 0);
  if (child == 0) {
    alarm(limitSeconds);
    _exit(work());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cr
