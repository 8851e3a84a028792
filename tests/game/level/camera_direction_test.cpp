/*
 * Checks the two ways a level directs its camera: zones that add or remove camera rig targets when
 * the vehicle enters them, and switches that queue cinematic stops. The zone tests place the
 * vehicle and run frames so that physics reports the entry. The cinematic tests message the
 * handler directly, then advance time and watch the vehicle, the camera and the list of stops.
 * Their durations add up within a test: about a second of waiting, a second of gliding in, a
 * second of hold, then the way back.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "collectibles_fixture.h"
#include "engine/camera/camera_cinematics_2d.h"
#include "engine/camera/camera_rig_2d.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/level/camera_target_director.h"
#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/level/level_cinematics_handler.h"
#include "game/mechanisms/interactable_object_meta_data.h"
#include "game/vehicle/vehicle_physics.h"
#include "vehicle_probe.h"

namespace cr::testing {
namespace {

class CameraDirectionTest : public CollectiblesTest {
 protected:
  /// A tall zone across the road at `x`.
  CameraTargetDirector& Zone(float x, std::vector<ObjectRef<Transform>> targets, DirectorMode mode) {
    GameObject& zone = GameObject::Create("CameraZone");
    zone.transform().SetPosition({x, 3, 0});
    auto& trigger = zone.AddComponent<BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = {2, 8};
    auto& director = zone.AddComponent<CameraTargetDirector>();
    // The director is filled in only after it is added, so no frame may run before this function
    // returns. Call StartLevel first, as the zone needs a level to belong to.
    director.targetsToFocus = std::move(targets);
    director.mode = mode;
    return director;
  }
  // Matches by address and gives null when the rig does not follow `target`. The result points
  // into the rig's list, so look it up again after targets change.
  const CameraTarget* FindTarget(const Transform& target) const {
    for (const CameraTarget& t : rig().targets())
      if (t.target == &target) return &t;
    return nullptr;
  }
};

TEST_F(CameraDirectionTest, ZoneFiresOnceForTheWholeVehicleAndAgainNever) {
  StartLevel();
  CameraTargetDirector& zone = Zone(10, {&landmark().transform()}, DirectorMode::enable);
  // Zone never sets the manager, and no frame has run since, so the director found it by itself
  // while being added.
  ASSERT_EQ(zone.gameManager.Get(), &manager());
  PlaceVehicleAt(10);  // body, wheels and hero all enter in one step
  RunFrames(2);
  EXPECT_TRUE(zone.hasTriggered);
  const CameraTarget* added = FindTarget(landmark().transform());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->horizontalInfluence, 0.5f);
  EXPECT_EQ(added->verticalInfluence, 0.5f);
  EXPECT_EQ(added->fadeDuration, 0.5f);
  EXPECT_EQ(rig().targets().size(), 2u) << "the vehicle keeps its own target";

  // Taking the landmark out by hand makes a second firing visible, since it would put the target
  // back. The stop at 30 takes the vehicle out of the zone, so the return to 10 is a new entry.
  rig().RemoveCameraTarget(landmark().transform());
  PlaceVehicleAt(30);
  RunFrames(2);
  PlaceVehicleAt(10);
  RunFrames(2);
  EXPECT_EQ(FindTarget(landmark().transform()), nullptr) << "a second entry does nothing";
}

TEST_F(CameraDirectionTest, DisableZoneRemovesAtOnceAndAnEmptyZoneOnlyMarksItself) {
  StartLevel();
  // Added directly, so that the disable zone at 20 has something to remove while the empty zone at
  // 10 has nothing to add.
  rig().AddCameraTarget(landmark().transform(), 0.5f, 0.5f, 0.5f);
  CameraTargetDirector& empty = Zone(10, {}, DirectorMode::enable);
  Zone(20, {&landmark().transform()}, DirectorMode::disable);

  PlaceVehicleAt(10);
  RunFrames(2);
  EXPECT_TRUE(empty.hasTriggered);
  EXPECT_EQ(rig().targets().size(), 2u);
  PlaceVehicleAt(20);
  // One frame is shorter than the half-second fade the target was added with, so removal cannot be
  // waiting for a fade.
  RunFrames(1);
  EXPECT_EQ(FindTarget(landmark().transform()), nullptr);
  EXPECT_EQ(rig().targets().size(), 1u);
}

class CinematicsTest : public CameraDirectionTest {
 protected:
  void SetUp() override {
    StartLevel();
    firstSwitch = &GameObject::Create("FirstSwitch");
    secondSwitch = &GameObject::Create("SecondSwitch");
    otherLandmark = &GameObject::Create("OtherLandmark");
    otherLandmark->transform().SetPosition({-30, 8, 0});
    GameObject& handlerObject = GameObject::Create("CinematicsHandler");
    handler = &handlerObject.AddComponent<LevelCinematicsHandler>();
    handler->gameManager = &manager();
    // Triggers and targets pair up by index: the first switch shows the landmark, the second the
    // other one. Keep both lists in the same order.
    handler->triggers = {firstSwitch, secondSwitch};
    handler->targets = {&landmark(), otherLandmark};
    RunFrames(1);
    // Driving, with the clock running.
    manager().VehicleInputTriggered();
    // The gas stays down from here on, so the vehicle has speed to lose when a sequence freezes it
    // and to regain afterwards.
    hud().GasDown();
    RunSeconds(1);
  }
  // Stands in for a mechanism changing state, with 1 for pressed and 0 for released. The handler
  // is reached by message name, so the string must match its method.
  void Switch(GameObject& sender, int value) {
    InteractableObjectMetaData record;
    record.Init(sender, value);
    handler->gameObject().SendMessage("DidReceiveTriggerWithParams", record);
  }

  GameObject* firstSwitch = nullptr;
  GameObject* secondSwitch = nullptr;
  GameObject* otherLandmark = nullptr;
  LevelCinematicsHandler* handler = nullptr;
};

TEST_F(CinematicsTest, PressPlaysOnceFreezingTheVehicleWhileTheClockRuns) {
  ASSERT_GT(body().velocity().x, 1.0f);
  Switch(*firstSwitch, 1);
  Switch(*firstSwitch, 0);
  Switch(*firstSwitch, 1);
  // Two presses with a release between them still leave a single stop.
  ASSERT_EQ(cinematics().cinematicTargets.size(), 1u);
  EXPECT_EQ(cinematics().cinematicTargets[0].target.Get(), &landmark().transform());
  EXPECT_EQ(cinematics().cinematicTargets[0].easing, EaseType::EaseOut);

  // 0.9 s and then 0.2 s bracket the one-second wait: still driving at 0.9, frozen by 1.1.
  RunSeconds(0.9f);
  EXPECT_FALSE(vehicle().IsPaused()) << "the sequence waits a second";
  RunSeconds(0.2f);
  EXPECT_TRUE(vehicle().IsPaused());
  EXPECT_TRUE(cinematics().IsPlaying());
  EXPECT_FALSE(manager().isPaused) << "a cinematic is not a pause";
  const float clock = manager().totalTime;
  const Vec3 frozenAt = vehicle().transform().position();
  // The speed is put aside at the freeze; the drive on after the sequence depends on it.
  EXPECT_GT(VehicleProbe{vehicle()}.lastKnownVelocities()[0].x, 1.0f);

  RunSeconds(1.5f);  // glide in (1 s) and half the hold
  // The 0.1 s of slack under the 1.5 s run allows for frame rounding; a clock stopped by the
  // cinematic would gain nothing.
  EXPECT_GT(manager().totalTime, clock + 1.4f) << "the level clock keeps counting";
  EXPECT_NEAR(glm::distance(vehicle().transform().position(), frozenAt), 0.0f, 1e-4f);
  EXPECT_NEAR(Camera::Current()->transform().position().x, landmark().transform().position().x, 1e-3f);
  EXPECT_NEAR(Camera::Current()->transform().position().y, landmark().transform().position().y, 1e-3f);

  RunSeconds(1.6f);  // the rest of the hold and the way back
  EXPECT_FALSE(cinematics().IsPlaying());
  EXPECT_FALSE(vehicle().IsPaused());
  EXPECT_TRUE(cinematics().cinematicTargets.empty()) << "completion removes the first stop";
  EXPECT_GT(body().velocity().x, 1.0f) << "the vehicle drives on with its saved speed";

  // The list is empty again, so a replay would have room to start. Two seconds outlast the initial
  // wait, so it would have frozen the vehicle by the check.
  Switch(*firstSwitch, 1);
  RunSeconds(2);
  EXPECT_FALSE(vehicle().IsPaused());
  EXPECT_TRUE(cinematics().cinematicTargets.empty()) << "each switch plays once per level";
}

TEST_F(CinematicsTest, PauseMenuDuringASequenceUnfreezesAndTheCompletionOnlyRemovesTheStop) {
  Switch(*firstSwitch, 1);
  RunSeconds(1.5f);
  ASSERT_TRUE(vehicle().IsPaused());
  manager().Pause();
  // Resuming frees the vehicle although the sequence, half a second into its glide, has not
  // finished. Its end, within the next 3 s, must not freeze the vehicle again.
  manager().Resume();
  EXPECT_FALSE(vehicle().IsPaused());
  RunSeconds(3);
  EXPECT_FALSE(cinematics().IsPlaying());
  EXPECT_FALSE(vehicle().IsPaused());
  EXPECT_TRUE(cinematics().cinematicTargets.empty());
}

TEST_F(CinematicsTest, TwoSwitchesEachPlayTheirOwnSequenceAndUnlistedSendersPlayNone) {
  GameObject& stranger = GameObject::Create("Stranger");
  Switch(stranger, 1);
  EXPECT_TRUE(cinematics().cinematicTargets.empty());

  Switch(*firstSwitch, 1);
  RunSeconds(1.5f);
  ASSERT_TRUE(cinematics().IsPlaying());
  Switch(*secondSwitch, 1);
  ASSERT_EQ(cinematics().cinematicTargets.size(), 2u);
  // The running sequence keeps to its one stop; the second plays right after it ends.
  RunSeconds(2.6f);
  // At about 4.1 s after the first press its stop is gone and only the second switch's remains,
  // already playing, so stops leave the list from the front.
  ASSERT_EQ(cinematics().cinematicTargets.size(), 1u);
  EXPECT_EQ(cinematics().cinematicTargets[0].target.Get(), &otherLandmark->transform());
  EXPECT_TRUE(cinematics().IsPlaying());
  RunSeconds(3.5f);
  EXPECT_FALSE(cinematics().IsPlaying());
  EXPECT_TRUE(cinematics().cinematicTargets.empty());
}

}  // namespace
}  // namespace cr::testing
