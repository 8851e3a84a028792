// Each level is held to the difficulty its file states: what the plan-less probe drivers (gas only,
// the autopilot without a plan, gas with a let-go now and then) make of it. Across the campaign
// the stated outcomes keep to the curve: from level 1 on gas alone never finishes and the skill
// cookie is out of reach of gas and let-go; the naive autopilot falls short in nearly every level
// from 2 on.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "app/probe_driver.h"
#include "engine/core/game_object.h"
#include "game/level/level_probes.h"
#include "headless_game.h"
#include "level_drive.h"

namespace cr::testing {
namespace {

constexpr int kLevels = 12;
constexpr DriveLimits kProbeLimits{.seconds = 300, .stallSeconds = 20};

/// What a level's file states.
struct Stated {
  ProbeOutcome gas;
  ProbeOutcome autopilot;
  ProbeOutcome gasAndRelease;
  std::string skillCookie;
};

std::filesystem::path DataFolder(const std::string& run) {
  return std::filesystem::path(CR_BINARY_DIR) / "tests/probe_data" / run;
}

std::optional<Stated> ReadStated(int level) {
  HeadlessGame game(DataFolder("read" + std::to_string(level)));
  game.runtime().LoadScene(std::to_string(level));
  const LevelProbes* probes = game.runtime().FindObjectOfType<LevelProbes>();
  if (!probes) return std::nullopt;
  return Stated{probes->gas, probes->autopilot, probes->gasAndRelease,
                probes->skillCookie ? probes->skillCookie->name : std::string()};
}

std::string Describe(const ProbeOutcome& outcome) {
  return (outcome.finishes ? "finishes with " + std::to_string(outcome.cookies) + " cookies" : std::string("fails")) +
         (outcome.skillCookie ? ", the skill cookie taken" : ", the skill cookie missed");
}

bool FallsShort(const ProbeOutcome& outcome) { return !outcome.finishes || outcome.cookies < 3; }

class LevelProbesTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelProbesTest, EachProbeDriverMakesOfTheLevelWhatItsFileStates) {
  const int level = GetParam();
  const std::optional<Stated> stated = ReadStated(level);
  ASSERT_TRUE(stated) << "level " << level << " states no LevelProbes on its game controller";
  ASSERT_FALSE(stated->skillCookie.empty()) << "the skill cookie is named";

  struct Probe {
    const char* name;
    std::unique_ptr<InputSource> driver;
    ProbeOutcome stated;
  };
  Probe probes[] = {
      {"gas", std::make_unique<ProbeDriver>(ProbeDriver::Kind::Gas), stated->gas},
      {"autopilot", std::make_unique<Autopilot>(), stated->autopilot},
      {"gas-release", std::make_unique<ProbeDriver>(ProbeDriver::Kind::GasAndRelease), stated->gasAndRelease}};
  for (Probe& probe : probes) {
    const std::string run = std::string(probe.name) + std::to_string(level);
    const LevelDrive drive = DriveLevel(level, *probe.driver, DataFolder(run), kProbeLimits);
    const bool finished = drive.end == LevelDrive::End::Finished;
    const std::string what = std::string(probe.name) + " " + drive.Describe() + "; stated: " + Describe(probe.stated);
    // Printed for a level designer writing the statement, as well as on failure.
    std::printf("level %d: %s\n", level, what.c_str());
    EXPECT_EQ(finished, probe.stated.finishes) << what;
    if (finished && probe.stated.finishes) {
      EXPECT_EQ(static_cast<int>(drive.cookies.size()), probe.stated.cookies) << what;
    }
    EXPECT_EQ(drive.took(stated->skillCookie), probe.stated.skillCookie) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelProbesTest, ::testing::Range(0, kLevels),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return "level" + std::to_string(level.param);
                         });

// The campaign's curve, over what the level files state (each level's own test holds it to that).
TEST(Campaign, TheStatedProbeOutcomesRiseWithTheLevels) {
  int naiveFallsShort = 0;
  for (int level = 0; level < kLevels; ++level) {
    const std::optional<Stated> stated = ReadStated(level);
    ASSERT_TRUE(stated) << "level " << level;
    if (level >= 1) {
      EXPECT_FALSE(stated->gas.finishes) << "level " << level << ": gas alone finishes";
      EXPECT_FALSE(stated->gasAndRelease.skillCookie) << "level " << level << ": gas and let-go take the skill cookie";
    }
    if (level >= 2 && FallsShort(stated->autopilot)) ++naiveFallsShort;
  }
  EXPECT_GE(naiveFallsShort, 9) << "of levels 2-11, the plan-less autopilot falls short in only " << naiveFallsShort;
}

}  // namespace
}  // namespace cr::testing
