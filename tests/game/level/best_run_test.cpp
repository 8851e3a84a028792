// A level's best run, on the real level 0 headless, driven by its recorded run: the time and the
// run kept at the results screen, the ghost that races it, the splits, a retry and a kill.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/input/replay_file.h"
#include "engine/input/run_recorder.h"
#include "engine/math/angles.h"
#include "engine/math/quaternions.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/services/preferences.h"
#include "engine/services/settings.h"
#include "engine/ui/text.h"
#include "game/common/player_settings.h"
#include "game/common/shared_data.h"
#include "game/flow/level_end_times.h"
#include "game/flow/level_end_view_controller.h"
#include "game/level/best_runs.h"
#include "game/level/best_times.h"
#include "game/level/game_manager.h"
#include "game/level/ghost_runner.h"
#include "game/level/race_time.h"
#include "game/level/split_label.h"
#include "game/vehicle/rover_pose_recorder.h"
#include "game/vehicle/vehicle_physics.h"
#include "headless_game.h"
#include "tests/engine/services/killed_child.h"

namespace cr::testing {
namespace {

std::vector<InputFrame> DriverRun() {
  return ReplayFile::Load(std::filesystem::path(CR_SOURCE_DIR) / "tests/replays/level0_driver.replay").frames;
}

/// A run made as the driver's was, but that stops for a second at the start: it finishes later,
/// and is behind the driver's all the way.
std::vector<InputFrame> SlowerRun() {
  return ReplayFile::Load(std::filesystem::path(CR_SOURCE_DIR) / "tests/data/replays/level0_slower.replay").frames;
}

class BestRunTest : public ::testing::Test {
 protected:
  BestRunTest() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~BestRunTest() override {
    game.reset();
    std::filesystem::remove_all(folder);
  }

