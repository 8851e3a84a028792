// Tips that levels teach by their layout: level 1's sign before the first ramp records the air tip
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

TEST_F(LevelTutorialTest, PassingTheSignInLevel1RecordsTheAirTip) {
  LoadLevel("1");
  RunFrames(1);
  hud().GasDown();
  RunSeconds(1.5f);
  ASSERT_LT(vehicle().transform().position().x, 50.0f) << "still before the sign";
  EXPECT_FALSE(AirTipSeen());
  RunSeconds(3.0f);
  ASSERT_GT(vehicle().transform().position().x, 60.0f) << "past the sign";
  EXPECT_TRUE(AirTipSeen());
}

}  // namespace
}  // namespace cr::testing
