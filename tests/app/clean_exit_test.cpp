// The executable as a child process, ended by a signal: it leaves through its ordinary shutdown
// and every key it stored is still there.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/preferences.h"
#include "game/common/player_data.h"

extern char** environ;

namespace cr {
namespace {

/// The game running headless in its own data folder, its output read through a pipe.
class Child {
 public:
  explicit Child(const std::filesystem::path& dataDir) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string data = dataDir.string();
    std::vector<std::string> args = {CR_APP, "--headless", "--data-dir", data};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, CR_APP, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    out_ = pipeEnds[0];
  }
  ~Child() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
  }

  bool started() const { return pid_ > 0; }
  /// Reads the output until it holds `text`; false at its end.
  bool WaitFor(const std::string& text) {
    char buffer[4096];
    while (output_.find(text) == std::string::npos) {
      const ssize_t got = read(out_, buffer, sizeof buffer);
      if (got <= 0) return false;
      output_.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }
  void Signal(int signal) const { kill(pid_, signal); }
  /// The wait status once it has ended, within `limit`; nullopt while it still runs.
  std::optional<int> Wait(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        waited_ = true;
        WaitFor("\n\x04");  // drain what is left
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool waited_ = false;
  std::string output_;
};

TEST(CleanExit, ASignalEndsTheGameThroughItsShutdownWithEveryKeyKept) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("cr-clean-exit-" + std::to_string(getpid()) + "-" + std::to_string(signal));
    std::filesystem::remove_all(data);
    {
      Child game(data);
      ASSERT_TRUE(game.started());
      // By then the start scene has counted the launch, made the progress record and chosen the intro.
      ASSERT_TRUE(game.WaitFor("scene loaded: IntroScene")) << game.output();
      game.Signal(signal);
      const std::optional<int> status = game.Wait(std::chrono::seconds(10));
      ASSERT_TRUE(status) << "still running after the signal";
      EXPECT_TRUE(WIFEXITED(*status)) << "ended by the signal itself, not by the game";
      EXPECT_EQ(WEXITSTATUS(*status), 0);
      EXPECT_NE(game.output().find("frames: "), std::string::npos) << "the run's closing line\n" << game.output();
    }
    auto stored = Preferences::Open(data / "preferences.db");
    std::vector<std::string> keys = {"launch_count", "seenIntro", "id", "gcflag", "acflag", "collflag", "fgflag"};
    for (int level = 0; level < PlayerData::kLevelCount; ++level) keys.push_back("lvl" + std::to_string(level));
    for (const std::string& key : keys) EXPECT_TRUE(stored->HasKey(key)) << key;
    EXPECT_EQ(stored->GetInt("launch_count"), 1);
    stored.reset();
    std::filesystem::remove_all(data);
  }
}

}  // namespace
}  // namespace cr
