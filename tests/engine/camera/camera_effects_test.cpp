/*
 * Drives a camera through shakes and cinematics frame by frame and checks where it is along the
 * way and where it ends. The rig holds the camera on a still anchor, so any movement comes from
 * the effect under test. Tests record the resting position or zoom first, run frames of 1/60 s up
 * to chosen moments, and finally expect the camera back where the rig holds it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_types.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera_cinematics_2d.h"
#include "engine/camera/camera_rig_2d.h"
#include "engine/camera/camera_shake_2d.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"

namespace cr::testing {
namespace {

/// A camera following a still point at the origin, with cinematics and shake, and no level.
class CameraEffectsTest : public ::testing::Test {
 protected:
  // The last two frames let the rig take up its target, so each test starts with the camera at
  // rest.
  CameraEffectsTest() {
    RegisterAnimTypes(TypeRegistry::Current());
    cameraObject.transform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<Camera>();
    rig = &cameraObject.AddComponent<CameraRig2D>();
    cinematics = &cameraObject.AddComponent<CameraCinematics2D>();
    shake = &cameraObject.AddComponent<CameraShake2D>();
    rig->AddCameraTarget(anchor.transform());
    RunFrames(2);
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) runtime.Frame(1.0 / 60.0);
  }
  Vec3 CameraPosition() const { return cameraObject.transform().position(); }

  // Declared before the objects because members are initialised in this order, and
  // GameObject::Create needs a runtime to exist.
  Runtime runtime{RuntimeOptions{}};
  GameObject& anchor = GameObject::Create("Anchor");
  GameObject& cameraObject = GameObject::Create("Camera");
  Camera* camera = nullptr;
  CameraRig2D* rig = nullptr;
  CameraCinematics2D* cinematics = nullptr;
  CameraShake2D* shake = nullptr;
};

TEST_F(CameraEffectsTest, OneOffShakeMovesTheCameraAndSettlesExactlyWhereTheRigHoldsIt) {
  shake->shakePresets = {{{0.5f, 0.4f}, 3, 15, 0.5f}};
  const Vec3 rest = CameraPosition();
  shake->Shake(0);
  float largest = 0;
  // These 29 frames stop just short of half a second, and the two frames run after the loop pass
  // it. The offset must stay within the preset's 0.5 throughout, with a little room for rounding.
  for (int frame = 0; frame < 29; ++frame) {
    RunFrames(1);
    largest = std::max(largest, std::abs(CameraPosition().x - rest.x));
    EXPECT_LE(std::abs(CameraPosition().x - rest.x), 0.5f + 1e-4f);
  }
  // A lower limit as well, since a shake that never moved the camera would pass all the checks in
  // the loop.
  EXPECT_GT(largest, 0.15f);
  RunFrames(2);
  EXPECT_FALSE(shake->IsShaking());
  // Exact equality is intended: the shake may leave no remainder in the position, or repeated
  // shakes would make the camera drift.
  EXPECT_EQ(CameraPosition(), rest);
  EXPECT_EQ(cameraObject.transform().rotation(), Quat(1, 0, 0, 0));
}

TEST_F(CameraEffectsTest, ConstantShakeRunsUntilStoppedAndEasesOut) {
  shake->constantShakePresets = {{{0.3f, 0.3f}, 0, 12, 0.2f}};
  const Vec3 rest = CameraPosition();
  shake->StartConstantShake(0);
  float largest = 0;
  // Two seconds of frames show that this kind of shake does not run out by itself.
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    largest = std::max(largest, std::abs(shake->CurrentOffset().y));
  }
  EXPECT_GT(largest, 0.1f);
  EXPECT_TRUE(shake->IsShaking());

  shake->StopConstantShake(0.3f);
  // The fade of 0.3 s lasts 18 frames and its limit shrinks linearly: 0.3 * (1 - 9 / 18) = 0.15 at
  // frame 9. The loop ends at 17, the last frame with a limit above zero; the two frames after it
  // complete the fade.
  for (int frame = 1; frame <= 17; ++frame) {
    RunFrames(1);
    const float envelope = 0.3f * (1 - frame / 18.0f);
    EXPECT_LE(std::abs(shake->CurrentOffset().x), envelope + 1e-4f) << "frame " << frame;
    EXPECT_LE(std::abs(shake->CurrentOffset().y), envelope + 1e-4f) << "frame " << frame;
  }
  RunFrames(2);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_EQ(CameraPosition(), rest);
}

// No presets are set here, so both indices are out of range, and each call has to log its own
// message without starting a shake.
TEST_F(CameraEffectsTest, UnknownPresetIsLoggedAndShakesNothing) {
  LogCapture log;
  shake->Shake(0);
  shake->StartConstantShake(3);
  EXPECT_FALSE(shake->IsShaking());
  EXPECT_TRUE(log.Contains("no shake preset 0"));
  EXPECT_TRUE(log.Contains("no constant shake preset 3"));
}

// The schedule in frames: glide to the first stop until 30, hold until 60, glide to the second
// until 90, hold until 120, return until 150. The calls to RunFrames below add up to 15, 32, 75,
// 110 and 152, which places each check inside a phase, away from its borders.
TEST_F(CameraEffectsTest, CinematicVisitsEachStopWithItsZoomThenHandsTheCameraBack) {
  GameObject& first = GameObject::Create("First");
  first.transform().SetPosition({10, 0, 0});
  auto& animator = first.AddComponent<Animator>();
  animator.parameters = {{"Arrived", AnimatorParameterType::Trigger, 0}};
  animator.Rebind();
  GameObject& second = GameObject::Create("Second");
  second.transform().SetPosition({10, 10, 0});
  cinematics->AddCinematicTarget(first.transform(), 0.5f, 0.5f, 2, EaseType::EaseOut, "SetTrigger", "Arrived");
  cinematics->AddCinematicTarget(second.transform(), 0.5f, 0.5f, 1, EaseType::Linear, "", "");
  cinematics->returnDuration = 0.5f;
  // Taken before playing starts, as the reference for both the zoomed size and the exact size
  // expected at the end.
  const float size = camera->orthographicSize;

  cinematics->Play();
  // The rig has to pause at once, otherwise it and the cinematic would both move the camera.
  EXPECT_TRUE(rig->IsPaused());
  RunFrames(15);
  EXPECT_GT(CameraPosition().x, 5.0f) << "ease-out covers most of the way in the first half";
  EXPECT_FALSE(animator.GetBool("Arrived"));
  RunFrames(17);
  EXPECT_NEAR(CameraPosition().x, 10, 1e-3f);
  // A zoom of 2 halves the orthographic size, so half as much of the world is visible.
  EXPECT_NEAR(camera->orthographicSize, size / 2, 1e-3f);
  EXPECT_TRUE(animator.GetBool("Arrived")) << "the arrival message reached the stop";
  RunFrames(43);  // half way through the linear glide to the second stop
  EXPECT_NEAR(CameraPosition().x, 10, 1e-3f);
  // The glide covers 10 units in 30 frames, about 0.33 a frame, so the tolerance allows a timing
  // difference of one frame.
  EXPECT_NEAR(CameraPosition().y, 5, 0.35f);
  RunFrames(35);  // holding on it
  EXPECT_NEAR(CameraPosition().y, 10, 1e-3f);
  EXPECT_NEAR(camera->orthographicSize, size, 1e-3f);
  // The stops lie at z = 0, but only x and y are followed; the camera keeps its own depth.
  EXPECT_EQ(CameraPosition().z, -10);
  RunFrames(42);  // back at the rig's framing
  EXPECT_FALSE(cinematics->IsPlaying());
  EXPECT_FALSE(rig->IsPaused());
  EXPECT_NEAR(CameraPosition().x, 0, 1e-3f);
  EXPECT_NEAR(CameraPosition().y, 0, 1e-3f);
  EXPECT_EQ(camera->orthographicSize, size);
  EXPECT_EQ(cinematics->cinematicTargets.size(), 2u) << "playing leaves the list as it was";
}

}  // namespace
}  // namespace cr::testing
