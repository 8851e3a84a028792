// Level 0 with the real HUD template, driven only by keys or only by a pad: the ground-control
// tutorial moves on and is saved exactly as with the on-screen controls.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/services/preferences.h"
#include "engine/ui/button.h"
#include "game/common/player_data.h"
#include "game/level/hud.h"
#include "game/vehicle/vehicle_physics.h"
#include "keyed_level_fixture.h"

namespace cr::testing {
namespace {

class KeysAndPadTutorialTest : public KeyedLevelTest {
 protected:
  // Level 0 is started before any test body runs, so the tests only have to wait for the tutorial
  // to appear.
  KeysAndPadTutorialTest() { Start("0"); }

  // Looked up anew on each call and null until both the HUD and its tips exist. InState then
  // answers false, which lets RunUntil poll it from the first frame.
  Animator* Tips() const {
    // Asked from the first frame on, before the level has spawned its HUD.
    const HUD* hud = runtime->FindObjectOfType<HUD>();
    return hud && hud->mobileControlTips ? hud->mobileControlTips->GetComponent<Animator>() : nullptr;
  }
  bool InState(const char* state) const { return Tips() && Tips()->currentStateName() == state; }
};

/// One way of holding the two pedals without touching the screen.
struct Player {
  const char* name;
  // Plain function pointers cannot carry captures, so the input script is handed in as an
  // argument.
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
  HUD& hud = Hud();
  VehiclePhysics& vehicle = *hud.vehicleController;

  player.gas(script, true);
  // The condition never holds, so this simply runs all 30 frames.
  RunUntil([] { return false; }, 30);
  EXPECT_TRUE(vehicle.UserControlGas());
  EXPECT_TRUE(vehicle.MissionStarted()) << "the first push starts the level";
  // Keys and pad press the on-screen button itself, so its press count and colour change as they
  // would under a finger.
  EXPECT_GT(hud.gasButton->pressCount(), 0) << "the on-screen pedal shows pressed";
  EXPECT_EQ(hud.gasButton->StateColor(), hud.gasButton->pressedColor);
  // The prompt moves on while the gas is still held; it does not wait for the release.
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
  // Passes if the flag is absent or holds anything but 1, so a fresh record may already contain
  // the key.
  EXPECT_FALSE(Preferences::Current().HasKey("gcflag") && Preferences::Current().GetInt("gcflag") == 1)
      << "saved only when the brake animation ends";
  // The tips hide when the brake animation ends, which is also when the flag is saved, so waiting
  // for one allows the other to be checked.
  ASSERT_TRUE(RunUntil([&] { return !hud.mobileControlTips->activeSelf(); }, 120));
  EXPECT_EQ(Preferences::Current().GetInt("gcflag"), 1);
  EXPECT_FALSE(vehicle.UserControlBrake());
}

// Names each case after its player, so a failure says whether the keyboard or the pad broke.
INSTANTIATE_TEST_SUITE_P(Level0, KeysAndPadTutorial, ::testing::ValuesIn(kPlayers),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace cr::testing
