// No level can be neither won nor lost: drivers pressing gas, brake, both or nothing at random and
// tapping recovery when it is offered always reach a result, the end or a loss, in bounded time.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/probe_driver.h"
#include "level_drive.h"

namespace cr::testing {
namespace {

constexpr int kLevels = 12;
constexpr int kSeeds = 16;
constexpr DriveLimits kLimits{.seconds = 360};

class LevelRandomDriversTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelRandomDriversTest, EveryRunEndsWithAResult) {
  const int level = GetParam();
  for (int seed = 1; seed <= kSeeds; ++seed) {
    ProbeDriver driver(ProbeDriver::Kind::Random, static_cast<std::uint64_t>(seed));
    const std::string run = "random" + std::to_string(level) + "_" + std::to_string(seed);
    const LevelDrive drive =
        DriveLevel(level, driver, std::filesystem::path(CR_BINARY_DIR) / "tests/probe_data" / run, kLimits);
    EXPECT_TRUE(drive.end == LevelDrive::End::Finished || drive.end == LevelDrive::End::Lost)
        << "seed " << seed << ": " << drive.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRandomDriversTest, ::testing::Range(0, kLevels),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return "level" + std::to_string(level.param);
                         });

}  // namespace
}  // namespace cr::testing
