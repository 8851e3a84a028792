// The sounds the mechanism templates make, spawned as a level places them and worked by events.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/mechanisms/button_control.h"
#include "game/mechanisms/collapsing_platform_controller.h"
#include "game/mechanisms/lever_control.h"
#include "game/mechanisms/motion_sound.h"
#include "game/vehicle/meteor.h"
#include "interactables_fixture.h"

namespace cr::testing {
namespace {

using MechanismSoundsTest = InteractablesTest;

// Works each mechanism through its component instead of a collision or an event, and expects the
// sound right after the call, with no frame in between.
TEST_F(MechanismSoundsTest, ControlsSoundWhenTheyAreWorked) {
  struct Case {
    const char* mechanism;
    std::function<void(GameObject&)> work;
    const char* clip;
  };
  const Case cases[] = {
      {"Button", [](GameObject& root) { root.GetComponentInChildren<ButtonControl>()->Pressed(); }, "audio/button.wav"},
      {"Lever", [](GameObject& root) { root.GetComponent<LeverControl>()->PerformToggle(); }, "audio/lever.wav"},
      {"CollapsingPlatform", [](GameObject& root) { root.GetComponent<CollapsingPlatformController>()->MakeDynamic(); },
       "audio/collapse.wav"},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mechanism);
    // The assignment inside the position moves each mechanism 20 units on, to x = 20, 40 and 60,
    // so they do not touch.
    GameObject* root = runtime->Spawn(std::string("Mechanisms/") + c.mechanism, {x += 20, 0, 0});
    ASSERT_NE(root, nullptr);
    RunFrames(2);
    AudioSource* sound = root->GetComponentInChildren<AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->isPlaying()) << "silent until worked";
    c.work(*root);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->clip()->name(), c.clip);
  }
}

// Checks each loop at rest, shortly after the start and, where the part comes to a stop, once more
// at the end.
TEST_F(MechanismSoundsTest, MovingPartsSoundOnlyWhileTheyMove) {
  struct Case {
    const char* mechanism;
    const char* moving;  // the part carrying the loop
    float seconds;       // until it has come to rest, or -1 when it shuttles on
  };
  const Case cases[] = {
      {"Platform", "MovingPlatform/Platform", -1},
      {"PivotBridge", "PivotBridge/Deck", 6},
      {"TriggeredBridge", "TriggeredBridge/Deck", -1},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mechanism);
    GameObject* root = runtime->Spawn(std::string("Mechanisms/") + c.mechanism, {x += 40, 0, 0});
    ASSERT_NE(root, nullptr);
    RunSeconds(1);
    const std::string moving = c.moving;
    // The path starts with the root's name, but the search starts at the root itself, so the first
    // part is cut off: "PivotBridge/Deck" becomes "Deck".
    GameObject& part = root->transform().Find(moving.substr(moving.find('/') + 1))->gameObject();
    AudioSource& loop = *part.GetComponent<MotionSound>()->sound;
    EXPECT_FALSE(loop.isPlaying()) << "at rest it is quiet";
    Send(root->name, 1, root->name);
    RunSeconds(0.5f);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_GT(loop.volume(), 0.0f);
    // A part that shuttles on has no rest to wait for, so its case ends here.
    if (c.seconds < 0) continue;
    RunSeconds(c.seconds);
    EXPECT_FALSE(loop.isPlaying()) << "it came to rest";
  }
}

// The platform is started once and keeps moving; only the vehicle's distance changes between the
// cases.
TEST_F(MechanismSoundsTest, AMovingPartFarFromTheVehicleIsNotHeard) {
  GameObject& vehicle = GameObject::Create("Player");
  vehicle.tag = "Player";
  GameObject* platform = runtime->Spawn("Mechanisms/Platform", {0, 0, 0});
  Send(platform->name, 1, platform->name);
  struct Case {
    float distance;
    bool heard;
  };
  // The order matters: 100 comes between two near distances, so the last case shows that a loop
  // silenced by distance starts again when the vehicle returns.
  for (const Case c : {Case{5, true}, Case{100, false}, Case{10, true}}) {
    SCOPED_TRACE(c.distance);
    vehicle.transform().SetPosition({0, c.distance, 0});
    // Gives the sound a second to follow the new distance, since moving the vehicle alone plays or
    // stops nothing.
    RunSeconds(1);
    EXPECT_EQ(platform->transform().Find("Platform")->gameObject().GetComponent<AudioSource>()->isPlaying(), c.heard);
  }
}

// The meteor starts 20 units above the origin. The dive must sound as soon as the attack is
// ordered, the hit only once the attack is over.
TEST_F(MechanismSoundsTest, AMeteorWhooshesAsItDivesAndBoomsAsItHits) {
  GameObject* meteor = runtime->Spawn("Meteors/Meteor", {0, 20, 0});
  ASSERT_NE(meteor, nullptr);
  GameObject& target = GameObject::Create("Target");
  RunFrames(1);
  Meteor& rock = *meteor->GetComponent<Meteor>();
  rock.AttackPoint(target.transform(), 1.0f);
  EXPECT_TRUE(rock.diveSound->isPlaying());
  EXPECT_FALSE(rock.hitSound->isPlaying());
  // Waits at most 120 frames for the attack to end. FramesUntil gives -1 if it does not, so a
  // meteor that never arrives fails here and not only at the sound.
  EXPECT_NE(FramesUntil([&] { return rock.state != MeteorState::Attacking; }, 120), -1);
  EXPECT_TRUE(rock.hitSound->isPlaying());
}

}  // namespace
}  // namespace cr::testing
