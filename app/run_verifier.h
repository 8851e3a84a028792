#pragma once
#include <optional>
#include <string>

#include "app/level_result_reporter.h"

namespace cr {

class RoverPoseRecorder;
struct ReplayFile;

/// What `--verify` decides about a kept run, played headless: each check gives the line that
/// refuses the run, or nothing when the run passes it.
class RunVerifier {
 public:
  explicit RunVerifier(const ReplayFile& run) : run_(run) {}

  /// Before playing: a run recorded by another build of the physics cannot repeat bit for bit.
  std::optional<std::string> RefuseBuild() const;
  /// After playing: a playback that left the recorded checksums at `second`.
  static std::string RefuseDiverged(std::size_t second);
  /// After playing: the result and the poses the run claims against those of the playback.
  std::optional<std::string> RefuseClaims(const std::optional<LevelResultReporter::Result>& result,
                                          const RoverPoseRecorder* poses) const;
  /// The line for a run that passed: the level, the time and the cookies it proves.
  static std::string Proven(const std::optional<LevelResultReporter::Result>& result);

 private:
  const ReplayFile& run_;
};

}  // namespace cr
