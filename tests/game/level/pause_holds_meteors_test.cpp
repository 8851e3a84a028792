// Level 5 under its meteor shower, paused with the Back key: no meteor moves or is launched until
// the game resumes, and then they go on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/services/localisation.h"
#include "game/common/local_player.h"
#include "game/common/player_data.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/meteor.h"
#include "game_fixture.h"

namespace cr::testing {
namespace {

class PauseHoldsMeteorsTest : public GameTest {
 protected:
  PauseHoldsMeteorsTest() {
    runtime->AddModule(input);
    runtime->AddModule(physics);
    Screen::SetSize(1280, 720);
    Localisation::SetCurrent(
        std::make_unique<Localisation>(CR_SOURCE_DIR "/assets/localisation/strings.json", "English"));
    LocalPlayer store;
    PlayerData record;
    record.levelProgress.assign(PlayerData::kLevelCount, 0);
    store.SetPlayerData(record);
    store.Save();
    runtime->LoadScene("5");
    Run(30);
  }
  ~PauseHoldsMeteorsTest() override { Localisation::SetCurrent(nullptr); }

  void Run(int frames) {
    RunUntil([] { return false; }, frames);
  }
  void Press(KeyCode key) {
    script.KeyDown(key);
    Run(1);
    script.KeyUp(key);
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

  PhysicsWorld physics;
  ScriptedInput script;
  InputModule input{script};
};

TEST_F(PauseHoldsMeteorsTest, NothingFallsWhileTheGameIsPaused) {
  script.KeyDown(KeyCode::RightArrow);
  ASSERT_TRUE(RunUntil([&] { return InTheAir(Sky()) > 0; }, 60 * 20)) << "a meteor dives";
  script.KeyUp(KeyCode::RightArrow);
  Press(KeyCode::Escape);
  ASSERT_TRUE(runtime->FindObjectOfType<HUD>()->gameManager->IsPaused());
  const auto paused = Sky();
  Run(60 * 8);  // longer than the shower's launch cycle
  EXPECT_EQ(Sky(), paused) << "meteors in the air stay put and none is launched";
  Press(KeyCode::Escape);
  Run(60);
  EXPECT_NE(Sky(), paused) << "and they go on after the pause";
}

}  // namespace
}  // namespace cr::testing
