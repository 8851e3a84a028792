#include "app/best_run_checks.h"

#include <sstream>

#include "engine/core/log.h"
#include "game/common/player_data.h"
#include "game/level/best_runs.h"
#include "game/level/best_times.h"

namespace cr {
namespace {

// The exit status of a run --verify refuses (any other failure says nothing about the file).
constexpr int kRefused = 3;

void RaiseBestTime(int level, const std::string& text) {
  try {
    if (const std::optional<int> steps = BestRuns::ResultNumber(ReplayFile::FromText(text, ""), "steps"))
      BestTimes::Record(level, *steps);
  } catch (const std::exception&) {
    // Trusted, yet not readable as a run: nothing to raise.
  }
}

std::string Refusal(const std::string& output, int exitCode) {
  std::istringstream lines(output);
  std::string line, found;
  while (std::getline(lines, line))
    if (line.rfind("refused: ", 0) == 0) found = line.substr(9);
  return found.empty() ? "its verification ended with status " + std::to_string(exitCode) : found;
}

}  // namespace

BestRunChecks::BestRunChecks(std::filesystem::path executable, std::filesystem::path assetsDir)
    : executable_(std::move(executable)), assetsDir_(std::move(assetsDir)) {
  for (int level = 0; level < PlayerData::kLevelCount; ++level) {
    // A file the game trusts already was kept after its time was stored: nothing to read in it.
    std::optional<std::string> text = BestRuns::FileText(level);
    if (text && !BestRuns::IsTrusted(level, *text)) queue_.push_back({level, std::move(*text)});
  }
}

void BestRunChecks::BeginFrame() {
  if (!running_) {
    StartNext();
    return;
  }
  if (!running_->Poll()) return;
  const int exitCode = running_->exitCode();
  const std::string output = running_->output();
  running_.reset();
  Finish(current_, exitCode, output);
}

void BestRunChecks::StartNext() {
  while (!queue_.empty() && !running_) {
    current_ = std::move(queue_.front());
    queue_.erase(queue_.begin());
    running_ = ChildProcess::Start(
        {executable_.string(), "--verify", BestRuns::PathOf(current_.level).string(), "--assets", assetsDir_.string()});
  }
}

void BestRunChecks::Finish(const Check& check, int exitCode, const std::string& output) {
  // A file the game replaced meanwhile is its own new best, trusted by its writer.
  if (BestRuns::FileText(check.level) != check.text) return;
  if (exitCode == 0) {
    BestRuns::Trust(check.level, check.text);
    RaiseBestTime(check.level, check.text);
    Log::Info("best run of level " + std::to_string(check.level) + " verified");
  } else if (exitCode == kRefused) {
    BestRuns::SetAside(check.level, Refusal(output, exitCode));
  } else {
    Log::Warning("best run of level " + std::to_string(check.level) + " not checked: " + Refusal(output, exitCode));
  }
}

}  // namespace cr
