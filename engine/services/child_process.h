#pragma once
#include <optional>
#include <string>
#include <vector>

namespace cr {

/// A program run beside the game, whose end is polled each frame: what it writes (standard output
/// and error together) is collected, and its exit status read once it has ended. Destroying it
/// before then ends the program.
class ChildProcess {
 public:
  /// Starts `arguments[0]` (a path) with the arguments; nullopt (logged) when it cannot start.
  static std::optional<ChildProcess> Start(const std::vector<std::string>& arguments);
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  /// Reads what it wrote so far; true once it has ended (then exitCode() holds).
  bool Poll();
  /// Its exit status; -1 when a signal ended it.
  int exitCode() const { return exitCode_; }
  const std::string& output() const { return output_; }

 private:
  ChildProcess(int pid, int pipe) : pid_(pid), pipe_(pipe) {}
  void Drain();
  int pid_ = -1;
  int pipe_ = -1;
  int exitCode_ = -1;
  bool ended_ = false;
  std::string output_;
};

}  // namespace cr
