// Tips that levels teach by their layout: level 0's billboard before the first jump records the air tip
// once the vehicle passes it.
#include "engine/core/transform.h"
#include "game/common/local_player.h"
#include "game/level/hud.h"
#include "game/vehicle/vehicle_physics.h"
#include "vehicle_fixture.h"

namespace cr::testing {
namespace {

class LevelTutorialTest : public VehicleTest {
 protected:
  bool AirTipSeen() const {
    LocalPlayer player;
    player.Load();
    return player.GetPlayerData() && player.GetPlayerData()->seenAirControlsTip;
  }
};

TEST_F(LevelTutorialTest, PassingTheBillboardInLevel0RecordsTheAirTip) {
  LoadLevel("0");
  RunFrames(1);
  hud().GasDown();
  RunSeconds(4.0f);
  ASSERT_LT(vehicle().transform().position().x, 120.0f) << "still before the billboard";
  EXPECT_FALSE(AirTipSeen());
  RunSeconds(5.0f);
  ASSERT_GT(vehicle().transform().position().x, 140.0f) << "past the billboard";
  EXPECT_TRUE(AirTipSeen());
}

}  // namespace
}  // namespace cr::testing
