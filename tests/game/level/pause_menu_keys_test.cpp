// Level 1 with the real HUD and settings templates, played with the keyboard only: the keys stay
// inside the front-most panel, and the pedals are let go while the game is paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/common/player_data.h"
#include "game/common/settings_panel.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/vehicle/vehicle_physics.h"
#include "keyed_level_fixture.h"

namespace cr::testing {
namespace {

class PauseMenuKeysTest : public KeyedLevelTest {
 protected:
  PauseMenuKeysTest() {
    Start("1");
    Run(30);
  }
  GameManager& Manager() const { return *Hud().gameManager; }
  std::string Selected() const {
    const GameObject* selected = EventSystem::current()->currentSelectedGameObject();
    return selected ? selected->name : "";
  }
};

TEST_F(PauseMenuKeysTest, DrivingWithTheArrowKeysHighlightsNoControl) {
  for (KeyCode pedal : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::RightArrow}) {
    script.KeyDown(pedal);
    Run(20);
    script.KeyUp(pedal);
    Run(2);
  }
  EXPECT_EQ(Selected(), "") << "the pedals and the pause button have keys of their own";
  Press(KeyCode::Escape);
  EXPECT_EQ(Selected(), "ResumeButton") << "and the pause menu still takes the keys";
}

TEST_F(PauseMenuKeysTest, TheSettingsOpenedFromThePauseMenuKeepTheArrowKeys) {
  Press(KeyCode::Escape);
  ASSERT_TRUE(Manager().IsPaused());
  EXPECT_EQ(Selected(), "ResumeButton");
  Press(KeyCode::UpArrow);
  EXPECT_EQ(Selected(), "SettingsButton");
  Press(KeyCode::Return);
  SettingsPanel& settings = *Hud().settingsPanel;
  ASSERT_TRUE(settings.isOpen());
  // The rows of the panel; the pause menu's buttons lie behind its dim.
  const KeyCode keys[] = {KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::RightArrow};
  for (KeyCode key : keys) {
    Press(key);
    const GameObject* selected = EventSystem::current()->currentSelectedGameObject();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->transform().parent()->gameObject().name, "Box")
        << "key " << static_cast<int>(key) << " reached " << selected->name;
  }
  Press(KeyCode::Return);
  Run(30);
  EXPECT_EQ(std::count(sceneLog.begin(), sceneLog.end(), "1"), 1) << "the level was not restarted";
  EXPECT_EQ(std::count(sceneLog.begin(), sceneLog.end(), "MainMenu"), 0) << "nor left";
  EXPECT_TRUE(settings.isOpen());
  EXPECT_TRUE(Manager().IsPaused());
}

TEST_F(PauseMenuKeysTest, PedalsHeldThroughThePauseStartNothingUntilItCloses) {
  VehiclePhysics& vehicle = *Hud().vehicleController;
  Press(KeyCode::Escape);
  ASSERT_TRUE(Manager().IsPaused());
  // Three seconds of the gas key and the brake key, as the menu's arrows.
  script.KeyDown(KeyCode::RightArrow);
  Run(90);
  script.KeyUp(KeyCode::RightArrow);
  script.KeyDown(KeyCode::LeftArrow);
  Run(90);
  script.KeyUp(KeyCode::LeftArrow);
  Run(1);
  EXPECT_FALSE(vehicle.MissionStarted()) << "the start gate stays shut";
  EXPECT_FALSE(Manager().gameStarted);
  EXPECT_FLOAT_EQ(Manager().totalTime, 0) << "the clock does not run";
  EXPECT_EQ(Hud().gasButton->pressCount(), 0);
  EXPECT_EQ(Hud().brakeButton->pressCount(), 0);

  // Gas held when the menu opens is let go at once, and taken up again after it closes.
  Press(KeyCode::Escape);
  script.KeyDown(KeyCode::RightArrow);
  Run(10);
  ASSERT_TRUE(vehicle.UserControlGas());
  script.KeyDown(KeyCode::Escape);
  Run(1);
  script.KeyUp(KeyCode::Escape);
  EXPECT_TRUE(Manager().IsPaused());
  EXPECT_FALSE(vehicle.UserControlGas()) << "the pause lets the gas go in its own frame";
  const float clock = Manager().totalTime;
  Run(60);
  EXPECT_FLOAT_EQ(Manager().totalTime, clock);
  Press(KeyCode::Escape);
  Run(2);
  EXPECT_TRUE(vehicle.UserControlGas()) << "the key still held drives on after the resume";
  script.KeyUp(KeyCode::RightArrow);
}

}  // namespace
}  // namespace cr::testing
