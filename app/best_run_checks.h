#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime_module.h"
#include "engine/services/child_process.h"

namespace cr {

/// At launch, sees that the game trusts only best runs that prove themselves. A run file it
/// trusted before (unchanged, under the same build of the game) is trusted at once; any other is
/// played headless by `cookie-rover --verify` beside the game, one at a time, and trusted when it
/// passes or set aside when it is refused. The game races only trusted runs, so it never waits
/// here. A run verified here whose time is better than the level's stored best raises that time
/// (a file copied in, or one that outlived its store).
class BestRunChecks : public RuntimeModule {
 public:
  /// `executable` is this game's program, `assetsDir` the folder it plays from.
  BestRunChecks(std::filesystem::path executable, std::filesystem::path assetsDir);

  void BeginFrame() override;
  /// No verification waiting or running.
  bool idle() const { return queue_.empty() && !running_; }

 private:
  struct Check {
    int level;
    std::string text;
  };
  void StartNext();
  void Finish(const Check& check, int exitCode, const std::string& output);

  std::filesystem::path executable_;
  std::filesystem::path assetsDir_;
  std::vector<Check> queue_;
  std::optional<ChildProcess> running_;
  Check current_{};
};

}  // namespace cr
