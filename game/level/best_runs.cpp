/*
 * Keeps the best run of each level as a replay file, and in the preferences a memo of the exact
 * text that is trusted. Keep writes a better run and then trusts it; Trusted hands a file back
 * only while its text still matches the memo. The memo joins the game build and a hash of the
 * text, so an edited file or a new build ends the trust until Trust is called again. SetFolder has
 * to come first: without a folder PathOf is empty, and nothing is read, kept or set aside.
 */
#include "game/level/best_runs.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "engine/core/build_id.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/input/run_recorder.h"
#include "engine/physics/physics_build.h"
#include "engine/services/atomic_file.h"
#include "engine/services/preferences.h"
#include "game/common/player_data.h"
#include "game/vehicle/rover_pose_recorder.h"

namespace cr {
namespace {

// A run file is tens of kilobytes; anything far larger is not one of ours.
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

bool IsLevel(int level) { return level >= 0 && level < PlayerData::kLevelCount; }

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

/// 64-bit FNV-1a: tells an edited file from the one trusted, which is all it is asked to do.
std::string Hash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    // The cast stops a negative char from spreading its sign into the upper bits of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Sixteen zero-padded digits and the terminator, so every hash has the same length.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

/// The build of the game that trusts: a new build plays its files once before trusting them.
const std::string& GameBuild() {
  static const std::string build = BuildIdOf(reinterpret_cast<const void*>(&BestRuns::PathOf));
  return build;
}

std::string Memo(std::string_view text) { return GameBuild() + ":" + Hash(text); }

}  // namespace

void BestRuns::SetFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

std::filesystem::path BestRuns::PathOf(int level) {
  const std::filesystem::path& folder = Folder();
  // An empty path stands for "no such file", and callers test for it. Level 3 gives
  // best_runs/level3.replay inside the folder.
  if (folder.empty() || !IsLevel(level)) return {};
  return folder / "best_runs" / ("level" + std::to_string(level) + ".replay");
}

std::string BestRuns::TrustKey(int level) { return "bestrun" + std::to_string(level); }

std::optional<int> BestRuns::ResultNumber(const ReplayFile& run, const std::string& name) {
  const auto found = run.result.find(name);
  if (found == run.result.end()) return std::nullopt;
  int value = 0;
  const std::string& text = found->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number that fits an int: "12" gives 12, while "12a" stops early and
  // gives nothing, as do an empty text and an overflow.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool BestRuns::IsTrusted(int level, std::string_view text) {
  return IsLevel(level) && Preferences::Current().GetString(TrustKey(level)) == Memo(text);
}

void BestRuns::Trust(int level, std::string_view text) {
  if (!IsLevel(level)) return;
  Preferences::Current().SetString(TrustKey(level), Memo(text));
  Preferences::Current().Flush();
}

std::optional<std::string> BestRuns::FileText(int level) {
  const std::filesystem::path file = PathOf(level);
  std::string why;
  const std::optional<FileHead> head = file.empty() ? std::nullopt : ReadRegularFile(file, kMaxFileSize, why);
  // A truncated head is only part of the file, so it counts as no file.
  if (!head || head->truncated) return std::nullopt;
  return head->text;
}

std::optional<ReplayFile> BestRuns::Trusted(int level) {
  const std::optional<std::string> text = FileText(level);
  // The memo is compared before parsing, so a changed file never gets as far as FromText here.
  if (!text || !IsTrusted(level, *text)) return std::nullopt;
  try {
    return ReplayFile::FromText(*text, PathOf(level).string());
  } catch (const std::exception& e) {
    // Trusted but unreadable: written by a build that wrote it differently.
    Log::Warning(e.what());
    return std::nullopt;
  }
}

std::optional<int> BestRuns::TrustedSteps(int level) {
  const std::optional<ReplayFile> run = Trusted(level);
  return run ? ResultNumber(*run, "steps") : std::nullopt;
}

bool BestRuns::Keep(int level, int steps, int cookies, const RoverPoseRecorder& poses) {
  const std::filesystem::path file = PathOf(level);
  const RunRecorder* recorder = RunRecorder::Current();
  if (file.empty() || !recorder || !recorder->kept() || poses.screenChanged) return false;
  // Fewer steps are better and a tie keeps the old run: against a best of 900, 900 is turned down
  // and 899 replaces it. A file that isn't trusted yields no best, so it doesn't stand in the way
  // of a new run.
  if (const std::optional<int> best = TrustedSteps(level); best && *best <= steps) return false;
  ReplayFile run = recorder->Run();
  // Only a run that began with the level's own load replays as this level.
  if (run.scene != std::to_string(level)) return false;
  run.physics = PhysicsBuild();
  run.screenWidth = poses.screenWidth;
  run.screenHeight = poses.screenHeight;
  // TrustedSteps later reads "steps" back from here as the mark to beat, so the key has to stay
  // the same in both places.
  run.result = {{"level", std::to_string(level)},
                {"endReason", "gameOver"},
                {"steps", std::to_string(steps)},
                {"cookies", std::to_string(cookies)},
                {"clockStart", std::to_string(poses.clockStartFrame)}};
  run.poses = poses.track;
  const std::string text = run.ToText();
  if (text.empty()) {
    Log::Warning("best run of level " + std::to_string(level) + " not kept: its input holds a number out of range");
    return false;
  }
  // Trust follows only a successful write. The other way round, a failed write would leave a memo
  // for a text that isn't on disk, and the older file would lose its trust.
  if (!WriteFileAtomically(file, text)) return false;
  Trust(level, text);
  return true;
}

void BestRuns::SetAside(int level, const std::string& why) {
  const std::filesystem::path file = PathOf(level);
  if (file.empty()) return;
  const std::filesystem::path target = AsideName(file, "refused");
  std::error_code error;
  // With an error code, a failed rename doesn't throw, so the memo below is deleted either way and
  // the file is no longer trusted under its old name.
  std::filesystem::rename(file, target, error);
  Preferences::Current().DeleteKey(TrustKey(level));
  Preferences::Current().Flush();
  Log::Warning("best run: " + file.string() + " is refused (" + why + "); set aside as " + target.string());
}

}  // namespace cr
