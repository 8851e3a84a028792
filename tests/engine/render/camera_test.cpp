/*
 * Checks how Camera converts between world points and pixels, where its pixel size comes from and
 * which camera counts as the current one. A table of hand-computed cases pins both directions of
 * the conversion, and a round-trip test then covers more angles and depths; the table catches
 * errors that would cancel out in a round trip. Make pins the projection cameras to 1000×500
 * pixels, so these results don't depend on the shared Screen size.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/math/quaternions.h"
#include "engine/render/render_types.h"
#include "engine/render/screen.h"

namespace cr {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  // Members are initialised before the constructor body, so the runtime already exists when the
  // types are registered.
  CameraTest() { RegisterRenderTypes(TypeRegistry::Current()); }

  Camera& Make(Vec3 position, float zDegrees, bool orthographic, const std::string& name = "Camera") {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles({0, 0, zDegrees});
    Camera& camera = object.AddComponent<Camera>();
    // The orthographic size isn't set here: the table below relies on the component's default of
    // 5.
    camera.orthographic = orthographic;
    camera.SetPixelSize(1000, 500);
    return camera;
  }

  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
};

// Checks z too, so a wrong depth fails even where x and y agree.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ProjectionCase {
  const char* label;
  bool orthographic;
  Vec3 position;
  float zDegrees;
  // Vertical angle in degrees. The orthographic rows carry 60, which has no effect on their
  // results.
  float fieldOfView;
  Vec3 world;
  // x and y are pixels from the bottom-left corner; z is the distance in front of the camera in
  // world units, so a point at z = 90 seen from z = -10 has depth 100.
  Vec3 screen;
};

// 1000×500 pixels (aspect 2). Orthographic size 5: the view is 20 × 10 units. Perspective with a
// 90° field of view: the view is 2·depth tall and 4·depth wide.
const ProjectionCase kProjections[] = {
    {"ortho centre", true, {0, 0, -10}, 0, 60, {0, 0, 0}, {500, 250, 10}},
    {"ortho top-right corner", true, {0, 0, -10}, 0, 60, {10, 5, 0}, {1000, 500, 10}},
    {"ortho bottom-left quarter", true, {0, 0, -10}, 0, 60, {-5, -2.5f, 0}, {250, 125, 10}},
    {"ortho depth ignores size", true, {0, 0, -10}, 0, 60, {10, 5, 90}, {1000, 500, 100}},
    {"ortho off centre", true, {3, 2, -10}, 0, 60, {3, 2, 0}, {500, 250, 10}},
    {"ortho off centre corner", true, {3, 2, -10}, 0, 60, {13, 7, 0}, {1000, 500, 10}},
    {"ortho turned 90 puts up on the right", true, {0, 0, -10}, 90, 60, {0, 5, 0}, {750, 250, 10}},
    {"ortho turned 90 puts right at the bottom", true, {0, 0, -10}, 90, 60, {5, 0, 0}, {500, 0, 10}},
    {"perspective centre", false, {0, 0, -10}, 0, 90, {0, 0, 0}, {500, 250, 10}},
    {"perspective top edge", false, {0, 0, -10}, 0, 90, {0, 10, 0}, {500, 500, 10}},
    {"perspective right edge", false, {0, 0, -10}, 0, 90, {20, 0, 0}, {1000, 250, 10}},
    {"perspective farther is smaller", false, {0, 0, -10}, 0, 90, {10, 5, 10}, {625, 312.5f, 20}},
    {"perspective 60 degrees", false, {0, 0, -10}, 0, 60, {0, 5.773503f, 0}, {500, 500, 10}},
    {"perspective off centre turned", false, {2, 1, -10}, 90, 90, {2, 21, 0}, {1000, 250, 10}},
};

TEST_F(CameraTest, ProjectsWorldPointsToPixelsWithYUp) {
  for (const ProjectionCase& c : kProjections) {
    SCOPED_TRACE(c.label);
    Camera& camera = Make(c.position, c.zDegrees, c.orthographic);
    camera.fieldOfView = c.fieldOfView;
    // For "perspective farther is smaller" the depth is 20, so the view is 80 × 40 units: x = 500
    // + 10 / 80 · 1000 = 625 and y = 250 + 5 / 40 · 500 = 312.5.
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, ScreenToWorldIsTheExactInverse) {
  // These points all lie in front of the camera at z = -10, with depths from 10 to 40. A
  // perspective point at depth zero would have no inverse.
  const Vec3 worlds[] = {{0, 0, 0}, {-7.5f, 3.25f, 0}, {12, -9, 4}, {0.1f, 0.2f, 30}};
  for (bool orthographic : {true, false})
    for (float zDegrees : {0.0f, 30.0f, -135.0f}) {
      SCOPED_TRACE(std::string(orthographic ? "ortho " : "perspective ") + std::to_string(zDegrees));
      Camera& camera = Make({1.5f, -2, -10}, zDegrees, orthographic);
      // Size and field of view differ from the table's, so the inverse is tested with other views
      // as well.
      camera.orthographicSize = 7;
      camera.fieldOfView = 50;
      for (Vec3 world : worlds) ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
      // The other direction, including two opposite corners of the picture, each pixel at its own
      // depth.
      for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{1000, 500, 5}, Vec3{123, 456, 42}})
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen);
    }
}

TEST_F(CameraTest, PixelSizeFollowsTheScreenUnlessPinned) {
  Screen::SetSize(640, 480);
  // Built without Make, because Make would pin the size.
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  EXPECT_EQ(camera.pixelWidth(), 640);
  EXPECT_EQ(camera.pixelHeight(), 480);
  camera.SetPixelSize(200, 100);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  // A zero size lifts the pin, and the camera follows the screen again.
  camera.SetPixelSize(0, 0);
  EXPECT_EQ(camera.pixelWidth(), 640);
  // Screen is static and outlives this test, so the standard size is put back for the tests that
  // follow.
  Screen::SetSize(1280, 720);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsDisabledOrInactiveOnes) {
  EXPECT_EQ(Camera::Current(), nullptr);
  Camera& first = Make({}, 0, true, "First");
  Camera& tagged = Make({}, 0, true, "Tagged");
  // With no tag on either camera, the one made first wins.
  EXPECT_EQ(Camera::Current(), &first);
  tagged.gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::Current(), &tagged);
  // No frame runs between these changes, so Current has to take tags, enabling and activation into
  // account at the moment it is called. Here the component is switched off; below it is the whole
  // object.
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Current(), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Current(), nullptr);
}

}  // namespace
}  // namespace cr
