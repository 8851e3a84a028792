/*
 * Judges a recorded run by setting what the recording claims beside what its playback produced,
 * and words the verdict as one line of text. Each check returns the refusal for the first mismatch
 * it meets, or nullopt when it finds none. The build check needs only the recording, so it can
 * come before any playing; the claims check needs the playback's result and pose recorder. Nothing
 * is played or printed here: the caller supplies the outcome and gets the text back.
 */
#include "app/run_verifier.h"

#include <charconv>

#include "engine/input/replay_file.h"
#include "engine/physics/physics_build.h"
#include "game/level/best_runs.h"
#include "game/level/race_time.h"
#include "game/vehicle/rover_pose_recorder.h"

namespace cr {
namespace {

// A missing entry comes back as an empty string, which RefuseClaims takes as nothing claimed, so a
// recording is not refused for leaving a name out.
std::string Claimed(const ReplayFile& run, const std::string& name) {
  const auto found = run.result.find(name);
  return found != run.result.end() ? found->second : std::string();
}

/// A result as a reader says it: "41.05 s (2463 frames)", "3 cookies", "level 0", "\"gameOver\"".
std::string Described(const std::string& name, const std::string& value) {
  if (name == "steps") {
    int steps = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), steps);
    // Both tests are needed: from_chars stops at the first character that is no digit without
    // reporting an error, so "2463x" would otherwise pass as 2463. Such a value falls through to
    // the quoted form at the end.
    if (error == std::errc() && end == value.data() + value.size())
      return RaceTimeText(steps) + " (" + value + " frames)";
  }
  if (name == "cookies") return value + " cookies";
  if (name == "level") return "level " + value;
  return "\"" + value + "\"";
}

}  // namespace

std::optional<std::string> RunVerifier::RefuseBuild() const {
  // A recording that names no build passes too and is left to the later checks.
  if (run_.physics.empty() || run_.physics == PhysicsBuild()) return std::nullopt;
  return "refused: recorded by another build of the physics (" + run_.physics + "); this game runs " + PhysicsBuild();
}

std::string RunVerifier::RefuseDiverged(std::size_t second) {
  return "refused: its input does not reproduce its checksums (second " + std::to_string(second) + " differs)";
}

std::optional<std::string> RunVerifier::RefuseClaims(const std::optional<LevelResultReporter::Result>& result,
                                                     const RoverPoseRecorder* poses) const {
  if (!run_.result.empty() && !result) return "refused: it claims a result, but its playback never ends the level";
  if (result) {
    // The played numbers become text because the recording holds strings and the comparison is
    // exact: a claim of "03" cookies is refused against "3". The order here decides which mismatch
    // is reported when several differ.
    const std::pair<const char*, std::string> played[] = {{"level", result->level},
                                                          {"endReason", result->endReason},
                                                          {"steps", std::to_string(result->steps)},
                                                          {"cookies", std::to_string(result->cookies)}};
    for (const auto& [name, value] : played) {
      const std::string claimed = Claimed(run_, name);
      if (!claimed.empty() && claimed != value)
        return "refused: it claims " + Described(name, claimed) + ", but it plays to " + Described(name, value);
    }
  }
  if (!run_.poses.parts.empty()) {
    if (!poses) return "refused: it holds poses, but its playback has no rover to record them";
    const PoseTrack& played = poses->track;
    // The interval and the list of parts, order included, must agree before the samples are
    // compared, since both tracks are read below with the same sample and part index.
    if (played.every != run_.poses.every || played.parts != run_.poses.parts)
      return "refused: its poses are not of the rover's parts every " + std::to_string(played.every) + " frames";
    const std::optional<int> claimedStart = BestRuns::ResultNumber(run_, "clockStart");
    if (claimedStart && *claimedStart != poses->clockStartFrame)
      return "refused: it claims its clock began in frame " + std::to_string(*claimedStart) + ", but it began in " +
             std::to_string(poses->clockStartFrame);
    for (int sample = 0; sample < run_.poses.sampleCount(); ++sample) {
      // The first sample stands for frame `every`, not frame 0: with a sample every 6 frames,
      // sample 0 is frame 6 and sample 9 is frame 60.
      const int frame = (sample + 1) * run_.poses.every;
      for (int part = 0; part < static_cast<int>(run_.poses.parts.size()); ++part) {
        // The length test has to come first: it refuses a sample beyond the end of the playback's
        // track before At is asked for it.
        if (sample >= played.sampleCount() || !(run_.poses.At(sample, part) == played.At(sample, part)))
          return "refused: its " + run_.poses.parts[static_cast<std::size_t>(part)] + " is not where the run put it" +
                 " in frame " + std::to_string(frame);
      }
    }
  }
  return std::nullopt;
}

// Compares nothing itself, so the line is true only of a run that has already passed the checks.
// The end reason "gameOver" reads as "finished"; another reason is printed as it stands.
std::string RunVerifier::Proven(const std::optional<LevelResultReporter::Result>& result) {
  if (!result) return "verified: its input reproduces its checksums (no level result)";
  return "verified: level " + result->level + " " + (result->endReason == "gameOver" ? "finished" : result->endReason) +
         " in " + RaceTimeText(result->steps) + " (" + std::to_string(result->steps) + " frames) with " +
         std::to_string(result->cookies) + " cookies";
}

}  // namespace cr
