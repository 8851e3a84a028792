/*
 * Runs clouds and waterfalls for a few frames and checks where they end up. One controller moves
 * five clouds for a single frame; two waterfalls created two seconds apart must show the same
 * texture offset.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/cloud_controller.h"
#include "game/mechanisms/waterfall.h"
#include "interactables_fixture.h"

namespace cr::testing {
namespace {

using SceneryTest = InteractablesTest;

TEST_F(SceneryTest, CloudsDriftAndWrapOnlyPastSixAndAHalfToTheRight) {
  struct Case {
    float x, velocity, expected;
  };
  // One frame of 1/60 s.
  const Case cases[] = {{6.5f, 0, 6.5f}, {6.51f, 0, -7}, {6.49f, 6, -7}, {-6.99f, -60, -7.99f}, {0, 6, 0.1f}};
  GameObject& sky = GameObject::Create("Sky");
  CloudController& controller = sky.AddComponent<CloudController>();
  // Clouds and velocities are parallel lists, so each turn appends to both and index i means the
  // same cloud here and in cases.
  for (const Case& c : cases) {
    GameObject& cloud = GameObject::Create("Cloud");
    cloud.transform().SetPosition({c.x, 3, 1});
    controller.clouds.emplace_back(cloud.transform());
    controller.velocities.push_back(c.velocity);
  }
  // The move comes before the wrap test: 6.49 at speed 6 reaches 6.59 and lands on -7, while -6.99
  // at -60 just goes on to -7.99.
  RunFrames(1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("cloud at " + std::to_string(cases[i].x));
    const Vec3 at = controller.clouds[i]->position();
    EXPECT_NEAR(at.x, cases[i].expected, 1e-4f);
    EXPECT_EQ(at.y, 3.0f);
    EXPECT_EQ(at.z, 1.0f);
  }
}

TEST_F(SceneryTest, WaterfallsWithTheSameSpeedScrollInStep) {
  auto makeWaterfall = [] {
    GameObject& object = GameObject::Create("Waterfall");
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    object.AddComponent<Waterfall>().speed = 0.75f;
    return &renderer;
  };
  SpriteRenderer* early = makeWaterfall();
  RunSeconds(2);
  SpriteRenderer* late = makeWaterfall();
  RunFrames(1);
  // Equality despite different ages shows that the offset follows the shared clock, not each
  // object's own lifetime.
  EXPECT_EQ(early->textureOffset, late->textureOffset);
  EXPECT_EQ(early->textureOffset.x, 0.0f);
  EXPECT_NEAR(early->textureOffset.y, Time::time() * 0.75f, 1e-6f);
}

}  // namespace
}  // namespace cr::testing
