#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/replay_file.h"

namespace cr {

class RoverPoseRecorder;

/// Each level's best run, kept as a replay in the data folder (best_runs/level<N>.replay): the
/// input of its frames with their state checksums, how it ended ("result": "level", "endReason",
/// its time in "steps", "cookies", and "clockStart", the frame its clock began), the physics
/// build that made it, the picture size and the rover's pose track. `cookie-rover --verify` plays
/// it again and checks all of it; the level races its ghost. Written atomically, one per level, and
/// replaced only by a better run.
///
/// The game races a run only when it trusts the file: it wrote it, or a verification passed. It
/// remembers the hash of such a file, with the build of the game that trusted it, in the progress
/// store ("bestrun<N>"), so that a launch trusts its files without playing them again; a file that
/// was edited since, or was trusted by another build, waits for a verification.
class BestRuns {
 public:
  /// The data folder the runs are kept in (set by the executable); empty, the default: none are
  /// kept or raced (a verification, a test).
  static void SetFolder(std::filesystem::path folder);
  /// Where level `level`'s best run is kept; empty without a data folder.
  static std::filesystem::path PathOf(int level);
  /// The key of the progress store that remembers a trusted file.
  static std::string TrustKey(int level);

  /// Keeps the run that has just finished level `level` in `steps` with `cookies` (the input the
  /// running game recorded since the level loaded, the poses `poses` recorded) when the level has
  /// no trusted run yet or this one is better. True when it was written.
  static bool Keep(int level, int steps, int cookies, const RoverPoseRecorder& poses);

  /// The text of the level's file, when there is one.
  static std::optional<std::string> FileText(int level);
  /// The level's best run when the file is there and trusted.
  static std::optional<ReplayFile> Trusted(int level);
  /// Its time in steps, from its result.
  static std::optional<int> TrustedSteps(int level);
  /// Whether `text` is the file the game trusts for the level.
  static bool IsTrusted(int level, std::string_view text);
  /// Trusts `text` as the level's file from now on.
  static void Trust(int level, std::string_view text);
  /// Moves the level's file out of the way (renamed "<file>.refused-<UTC time>") with a warning
  /// saying why, as a damaged preferences file is; the level then has no best run.
  static void SetAside(int level, const std::string& why);

  /// The whole numbers of a run's result ("steps", "cookies", "clockStart").
  static std::optional<int> ResultNumber(const ReplayFile& run, const std::string& name);
};

}  // namespace cr
