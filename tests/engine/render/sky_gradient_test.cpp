/*
 * Checks SkyGradient twice over: ColorAt directly, with 0 as the top and 1 as the bottom, and then
 * the drawn picture, where the sky must lie between the camera's background and the sprites.
 */
#include "engine/render/sky_gradient.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "render_fixture.h"

namespace cr::testing {
namespace {

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
}

TEST(SkyGradientTest, ColoursAreSpreadEvenlyFromTopToBottom) {
  SkyGradient sky;
  const Color white{1, 1, 1, 1}, black{0, 0, 0, 1}, red{1, 0, 0, 1};
  sky.colors = {};
  ExpectColor(sky.ColorAt(0.5f), {0, 0, 0, 0}, "no colour draws nothing");
  sky.colors = {red};
  ExpectColor(sky.ColorAt(0.9f), red, "one colour is plain");
  sky.colors = {white, black};
  ExpectColor(sky.ColorAt(0), white, "top");
  ExpectColor(sky.ColorAt(0.25f), {0.75f, 0.75f, 0.75f, 1}, "a quarter down");
  ExpectColor(sky.ColorAt(1), black, "bottom");
  // Heights outside 0 to 1 are held to the nearest end colour.
  ExpectColor(sky.ColorAt(-3), white, "above the picture");
  ExpectColor(sky.ColorAt(7), black, "below the picture");
  sky.colors = {white, red, black};
  ExpectColor(sky.ColorAt(0.5f), red, "the middle colour sits halfway");
  // Three colours make two spans of 0.5, so 0.75 is halfway from red to black.
  ExpectColor(sky.ColorAt(0.75f), {0.5f, 0, 0, 1}, "between the last two");
}

TEST_F(RenderTest, SkyIsDrawnOverTheBackgroundAndUnderTheSprites) {
  Camera& camera = MakeCamera();
  // Green is in neither the sky nor the sprite, so it shows only where the sky is absent.
  camera.backgroundColor = {0, 1, 0, 1};
  SkyGradient& sky = GameObject::Create("Sky").AddComponent<SkyGradient>();
  sky.colors = {kRedColor, kBlueColor};
  MakeSprite("Sun", {3, 3, 0}, {2, 2}, {1, 1, 1, 1});
  DrawFrame();
  // Slightly inside the edge the blend has already begun, hence the wider tolerance.
  EXPECT_TRUE(Near(At({-4.9f, 4.9f}), kRed, 6));
  EXPECT_TRUE(Near(At({-4.9f, -4.9f}), kBlue, 6));
  EXPECT_TRUE(Near(At({0, 0}), {128, 0, 128}, 6)) << "halfway down";
  EXPECT_TRUE(Near(At({3, 3}), kWhite));
  sky.SetEnabled(false);
  DrawFrame();
  EXPECT_TRUE(Near(At({-4.9f, 4.9f}), kGreen)) << "a disabled sky leaves the background colour";
}

}  // namespace
}  // namespace cr::testing
