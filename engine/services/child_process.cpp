/*
 * Runs a program with its output joined into one pipe and gathers that output without making the
 * caller wait. Start spawns the child and keeps the read end; Poll, called repeatedly, drains the
 * pipe and checks for the exit. Once the exit has been collected, ended_ keeps Poll and the
 * destructor from using the pid again, since the system may reuse it.
 */
#include "engine/services/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/log.h"

extern char** environ;

namespace cr {
namespace {
// What a child may say before the rest is dropped: a verdict is one line.
constexpr std::size_t kMaxOutput = 64 * 1024;
}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  int ends[2];
  // Close-on-exec keeps both ends out of the child; the dup2 copies on its standard streams do not
  // carry the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    Log::Warning("cannot start " + arguments[0] + ": " + std::strerror(errno));
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  // posix_spawn returns its error number and need not set errno.
  if (spawned != 0) {
    ::close(ends[0]);
    Log::Warning("cannot start " + arguments[0] + ": " + std::strerror(spawned));
    return std::nullopt;
  }
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  return ChildProcess(pid, ends[0]);
}

// The source is left with -1 for pid and pipe, so its destructor has nothing to kill or close.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pipe_(std::exchange(other.pipe_, -1)),
      exitCode_(other.exitCode_),
      ended_(other.ended_),
      output_(std::move(other.output_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  // The other takes this one's program and ends it as it goes.
  std::swap(pid_, other.pid_);
  std::swap(pipe_, other.pipe_);
  std::swap(exitCode_, other.exitCode_);
  std::swap(ended_, other.ended_);
  std::swap(output_, other.output_);
  return *this;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !ended_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (pipe_ >= 0) ::close(pipe_);
}

void ChildProcess::Drain() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    // Past the limit, bytes are still read but dropped, so the child does not block on a full
    // pipe. With 65000 bytes held and 4096 read, 536 are kept.
    if (output_.size() < kMaxOutput)
      output_.append(buffer, std::min(static_cast<std::size_t>(got), kMaxOutput - output_.size()));
  }
}

bool ChildProcess::Poll() {
  if (ended_) return true;
  Drain();
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
  // Catches what was written between the first drain and the exit.
  Drain();
  ended_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

}  // namespace cr
