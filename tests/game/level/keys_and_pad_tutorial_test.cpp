// Level 0 with the real HUD template, driven only by keys or only by a pad: the ground-control
// tutorial moves on and is saved exactly as with the on-screen controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "engine/ui/button.h"
#include "game/common/local_player.h"
#include "game/common/player_data.h"
#include "game/level/hud.h"
#include "game/vehicle/vehicle_physics.h"
#include "game_fixture.h"

namespace cr::testing {
namespace {

class KeysAndPadTutorialTest : public GameTest {
 protected:
  KeysAndPadTutorialTest() {
    runtime->AddModule(input);
    runtime->AddModule(physics);
    Screen::SetSize(1280, 720);
    Localisation::SetCurrent(
        std::make_unique<Localisation>(CR_SOURCE_DIR "/assets/localisation/strings.json", "English"));
    LocalPlayer store;
    store.SetPlayerData(PlayerData{});
    store.Save();
    runtime->LoadScene("0");
  }
  ~KeysAndPadTutorialTest() override { Localisation::SetCurrent(nullptr); }

  HUD* Hud() const { return runtime->FindObjectOfType<HUD>(); }
  Animator* Tips() const {
    HUD* hud = Hud();
    return hud && hud->mobileControlTips ? hud->mobileControlTips->GetComponent<Animator>() : nullptr;
  }
  bool InState(const char* state) const { return Tips() && Tips()->currentStateName() == state; }

  PhysicsWorld physics;
  ScriptedInput script;
  InputModule input{script};
};

/// One way of holding the two pedals without touching the screen.
struct Player {
  const char* name;
  void (*gas)(ScriptedInput&, bool down);
  void (*brake)(ScriptedInput&, bool down);
};

const Player kPlayers[] = {
    {"keyboard",
     [](ScriptedInput& s, bool down) { down ? s.KeyDown(KeyCode::RightArrow) : s.KeyUp(KeyCode::RightArrow); },
     [](ScriptedInput& s, bool down) { down ? s.KeyDown(KeyCode::LeftArrow) : s.KeyUp(KeyCode::LeftArrow); }},
    {"pad", [](ScriptedInput& s, bool down) { s.GamepadAxisMoved(GamepadAxis::RightTrigger, down ? 1.0f : 0.0f); },
     [](ScriptedInput& s, bool down) { s.GamepadAxisMoved(GamepadAxis::LeftTrigger, down ? 1.0f : 0.0f); }},
};

class KeysAndPadTutorial : public KeysAndPadTutorialTest, public ::testing::WithParamInterface<Player> {};

TEST_P(KeysAndPadTutorial, FinishesTheTutorialAndSavesIt) {
  const Player& player = GetParam();
  ASSERT_TRUE(RunUntil([&] { return InState("GasPrompt"); }, 120)) << "level 0 shows the tutorial on a fresh record";
  HUD& hud = *Hud();
  VehiclePhysics& vehicle = *hud.vehicleController;

  player.gas(script, true);
  RunUntil([] { return false; }, 30);
  EXPECT_TRUE(vehicle.UserControlGas());
  EXPECT_TRUE(vehicle.MissionStarted()) << "the first push starts the level";
  EXPECT_GT(hud.gasButton->pressCount(), 0) << "the on-screen pedal shows pressed";
  EXPECT_EQ(hud.gasButton->StateColor(), hud.gasButton->pressedColor);
  EXPECT_TRUE(InState("BrakePrompt"));
  player.gas(script, false);
  RunUntil([] { return false; }, 2);
  EXPECT_FALSE(vehicle.UserControlGas());
  EXPECT_EQ(hud.gasButton->pressCount(), 0);

  player.brake(script, true);
  RunUntil([] { return false; }, 2);
  EXPECT_TRUE(vehicle.UserControlBrake());
  EXPECT_EQ(hud.brakeButton->StateColor(), hud.brakeButton->pressedColor);
  player.brake(script, false);
  EXPECT_FALSE(Preferences::Current().HasKey("gcflag") && Preferences::Current().GetInt("gcflag") == 1)
      << "saved only when the brake animation ends";
  ASSERT_TRUE(RunUntil([&] { return !hud.mobileControlTips->activeSelf(); }, 120));
  EXPECT_EQ(Preferences::Current().GetInt("gcflag"), 1);
  EXPECT_FALSE(vehicle.UserControlBrake());
}

INSTANTIATE_TEST_SUITE_P(Level0, KeysAndPadTutorial, ::testing::ValuesIn(kPlayers),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cr::testing