  /// Level 0 from its load, driven by `frames`, until its results screen has come up (true) or the
  /// frames ran out; `eachFrame` looks on after every frame.
  bool PlayToTheResults(const std::vector<InputFrame>& frames, const std::function<void()>& eachFrame = {}) {
    if (!game) game = std::make_unique<HeadlessGame>(folder);
    game->runtime().LoadScene("0");
    return Play(frames, eachFrame);
  }
  bool Play(const std::vector<InputFrame>& frames, const std::function<void()>& eachFrame = {}) {
    // A frame at a time, so that none is left over for the next level when the screen comes up.
    for (const InputFrame& frame : frames) {
      game->input().Queue({frame});
      game->Frame();
      if (eachFrame) eachFrame();
      const auto* results = game->runtime().FindObjectOfType<LevelEndViewController>();
      if (results && !results->endReason.empty()) return true;
    }
    return false;
  }
  const LevelEndViewController& Results() { return *game->runtime().FindObjectOfType<LevelEndViewController>(); }
  GhostRunner& Ghost() { return *game->runtime().FindObjectOfType<GhostRunner>(); }

  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("cr-best-run-" + std::to_string(::getpid()));
  std::unique_ptr<HeadlessGame> game;
};

TEST_F(BestRunTest, AFinishedRunKeepsItsTimeAndItsRunAndASlowerOneChangesNeither) {
  ASSERT_TRUE(PlayToTheResults(DriverRun()));
  const int driverSteps = Results().steps;
  EXPECT_EQ(BestTimes::Get(0), driverSteps);
  const LevelEndTimes& shown = *game->runtime().FindObjectOfType<LevelEndTimes>();
  EXPECT_TRUE(shown.newBest);
  EXPECT_EQ(shown.medal, Medal::Gold);
  const std::optional<ReplayFile> kept = BestRuns::Trusted(0);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(BestRuns::ResultNumber(*kept, "steps"), driverSteps);
  EXPECT_EQ(BestRuns::ResultNumber(*kept, "cookies"), 3);
  EXPECT_EQ(kept->scene, "0");
  const std::optional<std::string> keptText = BestRuns::FileText(0);

  ASSERT_TRUE(PlayToTheResults(SlowerRun()));
  EXPECT_EQ(Results().endReason, "gameOver");
  EXPECT_GT(Results().steps, driverSteps);
  EXPECT_EQ(BestTimes::Get(0), driverSteps);
  EXPECT_EQ(BestRuns::FileText(0), keptText);
  EXPECT_FALSE(game->runtime().FindObjectOfType<LevelEndTimes>()->newBest);
}

TEST_F(BestRunTest, TheTimeIsKeptAtTheFinishBeforeTheResultsScreenComesUp) {
  game = std::make_unique<HeadlessGame>(folder);
  game->runtime().LoadScene("0");
  for (const InputFrame& frame : DriverRun()) {
    game->input().Queue({frame});
    game->Frame();
    const auto* finished = game->runtime().FindObjectOfType<SharedData>();
    if (finished && finished->intData.contains("newBest")) break;
  }
  EXPECT_EQ(game->runtime().FindObjectOfType<LevelEndViewController>(), nullptr) << "still on the level";
  EXPECT_EQ(BestTimes::Get(0), game->runtime().FindObjectOfType<GameManager>()->totalSteps);
}

TEST_F(BestRunTest, TheGhostsPosesAreThoseOfTheRunItRacesFrameForFrame) {
  const std::vector<InputFrame> run = DriverRun();
  ASSERT_TRUE(PlayToTheResults(run));
  const std::vector<std::uint32_t> alone = RunRecorder::Current()->Run().checksums;

  // The same input against its own ghost: the ghost sits on the rover at every sample, and on the
  // line between two samples in the frame between them.
  int samplesCompared = 0;
  int between = 0;
  float worstBetween = 0;
  double sumBetween = 0;
  ASSERT_TRUE(PlayToTheResults(run, [&] {
    GhostRunner& ghost = Ghost();
    const RoverPoseRecorder& live = *ghost.recorder;
    if (ghost.parts.empty() || live.frame > ghost.track.sampleCount() * ghost.track.every) return;
    const Transform* liveParts[] = {&live.body->transform(), &live.frontWheel->transform(),
                                    &live.rearWheel->transform(), live.hero.Get()};
    for (int part = 0; part < RoverPoseRecorder::kPartCount; ++part) {
      const Transform& drawn = *ghost.parts[static_cast<std::size_t>(part)];
      const Transform& real = *liveParts[part];
      const TrackPose ghostAt = TrackPose::From(drawn.position(), 0);
      const TrackPose liveAt = TrackPose::From(real.position(), 0);
      const float turn = std::abs(DeltaAngle(ZAngleDegrees(drawn.rotation()), ZAngleDegrees(real.rotation())));
      if (live.frame % live.every == 0) {
        EXPECT_EQ(ghostAt, liveAt) << "frame " << live.frame << ", " << RoverPoseRecorder::PartName(part);
        EXPECT_LE(turn, 0.06f) << "frame " << live.frame << ", " << RoverPoseRecorder::PartName(part);
        ++samplesCompared;
      } else {
        const float off = glm::distance(drawn.position(), real.position());
        worstBetween = std::max(worstBetween, off);
        sumBetween += off;
        ++between;
      }
    }
  }));
  // Every other frame of a run of more than half a minute.
  EXPECT_GT(samplesCompared, RoverPoseRecorder::kPartCount * 900);
  // A bump inside the frame bends a path the straight line between samples leaves out.
  EXPECT_LT(worstBetween, 0.1f);
  EXPECT_LT(sumBetween / between, 0.005);
  // The ghost is pictures only: the run plays exactly as it did alone, and as it was recorded.
  EXPECT_EQ(RunRecorder::Current()->Run().checksums, alone);
  const std::vector<std::uint32_t> recorded =
      ReplayFile::Load(std::filesystem::path(CR_SOURCE_DIR) / "tests/replays/level0_driver.replay").checksums;
  ASSERT_LE(alone.size(), recorded.size());
  EXPECT_TRUE(std::equal(alone.begin(), alone.end(), recorded.begin()));
}

TEST_F(BestRunTest, TheSplitsAgainstTheGhostShowAtTheCheckpointsAndTheEnd) {
  ASSERT_TRUE(PlayToTheResults(DriverRun()));
  const int driverSteps = Results().steps;
  std::vector<std::string> shown;
  bool allRed = true;
  ASSERT_TRUE(PlayToTheResults(SlowerRun(), [&] {
    // Shown in this frame: it has its whole time to go.
    const auto* split = game->runtime().FindObjectOfType<SplitLabel>();
    if (!split || split->showing != split->shownFor) return;
    shown.push_back(split->label->text);
    allRed = allRed && split->label->color == split->behindColor;
  }));
  ASSERT_EQ(shown.size(), 4u) << "three checkpoints and the end";
  for (const std::string& text : shown) EXPECT_EQ(text.substr(0, 1), "+") << "behind all the way: " << text;
  EXPECT_EQ(shown.back(), SplitText(Results().steps - driverSteps));
  EXPECT_TRUE(allRed);
}

TEST_F(BestRunTest, RetryFromTheResultsScreenRacesTheGhostOfTheRunJustKept) {
  ASSERT_TRUE(PlayToTheResults(DriverRun()));
  game->runtime().FindObjectOfType<LevelEndViewController>()->RetryButtonTapped();
  for (int i = 0; i < 60 && game->runtime().FindObjectOfType<GhostRunner>() == nullptr; ++i) game->Frame();
  for (int i = 0; i < 30; ++i) game->Frame();
  GhostRunner& ghost = Ghost();
  ASSERT_EQ(ghost.parts.size(), 4u);
  EXPECT_EQ(ghost.track.poses, BestRuns::Trusted(0)->poses.poses);
  EXPECT_EQ(ghost.bestSteps, BestTimes::Get(0));
}

TEST_F(BestRunTest, WithTheGhostSwitchedOffALevelRunsAlone) {
  ASSERT_TRUE(PlayToTheResults(DriverRun()));
  PlayerSettings::SetGhost(false);
  game->runtime().LoadScene("0");
  game->Frame();
  EXPECT_TRUE(Ghost().parts.empty());
  EXPECT_EQ(GameObject::Find("Ghost.body"), nullptr);
  PlayerSettings::SetGhost(true);
}

TEST_F(BestRunTest, TheBestRunSurvivesAKillRightAfterTheResultsScreenCameUp) {
  const char verdict = RunThenKill([this] { return PlayToTheResults(DriverRun()) ? 'y' : 'n'; });
  ASSERT_EQ(verdict, 'y');
  // A fresh start on what the killed game left on disk.
  game = std::make_unique<HeadlessGame>(folder);
  const std::optional<ReplayFile> kept = BestRuns::Trusted(0);
  ASSERT_TRUE(kept.has_value());
  const std::optional<int> steps = BestRuns::ResultNumber(*kept, "steps");
  EXPECT_EQ(BestTimes::Get(0), steps);
  // And it is the run: played again, it ends the level in its time, through its checksums.
  // The run ends with the frame before the screen's first; the screen starts in the next.
  PlayToTheResults(kept->frames);
  game->Frame();
  EXPECT_EQ(Results().steps, steps);
  const std::vector<std::uint32_t> played = RunRecorder::Current()->Run().checksums;
  ASSERT_GE(played.size(), kept->checksums.size());
  for (std::size_t i = 0; i < kept->checksums.size(); ++i)
    EXPECT_EQ(played[i], kept->checksums[i]) << "second " << i + 1;
}

}  // namespace
}  // namespace cr::testing
