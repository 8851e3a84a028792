// Level 5 under its meteors (started over the roofs by the spawner's Animator), paused with the Back
// key: no meteor moves or is launched until the game resumes, and then they go on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "game/common/player_data.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/meteor.h"
#include "keyed_level_fixture.h"

namespace cr::testing {
namespace {

class PauseHoldsMeteorsTest : public KeyedLevelTest {
 protected:
  PauseHoldsMeteorsTest() {
    PlayerData record;
    record.levelProgress.assign(PlayerData::kLevelCount, 0);
    Start("5", record);
    Run(30);
  }

  /// Where every meteor is, and whether it is idle.
  std::vector<std::pair<Vec3, bool>> Sky() const {
    std::vector<std::pair<Vec3, bool>> sky;
    for (const Meteor* meteor : runtime->FindObjectsOfType<Meteor>())
      sky.emplace_back(meteor->transform().position(), meteor->isIdle());
    return sky;
  }
  static int InTheAir(const std::vector<std::pair<Vec3, bool>>& sky) {
    int count = 0;
    for (const auto& [at, idle] : sky) count += idle ? 0 : 1;
    return count;
  }
};

TEST_F(PauseHoldsMeteorsTest, NothingFallsWhileTheGameIsPaused) {
  script.KeyDown(KeyCode::RightArrow);
  // The shower starts over the roofs, past the first elevator ride.
  ASSERT_TRUE(RunUntil([&] { return InTheAir(Sky()) > 0; }, 60 * 40)) << "a meteor dives";
  script.KeyUp(KeyCode::RightArrow);
  Press(KeyCode::Escape);
  ASSERT_TRUE(Hud().gameManager->IsPaused());
  const auto paused = Sky();
  Run(60 * 8);  // longer than the shower's launch cycle
  EXPECT_EQ(Sky(), paused) << "meteors in the air stay put and none is launched";
  Press(KeyCode::Escape);
  Run(60);
  EXPECT_NE(Sky(), paused) << "and they go on after the pause";
}

}  // namespace
}  // namespace cr::testing
