// Level 0 driven with the keyboard: the camera leads the rover by more as it speeds up, keeps it
// low on a tall portrait screen so that the road ahead rather than the ground below fills the
// view, and stops the moment the game is paused.
#include <gtest/gtest.h>

#include "engine/camera/camera_rig_2d.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/common/player_data.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/vehicle_physics.h"
#include "keyed_level_fixture.h"

namespace cr::testing {
namespace {

class CameraFramingTest : public KeyedLevelTest, public ::testing::WithParamInterface<Vec2> {
 protected:
  CameraFramingTest() {
    PlayerData record;
    record.seenGroundControlsTip = true;
    record.seenCollectiblesTip = true;
    record.seenAirControlsTip = true;
    Start("0", record, static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    Run(30);
  }

  GameManager& Manager() const { return *Hud().gameManager; }
  Camera& View() const { return *Camera::Current(); }
  /// The rover's place on the screen, 0..1 from the bottom-left.
  Vec2 RoverOnScreen() const {
    const Vec3 at = View().WorldToScreenPoint(Manager().vehiclePhysics->transform().position());
    return {at.x / static_cast<float>(Screen::width()), at.y / static_cast<float>(Screen::height())};
  }
};

TEST_P(CameraFramingTest, TheViewLeadsAtSpeedKeepsTheRoverLowAndStopsOnPause) {
  const Vec2 standing = RoverOnScreen();
  EXPECT_LT(standing.x, 0.42f) << "the road ahead shows more than the road behind";
  EXPECT_LT(standing.y, 0.4f) << "the rover sits low: more sky and road than ground under it";

  script.KeyDown(KeyCode::RightArrow);
  Run(240);
  const float speed = Manager().vehiclePhysics->GetVelocity().x;
  ASSERT_GT(speed, 8) << "the rover got going";
  CameraRig2D& rig = *View().GetComponent<CameraRig2D>();
  EXPECT_GT(rig.lookAhead(), 0.2f * View().HalfExtent(10).x) << "at speed the view leads further";
  EXPECT_LT(RoverOnScreen().x, standing.x - 0.05f);
  EXPECT_GT(RoverOnScreen().x, 0.08f) << "but not off the screen";

  script.KeyUp(KeyCode::RightArrow);
  script.KeyDown(KeyCode::Escape);
  Run(1);
  script.KeyUp(KeyCode::Escape);
  ASSERT_TRUE(Manager().IsPaused());
  const Vec3 paused = View().transform().position();
  const float size = View().orthographicSize;
  Run(90);
  EXPECT_EQ(View().transform().position(), paused) << "the camera stopped when the game did";
  EXPECT_EQ(View().orthographicSize, size) << "and so did its zoom";
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraFramingTest, ::testing::Values(Vec2(1280, 720), Vec2(720, 1280)),
                         [](const auto& param) { return param.param.x > param.param.y ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace cr::testing
